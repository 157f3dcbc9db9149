#include "platform/uikit/Account.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class AccountTest : public testing::Test {
 protected:
  void TearDown() override { platform_seam::setAccountObserver({}); }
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
  platform_seam::setAccountObserver([&](std::string_view line) { seen.emplace_back(line); }, true);
  accountLine("echoed");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "echoed\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"quiet", "echoed"}));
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
    const int writer = line[7] - '0';
    EXPECT_EQ(line, "writer " + std::to_string(writer) + ": " + std::to_string(next[writer]));
    ++next[writer];
  }
}

}  // namespace
