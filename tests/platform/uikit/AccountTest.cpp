/*
 * Tests the account, the log written one line per call to standard output. It covers the observer
 * seam with and without echo, and the escaping of control and invalid bytes. A failed write is
 * reported once on standard error, and the error is remembered until reset. The tests also cover
 * the error line's format and check that lines from several threads arrive whole. TearDown
 * restores both seams so no observer or write error leaks into the next test.
 */
#include "platform/uikit/Account.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

class AccountTest : public testing::Test {
 protected:
  // Runs even after a failed assertion, so a test that stops early still leaves no observer or
  // remembered error behind.
  void TearDown() override {
    platform_seam::setAccountObserver({});
    platform_seam::resetAccountWriteError();
  }
};

// Points standard output at /dev/full until destroyed.
class StandardOutputOnFullDevice {
 public:
  // A duplicate of the real standard output is saved first so the destructor can put it back.
  // /dev/full opens normally but fails every write with ENOSPC.
  StandardOutputOnFullDevice() : saved(::dup(STDOUT_FILENO)) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
  }
  // Copying is barred because two copies would each restore and close the same saved descriptor.
  StandardOutputOnFullDevice(const StandardOutputOnFullDevice&) = delete;
  StandardOutputOnFullDevice& operator=(const StandardOutputOnFullDevice&) = delete;
  ~StandardOutputOnFullDevice() {
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
  }

 private:
  const int saved;
};

TEST_F(AccountTest, LinesGoToStandardOutputOneALine) {
  testing::internal::CaptureStdout();
  accountLine("launch: options none");
  accountLine("event: terminate");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "launch: options none\nevent: terminate\n");
}

TEST_F(AccountTest, ObserverSeesLinesWithOrWithoutEcho) {
  std::vector<std::string> seen;
  testing::internal::CaptureStdout();
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); });
  accountLine("quiet");
  // The second argument true asks for echo: the line is both observed and written.
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); }, true);
  accountLine("echoed");
  // Removing a quiet observer writes to standard output again.
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); });
  platform_seam::setAccountObserver({});
  accountLine("unobserved");
  // "quiet" never reaches standard output, because a quiet observer takes the line instead.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "echoed\nunobserved\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"quiet", "echoed"}));
}

TEST_F(AccountTest, LinesAreWrittenAndObservedEscaped) {
  std::vector<std::string> seen;
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); }, true);
  testing::internal::CaptureStdout();
  // Newline, ESC and BEL come out as \xNN, so one call can neither split into two lines nor send
  // terminal sequences. Observers get the same escaped text.
  accountLine("page-activities: continued x\nevent: terminate\x1B]0;t\x07");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "page-activities: continued x\\x0Aevent: terminate\\x1B]0;t\\x07\n");
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "page-activities: continued x\\x0Aevent: terminate\\x1B]0;t\\x07"}));
}

TEST_F(AccountTest, FailedWriteIsReportedOnceAndRemembered) {
  std::vector<std::string> seen;
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); }, true);
  testing::internal::CaptureStderr();
  {
    // Standard output points at the full device only inside this block and is restored at its
    // closing brace.
    const StandardOutputOnFullDevice full;
    accountLine("launch: options none");
    accountLine("event: terminate");
  }
  // Two failed writes give a single error line, and the observer still sees both lines.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: cannot write the account to standard output: No space left on device\n");
  // ENOSPC is the errno the full device returns, kept as the remembered error.
  EXPECT_EQ(accountWriteError(), ENOSPC);
  EXPECT_EQ(seen, (std::vector<std::string>{"launch: options none", "event: terminate"}));

  // Once the failure is forgotten, lines go out again.
  platform_seam::resetAccountWriteError();
  testing::internal::CaptureStdout();
  accountLine("event: become active");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "event: become active\n");
  EXPECT_EQ(accountWriteError(), std::nullopt);
}

TEST_F(AccountTest, ErrorLineIsOneEscapedLineOnStandardError) {
  testing::internal::CaptureStderr();
  // The newline and the 0xFF byte are escaped, so a message cannot forge a second error line.
  errorLine("unexpected argument \"a\nerror: forged\xFF\"");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: unexpected argument \"a\\x0Aerror: forged\\xFF\"\n");
}

TEST_F(AccountTest, LinesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
  std::vector<std::string> seen;
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); });
  std::vector<std::thread> writers;
  for (int writer = 0; writer < 4; ++writer) {
    writers.emplace_back([writer] {
      for (int i = 0; i < 100; ++i) {
        accountLine("writer " + std::to_string(writer) + ": " + std::to_string(i));
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  ASSERT_EQ(seen.size(), 400u);
  std::vector<int> next(4, 0);
  for (const std::string& line : seen) {
    // Byte 7 is the writer digit that follows "writer ".
    const int writer = line[7] - '0';
    // Each writer's lines must appear in counting order, which shows lines arrive whole and in
    // each thread's order; lines from different writers may interleave freely.
    EXPECT_EQ(line, "writer " + std::to_string(writer) + ": " + std::to_string(next[writer]));
    ++next[writer];
  }
}

}  // namespace
