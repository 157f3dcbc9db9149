// The built app under valgrind's memory checker, through every kind of
// event the platform can deliver: no memory error and no lost block.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The executable `name` as the shell would find it on PATH.
std::optional<fs::path> findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const fs::path candidate = fs::path(folders.substr(0, colon)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
  }
  return std::nullopt;
}

// One of each: launch options, every lifecycle change, an opened URL with
// every option, a universal link, another kind of activity, and a background
// transfer session.
const std::vector<std::string> EveryKindOfEvent{
    "--launch-url",
    "quarvel://start",
    "--launch-source",
    "org.quarvel.opener",
    "--screen",
    "320.5x568",
    "--become-active",
    "--resign-active",
    "--enter-background",
    "--enter-foreground",
    "--memory-warning",
    "--open-url",
    "https://quarvel.example/items/42",
    "--source-app",
    "org.quarvel.mail",
    "--annotation",
    "note",
    "--open-in-place",
    "--continue-activity",
    "NSUserActivityTypeBrowsingWeb",
    "--webpage-url",
    "https://quarvel.example/universal/7",
    "--continue-activity",
    "org.quarvel.page",
    "--background-session",
    "org.quarvel.transfer",
};

TEST(AppValgrindTest, EveryKindOfEventRunsWithoutMemoryErrorsOrLeaks) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "this build instruments the app with a sanitizer, which valgrind cannot run; "
                  "the default build runs this test";
#endif
  const std::optional<fs::path> valgrind = findOnPath("valgrind");
  if (!valgrind) {
    GTEST_SKIP() << "valgrind is not installed (apt-get install valgrind): the app was not checked";
  }
  std::vector<std::string> arguments{
      "--quiet",
      "--error-exitcode=99",
      "--leak-check=full",
      "--show-leak-kinds=definite,indirect,possible",
      "--errors-for-leak-kinds=definite,indirect,possible",
      apptest::builtApp().string(),
  };
  arguments.insert(arguments.end(), EveryKindOfEvent.begin(), EveryKindOfEvent.end());

  const apptest::AppRun run = apptest::runProcess(*valgrind, arguments);

  // 99 would be valgrind's verdict; 0 is the app's own, with nothing found.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "valgrind reported";
  for (const char* delivered :
       {"launch: options {", "event: become active", "event: resign active",
        "event: enter background", "event: enter foreground", "event: memory warning",
        "open-url: https://quarvel.example/items/42 options {",
        "continue-activity: NSUserActivityTypeBrowsingWeb https://quarvel.example/universal/7",
        "continue-activity: org.quarvel.page",
        "background-session: org.quarvel.transfer completion handler called", "event: terminate"}) {
    EXPECT_TRUE(contains(run.out, delivered)) << delivered << "\n" << run.out;
  }
}

}  // namespace
