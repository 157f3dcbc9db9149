/*
 * Tests ModulesProvider, the class the module system finds by a fixed runtime name. It checks what
 * the provider lists as modules, app delegate subscribers and host delegate handlers, and which
 * signing entitlements it gives. A constructor function runs at image load, before main. It looks
 * the provider up by that name and reads its entitlements, and it records the results in two
 * globals that the first test inspects. Another test reads the report ModuleSystemLoader kept of
 * its own load. The rest call the provider directly and check for fresh copies, fixed order and no
 * allocations.
 */
#include "registry/ModulesProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/modules/ModuleSystemLoader.h"
#include "platform/modules/NativeModule.h"

namespace {

using quarvel::ModulesProvider;

// Looked up the way the module system does, by code that runs at image load.
Class providerSeenAtImageLoad = nullptr;
bool entitlementsReadAtImageLoad = false;

// Priority 101 is the lowest that GCC leaves to user code, so this runs ahead of this image's
// static constructors that have a higher priority number or none.
[[gnu::constructor(101)]] void lookUpAtImageLoad() {
  providerSeenAtImageLoad = NSClassFromString("LatticeModulesProvider");
  // The cast yields null if the instance is not a ModulesProviderBase. The null check guards the
  // entitlements read.
  const auto provider =
      std::dynamic_pointer_cast<ModulesProviderBase>(makeInstance(providerSeenAtImageLoad));
  entitlementsReadAtImageLoad =
      provider != nullptr && provider->signingEntitlements() == SigningEntitlements::fromJSON("{}");
}

// Turns classes into runtime names so that failed comparisons print readable names.
std::vector<std::string> namesOf(const std::vector<Class>& classes) {
  std::vector<std::string> names;
  for (const Class cls : classes) {
    names.emplace_back(NSStringFromClass(cls));
  }
  return names;
}

// Checks three things: the class found at image load is ModulesProvider's own, reading
// entitlements succeeded then, and an instance can still be made from that class.
TEST(ModulesProviderTest, FoundAndMadeByItsFixedNameAtImageLoad) {
  ASSERT_EQ(providerSeenAtImageLoad, classOf<ModulesProvider>());
  EXPECT_TRUE(entitlementsReadAtImageLoad);
  EXPECT_NE(std::dynamic_pointer_cast<ModulesProvider>(makeInstance(providerSeenAtImageLoad)),
            nullptr);
}

TEST(ModulesProviderTest, ModuleSystemRegisteredTheAppsSubscribers) {
  const ModuleSystemLoadReport& report = ModuleSystemLoader::loadReport();
  EXPECT_TRUE(report.hookRan);
  EXPECT_TRUE(report.providerFound) << report.providerProblem;
  // The module system's own subscriber comes first, so the app's three are compared from the
  // second entry onward.
  ASSERT_EQ(report.subscribers.size(), 4u);  // the module system's own first
  EXPECT_EQ(std::vector(report.subscribers.begin() + 1, report.subscribers.end()),
            (std::vector<std::string>{"FileSystemBackgroundTransferSubscriber", "LinksSubscriber",
                                      "PageActivitiesSubscriber"}));
  EXPECT_TRUE(report.skippedSubscriberTypes.empty());
  EXPECT_TRUE(report.hostDelegateHandlers.empty());
}

// Every registration must have no explicit name and a type derived from NativeModule, and the
// twenty types must come in exactly this order.
TEST(ModulesProviderTest, ModuleClassesListsTheTwentyModulesInOrderWithNoNames) {
  const ModuleRegistrationList modules = ModulesProvider().moduleClasses();
  std::vector<Class> types;
  for (const ModuleRegistration& registration : modules) {
    types.push_back(registration.moduleType);
    EXPECT_FALSE(registration.name.has_value()) << NSStringFromClass(registration.moduleType);
    EXPECT_TRUE(isSubclassOfClass(registration.moduleType, classOf<NativeModule>()));
  }
  EXPECT_EQ(namesOf(types), (std::vector<std::string>{"WebContentModule",
                                                      "DeclarativeUIModule",
                                                      "HttpFetchModule",
                                                      "AssetDownloadModule",
                                                      "AudioModule",
                                                      "CameraViewModule",
                                                      "AppConstantsModule",
                                                      "FileSystemModule",
                                                      "LegacyFileSystemModule",
                                                      "FontLoaderModule",
                                                      "FontUtilitiesModule",
                                                      "GlassEffectModule",
                                                      "HapticsModule",
                                                      "ImageModule",
                                                      "KeepAwakeModule",
                                                      "LinksModule",
                                                      "PageActivitiesModule",
                                                      "LinkPreviewModule",
                                                      "NavigationToolbarModule",
                                                      "SymbolImageModule"}));
}

// Each call must return a new list: equal contents but separate storage.
TEST(ModulesProviderTest, EveryCallAnswersAListOfItsOwn) {
  const ModulesProvider provider;
  ModuleRegistrationList first = provider.moduleClasses();
  const ModuleRegistrationList second = ModulesProvider().moduleClasses();
  ASSERT_EQ(first, second);
  EXPECT_NE(first.data(), second.data());

  // Changing both an element and the length of one copy must leave the other copy, and any later
  // answer, untouched.
  first[0].name = "Changed";
  first.pop_back();
  EXPECT_EQ(second.size(), 20u);
  EXPECT_FALSE(second[0].name.has_value());
  EXPECT_EQ(provider.moduleClasses(), second);
}

TEST(ModulesProviderTest, SubscribersAreTheThreeInOrder) {
  EXPECT_EQ(namesOf(ModulesProvider().appDelegateSubscribers()),
            (std::vector<std::string>{"FileSystemBackgroundTransferSubscriber", "LinksSubscriber",
                                      "PageActivitiesSubscriber"}));
}

TEST(ModulesProviderTest, HostDelegateHandlersAreEmptyAndAllocateNothing) {
  const ModulesProvider provider;
  // Only the call lies between the two counts, so returning the empty handler list must not
  // allocate.
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  const HostDelegateHandlerList handlers = provider.hostDelegateHandlers();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
  EXPECT_TRUE(handlers.empty());
}

// These entitlements are parsed from an empty JSON object. The test expects no parse problem, no
// app groups, and an equal value on every call.
TEST(ModulesProviderTest, SigningEntitlementsAreThoseOfAnEmptyObject) {
  const ModulesProvider provider;
  const SigningEntitlements entitlements = provider.signingEntitlements();
  EXPECT_EQ(entitlements, SigningEntitlements::fromJSON("{}"));
  EXPECT_TRUE(entitlements.problem().empty());
  EXPECT_TRUE(entitlements.appGroups().empty());
  EXPECT_EQ(provider.signingEntitlements(), entitlements);
}

}  // namespace
