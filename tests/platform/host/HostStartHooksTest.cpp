#include "platform/host/HostStartHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/FreshProcess.h"

namespace {

std::vector<std::string> modulesHook(std::string_view moduleName) {
  return {"modules: 2 modules for " + std::string(moduleName), "modules: 1 subscriber"};
}

std::vector<std::string> silentHook(std::string_view) {
  return {};
}

std::vector<std::string> fontsHook(std::string_view) {
  return {"fonts: ready"};
}

// Hooks stay for the life of the process and the table is small, so the hooks
// are added in a new process of their own.
TEST(HostStartHooksTest, RunsHooksInTheOrderAddedAndGathersTheirLines) {
  fresh_process::run([] {
    // Hooks added at image load keep their place before these.
    std::vector<std::string> expected = runHostStartHooks("main");
    addHostStartHook(modulesHook);
    addHostStartHook(silentHook);
    addHostStartHook(fontsHook);
    expected.insert(expected.end(),
                    {"modules: 2 modules for main", "modules: 1 subscriber", "fonts: ready"});
    EXPECT_EQ(runHostStartHooks("main"), expected);
  });
}

TEST(HostStartHooksDeathTest, MoreHooksThanTheTableHoldsStopTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        for (int i = 0; i < 100; ++i) {
          addHostStartHook(silentHook);
        }
      },
      "host start hooks: more than [0-9]+ hooks were added");
}

TEST(HostStartHooksDeathTest, NullHookStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(addHostStartHook(nullptr), "host start hooks: a null hook was added");
}

}  // namespace
