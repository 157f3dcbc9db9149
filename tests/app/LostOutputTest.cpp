// The built app when its output is lost or its memory runs out: it never
// reports success for output that went nowhere, and every failure ends with
// one error line and a defined status.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

using apptest::AppRun;
using apptest::builtApp;
using apptest::ProcessSetup;
using apptest::runProcess;

constexpr int ExitOSError = 71;
constexpr int ExitIOError = 74;

using Output = ProcessSetup::Output;

struct LostOutput {
  const char* name;
  Output output;
  std::vector<std::string> arguments;
  const char* error;  // the whole of standard error
};

class LostOutputTest : public testing::TestWithParam<LostOutput> {};

TEST_P(LostOutputTest, IsReportedOnceWithStatus74) {
  const LostOutput& lost = GetParam();
  const AppRun run = runProcess(builtApp(), lost.arguments, ProcessSetup{lost.output, {}});
  EXPECT_EQ(run.status, ExitIOError) << run.err;
  EXPECT_EQ(run.err, lost.error);
}

INSTANTIATE_TEST_SUITE_P(
    App, LostOutputTest,
    testing::Values(
        LostOutput{"AccountOnFullDevice",
                   Output::FullDevice,
                   {"--become-active"},
                   "error: cannot write the account to standard output: No space left on "
                   "device\n"},
        LostOutput{"AccountWithStandardOutputClosed",
                   Output::Closed,
                   {"--become-active"},
                   "error: cannot write the account to standard output: Bad file descriptor\n"},
        LostOutput{"HelpOnFullDevice",
                   Output::FullDevice,
                   {"--help"},
                   "error: cannot write the help text to standard output: No space left on "
                   "device\n"},
        LostOutput{"HelpWithStandardOutputClosed",
                   Output::Closed,
                   {"--help"},
                   "error: cannot write the help text to standard output: Bad file "
                   "descriptor\n"}),
    [](const testing::TestParamInfo<LostOutput>& paramInfo) { return paramInfo.param.name; });

TEST(LostOutputTest, ReaderThatWentAwayEndsTheAppBySigpipe) {
  const AppRun run = runProcess(builtApp(), {"--become-active"}, {Output::ReaderGone, {}});
  EXPECT_EQ(run.status, 128 + SIGPIPE) << run.err;
  EXPECT_EQ(run.err, "");
}

// An address-space limit cannot work where a sanitizer reserves terabytes of
// shadow memory up front.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool AddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

TEST(LostOutputTest, OutOfMemoryIsOneErrorLineWithStatus71) {
  if (!AddressSpaceCanBeLimited) {
    GTEST_SKIP() << "an address-space limit does not work under a sanitizer";
  }
  // Reading a command line of about 2 MiB of URLs (each argument below the
  // kernel's 128 KiB limit) needs more room than the app's own small run.
  // Where that room ends depends on how the app is linked, so the limit steps
  // down until the reading runs out; a run that fits prints its account.
  const std::string url = "https://quarvel.example/" + std::string(120 * 1024, 'a');
  std::vector<std::string> arguments;
  for (int i = 0; i < 15; ++i) {
    arguments.insert(arguments.end(), {"--open-url", url});
  }
  bool ranOut = false;
  for (std::uint64_t limitKiB = 8192; limitKiB >= 4096 && !ranOut; limitKiB -= 512) {
    const std::uint64_t limit = limitKiB * 1024;
    const AppRun small = runProcess(builtApp(), {"--become-active"}, {Output::Captured, limit});
    if (small.status != 0) {
      break;
    }
    const AppRun run = runProcess(builtApp(), arguments, {Output::Captured, limit});
    if (run.status == 0) {
      continue;
    }
    ranOut = true;
    EXPECT_EQ(run.status, ExitOSError) << limitKiB << " KiB: " << run.err;
    EXPECT_EQ(run.err, "error: out of memory\n") << limitKiB << " KiB";
    // Memory may run out while reading the command line (nothing delivered)
    // or during the run; either way no line is left half-written.
    EXPECT_TRUE(run.out.empty() || run.out.ends_with('\n')) << run.out;
  }
  if (!ranOut) {
    GTEST_SKIP() << "no address-space limit here lets the app start but not read the URLs";
  }
}

}  // namespace
