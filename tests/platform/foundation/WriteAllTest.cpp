#include "platform/foundation/WriteAll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// A pipe whose ends are closed at the end of the test.
class Pipe {
 public:
  Pipe() {
    if (::pipe(ends.data()) != 0) {
      throw std::runtime_error("pipe failed");
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeReadEnd();
    ::close(ends[1]);
  }

  int readEnd() const { return ends[0]; }
  int writeEnd() const { return ends[1]; }
  void closeReadEnd() {
    if (ends[0] >= 0) {
      ::close(ends[0]);
      ends[0] = -1;
    }
  }
  std::string read(std::size_t size) const {
    std::string text(size, '\0');
    const ssize_t got = ::read(ends[0], text.data(), size);
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return text;
  }

 private:
  std::array<int, 2> ends{-1, -1};
};

TEST(WriteAllTest, WritesEveryPartInOrder) {
  Pipe pipe;
  // More parts than one gathered write takes, empty ones among them.
  EXPECT_EQ(
      writeAll(pipe.writeEnd(), {"a", "", "bc", "d", "e", "f", "g", "h", "i", "", "jk", "\n"}),
      std::nullopt);
  EXPECT_EQ(pipe.read(64), "abcdefghijk\n");
}

TEST(WriteAllTest, AnswersWhyAWriteFailed) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(writeAll(full, {"line", "\n"}), ENOSPC);
  ::close(full);

  const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(writeAll(readOnly, {"line\n"}), EBADF);
  ::close(readOnly);

  Pipe pipe;
  pipe.closeReadEnd();
  // The test runner takes SIGPIPE's default; only the answer is checked here.
  struct sigaction ignore {};
  struct sigaction earlier {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &earlier);
  EXPECT_EQ(writeAll(pipe.writeEnd(), {"line\n"}), EPIPE);
  ::sigaction(SIGPIPE, &earlier, nullptr);
}

// Counts the signals handled; installed without SA_RESTART, so a blocked
// write that the signal interrupts returns early instead of going on.
std::atomic<int> signalsHandled{0};
void countSignal(int) {
  signalsHandled.fetch_add(1);
}

// Whether thread `tid` of this process sleeps in writev(2) now.
bool sleepsInWritev(pid_t tid) {
  std::ifstream syscall("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  return (syscall >> number) && number == SYS_writev;
}

std::size_t bytesInPipe(int readEnd) {
  int queued = 0;
  ::ioctl(readEnd, FIONREAD, &queued);
  return static_cast<std::size_t>(queued);
}

// A signal that finds the write blocked on a full pipe, first before any of
// it has gone out and then after part of it has, interrupts writev twice; the
// reader still gets every byte once, in order.
TEST(WriteAllTest, GoesOnAfterASignalInterruptsTheWrite) {
  Pipe pipe;
  // The pipe is filled to the brim, a page at a time.
  const std::string page(4096, 'f');
  std::string expected;
  ::fcntl(pipe.writeEnd(), F_SETFL, O_NONBLOCK);
  while (::write(pipe.writeEnd(), page.data(), page.size()) > 0) {
    expected += page;
  }
  ::fcntl(pipe.writeEnd(), F_SETFL, 0);
  const std::string body(2 * page.size(), 'b');
  expected += "head" + body + "tail\n";

  struct sigaction count {};
  struct sigaction earlier {};
  count.sa_handler = countSignal;
  ::sigaction(SIGUSR1, &count, &earlier);
  std::atomic<pid_t> writerTid{0};
  std::atomic<bool> done{false};
  std::optional<int> result = -1;
  std::thread writer([&] {
    writerTid = ::gettid();
    result = writeAll(pipe.writeEnd(), {"head", body, "tail\n"});
    done = true;
  });
  const auto waitUntilAsleepOrDone = [&] {
    while (!done && (writerTid == 0 || !sleepsInWritev(writerTid))) {
      std::this_thread::yield();
    }
  };
  const auto interrupt = [&](int handled) {
    if (!done) {
      ::pthread_kill(writer.native_handle(), SIGUSR1);
    }
    while (signalsHandled < handled && !done) {
      std::this_thread::yield();
    }
  };
  const std::size_t full = bytesInPipe(pipe.readEnd());
  waitUntilAsleepOrDone();
  interrupt(1);  // nothing written yet
  waitUntilAsleepOrDone();
  std::string received = pipe.read(page.size());
  // The page read makes room for a page of the text; then the writer waits
  // again, part of its text written.
  while (!done && (bytesInPipe(pipe.readEnd()) < full || !sleepsInWritev(writerTid))) {
    std::this_thread::yield();
  }
  interrupt(2);

  // Whatever the writer sends is read, however much, until it is done.
  ::fcntl(pipe.readEnd(), F_SETFL, O_NONBLOCK);
  for (;;) {
    const bool finished = done;
    const std::string more = pipe.read(expected.size());
    received += more;
    if (more.empty() && finished) {
      break;
    }
  }
  writer.join();
  ::sigaction(SIGUSR1, &earlier, nullptr);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the text arrived out of order or twice";
}

}  // namespace
