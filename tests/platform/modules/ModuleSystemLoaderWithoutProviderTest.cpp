// The module system in a program that has no modules provider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/modules/ModuleSystemLoader.h"
#include "platform/modules/ModuleSystemSubscriber.h"
#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/UIApplication.h"
#include "tests/platform/modules/AccountCapture.h"

namespace {

// This program links no class under the provider's lookup name. The hook still runs, records why
// no provider was found, and registers only its own subscriber.
TEST(ModuleSystemLoaderWithoutProviderTest,
     RecordsTheMissingProviderAndStillRegistersItsOwnSubscriber) {
  const ModuleSystemLoadReport& report = ModuleSystemLoader::loadReport();
  EXPECT_TRUE(report.hookRan);
  EXPECT_FALSE(report.providerFound);
  EXPECT_EQ(report.providerProblem, "no class is named LatticeModulesProvider");
  EXPECT_EQ(report.subscribers, std::vector<std::string>{"ModuleSystemSubscriber"});
  ASSERT_EQ(SubscriberManager::subscribers().size(), 1u);
  EXPECT_NE(dynamic_cast<ModuleSystemSubscriber*>(SubscriberManager::subscribers()[0].get()),
            nullptr);
}

// With no provider, the start hook returns this single line instead of module counts and skips.
TEST(ModuleSystemLoaderWithoutProviderTest, StartHookAnswersOneClearLine) {
  EXPECT_EQ(ModuleSystemLoader::loadModules("main"),
            std::vector<std::string>{
                "modules: no native modules: no class is named LatticeModulesProvider"});
}

// Launch still answers true. AccountCapture collects what the subscriber writes, and the counts
// use singular and plural forms: one subscriber, zero handlers.
TEST(ModuleSystemLoaderWithoutProviderTest, OwnSubscriberReportsTheMissingProviderAtLaunch) {
  AccountCapture account;
  UIApplication application;
  EXPECT_TRUE(SubscriberManager::didFinishLaunching(application, std::nullopt));
  const std::vector<std::string> expected = {
      "modules: no provider at image load: no class is named LatticeModulesProvider",
      "modules: 1 subscriber: ModuleSystemSubscriber; 0 host-delegate handlers",
  };
  EXPECT_EQ(account.lines, expected);
}

}  // namespace
