#include "platform/foundation/WriteAll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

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

}  // namespace
