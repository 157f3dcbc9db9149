/*
 * Checks that hostLog writes each entry to standard error as one line "[level] file:line message"
 * and hands the same entry to an observer set through platform_seam::setHostLogObserver. Only the
 * first "%@" takes the argument, levels without a name print as numbers, and control characters
 * and backslashes in the file and argument are written as escapes. Each test captures standard
 * error around its hostLog calls and compares the captured text.
 */
#include "platform/host/HostLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Installs an observer that collects entries; the log calls it one entry at
// a time.
class LogRecorder {
 public:
  // The observer captures this, so copying is deleted: a copy would keep writing into the
  // original's vector.
  LogRecorder() {
    platform_seam::setHostLogObserver(
        [this](const HostLogEntry& entry) { entries.push_back(entry); });
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  // Clears the observer so no later hostLog writes into a destroyed vector.
  ~LogRecorder() { platform_seam::setHostLogObserver({}); }

  std::vector<HostLogEntry> entries;
};

// getline drops each newline and yields no empty element after a final one, so "a\nb\n" gives
// {"a", "b"}.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(HostLogTest, WritesOneLineWithLevelPlaceAndMessage) {
  const struct {
    int level;
    const char* format;
    const char* argument;
    const char* expected;
  } cases[] = {
      {HostLogLevelError, "Module provider %@ cannot be found in the runtime", "CameraProvider",
       "[error] store/ProviderTable.cpp:32 Module provider CameraProvider cannot be "
       "found in the runtime"},
      {HostLogLevelWarning, "%@", "only the argument",
       "[warning] store/ProviderTable.cpp:32 only the argument"},
      {HostLogLevelInfo, "no placeholder", "unused",
       "[info] store/ProviderTable.cpp:32 no placeholder"},
      {HostLogLevelError, "%@ and %@", "first", "[error] store/ProviderTable.cpp:32 first and %@"},
      {HostLogLevelError, "100%@ %", "%@", "[error] store/ProviderTable.cpp:32 100%@ %"},
      {0, "level %@", "zero", "[0] store/ProviderTable.cpp:32 level zero"},
      {7, "level %@", "seven", "[7] store/ProviderTable.cpp:32 level seven"},
      // An argument from outside stays on its line and cannot drive the terminal.
      {HostLogLevelError, "Module provider %@ cannot be found", "X\n[info] forged\x1B[2J\\",
       R"([error] store/ProviderTable.cpp:32 Module provider X\x0A[info] forged\x1B[2J\\ cannot be found)"},
  };
  // Capture starts and ends inside each case, so every expected string is exactly that case's one
  // line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // In the "%@ and %@" case only the first placeholder is filled ("first and %@"). In "100%@ %",
    // the inserted "%@" is not scanned again, so the output is "100%@ %".
    testing::internal::CaptureStderr();
    hostLog(c.level, "store/ProviderTable.cpp", 32, c.format, c.argument);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.expected) + "\n");
  }
}

// Removing the observer does not stop writing to standard error, so two lines are captured while
// the observer saw only the first.
TEST(HostLogTest, ObserverReceivesEntriesUntilRemoved) {
  std::vector<HostLogEntry> entries;
  testing::internal::CaptureStderr();
  platform_seam::setHostLogObserver(
      [&entries](const HostLogEntry& entry) { entries.push_back(entry); });
  hostLog(HostLogLevelError, "store/ProviderTable.cpp", 38,
          "Module provider %@ does not conform to NativeModuleProvider", "PlainObject");
  platform_seam::setHostLogObserver({});
  hostLog(HostLogLevelInfo, "file.cpp", 1, "after removal", "");

  EXPECT_EQ(splitLines(testing::internal::GetCapturedStderr()).size(), 2u);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, HostLogLevelError);
  EXPECT_EQ(entries[0].file, "store/ProviderTable.cpp");
  EXPECT_EQ(entries[0].line, 38);
  EXPECT_EQ(entries[0].message,
            "Module provider PlainObject does not conform to NativeModuleProvider");
}

TEST(HostLogTest, ObserverReceivesTheEntryAsWritten) {
  const LogRecorder recorder;
  testing::internal::CaptureStderr();
  // The carriage return in the file name is escaped like the newline in the argument: "\r" becomes
  // the text \x0D and "\n" becomes \x0A.
  hostLog(HostLogLevelError, "lib\rmain.cpp", 7, "provider %@", "a\nb");
  const std::string written = testing::internal::GetCapturedStderr();
  ASSERT_EQ(recorder.entries.size(), 1u);
  EXPECT_EQ(recorder.entries[0].file, R"(lib\x0Dmain.cpp)");
  EXPECT_EQ(recorder.entries[0].message, R"(provider a\x0Ab)");
  // The observer's file and message are the escaped forms, identical to what was written.
  EXPECT_EQ(written,
            "[error] " + recorder.entries[0].file + ":7 " + recorder.entries[0].message + "\n");
}

// With 4 threads of 50 lines, 200 lines must come out, and each must keep its own start and end,
// so no two writes interleave within a line.
TEST(HostLogTest, LinesFromManyThreadsStayWhole) {
  constexpr int Threads = 4;
  constexpr int LinesEach = 50;
  testing::internal::CaptureStderr();
  {
    // The recorder lives in this inner scope, so its observer is removed after the joins and
    // before the captured text is read.
    LogRecorder recorder;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < LinesEach; ++i) {
          // The thread index serves as the line number.
          hostLog(HostLogLevelInfo, "thread.cpp", t, "message %@ of the thread", std::to_string(i));
        }
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    EXPECT_EQ(recorder.entries.size(), static_cast<std::size_t>(Threads * LinesEach));
  }
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(Threads * LinesEach));
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("[info] thread.cpp:") && line.ends_with(" of the thread")) << line;
  }
}

}  // namespace
