/*
 * Checks what the module loader does with the probe provider. At image load, before main, it makes
 * one provider, registers its own subscriber and then the listed ones, and records skipped entries
 * and host-delegate handlers. It then drops the provider. Later, the start hook makes a provider
 * again to load the listed modules and returns report lines, also when it runs on another thread.
 */
#include "platform/modules/ModuleSystemLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "platform/host/HostStartHooks.h"
#include "platform/modules/ModuleSystemSubscriber.h"
#include "platform/modules/SubscriberManager.h"
#include "tests/platform/modules/ModulesTestMain.h"
#include "tests/platform/modules/ProbeModulesProvider.h"

namespace {

// Traced from the probe provider's module list, counting from 1: Beta registers as Renamed, entry
// 5 loses to Alpha, entry 6 has an empty name, entry 7 is null and entry 8 registers Gamma. The
// number in the JSON array sits at index 1, counting from 0.
const std::vector<std::string> ExpectedModuleLines = {
    "modules: 3 native modules: Alpha, Renamed, Gamma",
    "modules: skipped module type NotAModule: not a NativeModule",
    "modules: skipped module type UnmakeableModule: cannot be made",
    "modules: skipped module type GammaModule: the name Alpha is taken",
    "modules: skipped module type GammaModule: registered under an empty name",
    "modules: skipped module entry 7: no class",
    "modules: signing entitlements: application groups group.one, group.two",
    "modules: \"appGroups\" entry 1 is number, not a text; skipped",
};

TEST(ModuleSystemLoaderTest, FindsTheProviderAndRegistersTheSubscribersBeforeMain) {
  EXPECT_EQ(probeProvidersMadeBeforeMain(), 1);
  EXPECT_EQ(subscribersRegisteredBeforeMain(), 3u);

  const ModuleSystemLoadReport& report = ModuleSystemLoader::loadReport();
  EXPECT_TRUE(report.hookRan);
  EXPECT_TRUE(report.providerFound);
  EXPECT_EQ(report.providerProblem, "");
  EXPECT_EQ(report.subscribers.size(), 3u);
}

TEST(ModuleSystemLoaderTest, RegistersItsOwnSubscriberFirstThenTheListedOnesInOrder) {
  const std::vector<std::string> expectedNames = {"ModuleSystemSubscriber", "FirstProbeSubscriber",
                                                  "SecondProbeSubscriber"};
  EXPECT_EQ(ModuleSystemLoader::loadReport().subscribers, expectedNames);

  const auto registered = SubscriberManager::subscribers();
  ASSERT_EQ(registered.size(), 3u);
  EXPECT_NE(dynamic_cast<ModuleSystemSubscriber*>(registered[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<FirstProbeSubscriber*>(registered[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<SecondProbeSubscriber*>(registered[2].get()), nullptr);
}

// Skips come in list order; positions count from 1, and the null is third in the provider's list.
TEST(ModuleSystemLoaderTest, SkipsListedTypesThatAreNoUsableSubscriber) {
  const std::vector<std::string> expected = {
      "skipped subscriber type NotASubscriber: not a BaseAppDelegateSubscriber",
      "skipped subscriber entry 3: no class",
      "skipped subscriber type UnmakeableSubscriber: cannot be made",
      "skipped subscriber type FirstProbeSubscriber: already registered",
      "skipped subscriber type ModuleSystemSubscriber: already registered",
  };
  EXPECT_EQ(ModuleSystemLoader::loadReport().skippedSubscriberTypes, expected);
}

TEST(ModuleSystemLoaderTest, RecordsTheHostDelegateHandlersAndDropsTheProvider) {
  const HostDelegateHandlerList& handlers = ModuleSystemLoader::loadReport().hostDelegateHandlers;
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(handlers[0].first, "probe-package");
  EXPECT_EQ(NSStringFromClass(handlers[0].second), "ProbeHostDelegateHandler");

  // The hook made one provider; the start hook makes its own later.
  EXPECT_EQ(probeProvidersMadeBeforeMain(), 1);
  // Zero alive means the hook destroyed its provider after reading it.
  EXPECT_EQ(probeProvidersAlive(), 0);
}

TEST(ModuleSystemLoaderTest, StartHookLoadsTheListedModulesAndReportsWhatItSkipped) {
  // Alive stays zero: the start hook's provider is destroyed before it returns.
  EXPECT_EQ(ModuleSystemLoader::loadModules("main"), ExpectedModuleLines);
  EXPECT_EQ(probeProvidersAlive(), 0);
}

TEST(ModuleSystemLoaderTest, StartHookIsAddedAtImageLoadAndRunsOnTheHostsThread) {
  std::vector<std::string> lines;
  // Run on a separate thread to show that the hook gives the same lines there.
  std::thread hostThread([&lines] { lines = runHostStartHooks("main"); });
  hostThread.join();
  EXPECT_EQ(lines, ExpectedModuleLines);
}

}  // namespace
