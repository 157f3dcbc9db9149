/*
 * Checks that a ModuleSystemSubscriber, made directly, answers true at launch and writes the
 * image-load report to the account. The report gives the provider found, the subscriber summary,
 * then each skipped subscriber entry prefixed with "modules: ", in the order the loader test
 * expects.
 */
#include "platform/modules/ModuleSystemSubscriber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "tests/platform/modules/AccountCapture.h"

namespace {

TEST(ModuleSystemSubscriberTest, ReportsWhatTheImageLoadHookFoundAtLaunch) {
  AccountCapture account;
  UIApplication application;
  ModuleSystemSubscriber subscriber;

  EXPECT_TRUE(subscriber.applicationDidFinishLaunchingWithOptions(application, std::nullopt));

  // The summary names the subscribers in registration order.
  const std::vector<std::string> expected = {
      "modules: found provider LatticeModulesProvider at image load",
      "modules: 3 subscribers: ModuleSystemSubscriber, FirstProbeSubscriber, "
      "SecondProbeSubscriber; 1 host-delegate handler",
      "modules: skipped subscriber type NotASubscriber: not a BaseAppDelegateSubscriber",
      "modules: skipped subscriber entry 3: no class",
      "modules: skipped subscriber type UnmakeableSubscriber: cannot be made",
      "modules: skipped subscriber type FirstProbeSubscriber: already registered",
      "modules: skipped subscriber type ModuleSystemSubscriber: already registered",
  };
  EXPECT_EQ(account.lines, expected);
}

}  // namespace
