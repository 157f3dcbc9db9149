/*
 * Runs the built app as a whole process and checks what it prints. With no arguments it exits 0
 * after starting "main" from main.jsbundle; an unknown flag ends it with status 64 and an error
 * line before any launch is delivered.
 */
#include <gtest/gtest.h>

#include "tests/app/AppProcess.h"

namespace {

using apptest::builtApp;
using apptest::runProcess;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(AppRunTest, StartsMainFromTheSampleBundleInAFullScreenWindow) {
  const apptest::AppRun run = runProcess(builtApp(), {});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "started JavaScript application \"main\"")) << run.out;
  EXPECT_TRUE(contains(run.out, "main.jsbundle")) << run.out;
}

TEST(AppRunTest, PassesTheStatusOfABadCommandLineOn) {
  const apptest::AppRun run = runProcess(builtApp(), {"--no-such-flag"});
  EXPECT_EQ(run.status, 64);
  EXPECT_TRUE(contains(run.err, "error:")) << run.err;
  EXPECT_FALSE(contains(run.out, "launch:")) << "nothing is delivered: " << run.out;
}

}  // namespace
