/*
 * Tests HostDelegate's two answers against a temporary bundle folder. bundleLocation must be a
 * file URL for a regular file named main.jsbundle at the folder's root, none otherwise, and it is
 * looked up again on every call. sourceLocation must use the bridge's own location when it has
 * one, and otherwise fall back through the overridable bundleLocation. Each test creates a
 * BundleFolder before asking, because the main bundle points at that folder only while the object
 * lives.
 */
#include "shell/HostDelegate.h"

#include <gtest/gtest.h>

#include "registry/AppDependencyProvider.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using quarvel::HostDelegate;
using shelltest::BundleFolder;

// Builds the expected answer from the folder path, wrapped in an optional so it compares directly
// with bundleLocation's result.
std::optional<URL> resourceURL(const BundleFolder& folder) {
  return URL::fileURLWithPath((folder.path() / "main.jsbundle").string());
}

TEST(HostDelegateTest, BundleLocationIsTheMainJsbundleResource) {
  BundleFolder folder;
  folder.addFile("main.jsbundle");
  HostDelegate delegate;
  const std::optional<URL> first = delegate.bundleLocation();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first, resourceURL(folder));
  // A second call gives the same URL while the folder is unchanged.
  EXPECT_EQ(delegate.bundleLocation(), first);
}

TEST(HostDelegateTest, BundleLocationIsNoneWithoutThatExactResource) {
  struct Case {
    const char* description;
    std::function<void(const BundleFolder&)> populate;
  };
  // In every case no regular file named main.jsbundle sits at the folder root: a directory with
  // that name, or a file under assets/, still counts as absent.
  const Case cases[] = {
      {"empty bundle", [](const BundleFolder&) {}},
      {"other extension", [](const BundleFolder& f) { f.addFile("main.js"); }},
      {"other name", [](const BundleFolder& f) { f.addFile("index.jsbundle"); }},
      {"directory by that name", [](const BundleFolder& f) { f.addDirectory("main.jsbundle"); }},
      {"only in a subfolder",
       [](const BundleFolder& f) {
         f.addDirectory("assets");
         f.addFile("assets/main.jsbundle");
       }},
  };
  for (const Case& testCase : cases) {
    // A fresh folder for each case, so files from one case cannot satisfy the next.
    BundleFolder folder;
    testCase.populate(folder);
    EXPECT_EQ(HostDelegate().bundleLocation(), std::nullopt) << testCase.description;
  }
}

TEST(HostDelegateTest, BundleLocationIsLookedUpAnewEachTime) {
  BundleFolder folder;
  HostDelegate delegate;
  // The folder is still empty here, so the answer is none.
  EXPECT_EQ(delegate.bundleLocation(), std::nullopt);
  // Adding the file after the delegate exists changes the next answer, which shows the delegate
  // keeps no cached result.
  folder.addFile("main.jsbundle");
  EXPECT_EQ(delegate.bundleLocation(), resourceURL(folder));
}

// The base answers the bundle resource here, whatever the bridge carries: the
// bridge's location counts only through the shell's own rule.
TEST(HostDelegateTest, SourceLocationPrefersTheBridgesOwnLocation) {
  BundleFolder folder;
  folder.addFile("main.jsbundle");
  const URL own = *URL::fromString("file:///elsewhere/reload.jsbundle");
  const HostBridge bridge(own);
  EXPECT_EQ(HostDelegate().sourceLocation(&bridge), own);
}

// Counts bundle lookups, so a test can see that the bridge's location wins
// without one, and that the fallback goes through the overridable question.
class CountingHostDelegate : public HostDelegate {
 public:
  int lookups = 0;
  std::optional<URL> bundleLocation() override {
    ++lookups;
    return HostDelegate::bundleLocation();
  }
};

TEST(HostDelegateTest, SourceLocationFallsBackToBundleLocationThroughTheOverride) {
  BundleFolder folder;
  folder.addFile("main.jsbundle");
  const HostBridge withoutLocation;
  const URL own = *URL::fromString("file:///elsewhere/reload.jsbundle");
  const HostBridge withLocation(own);

  CountingHostDelegate delegate;
  // A bridge that carries a location answers without any bundle lookup, so lookups stays at 0.
  EXPECT_EQ(delegate.sourceLocation(&withLocation), own);
  EXPECT_EQ(delegate.lookups, 0);
  EXPECT_EQ(delegate.sourceLocation(&withoutLocation), resourceURL(folder));
  EXPECT_EQ(delegate.sourceLocation(nullptr), resourceURL(folder));
  // The bridge without a location and the null bridge each go through the override once: two
  // lookups in all.
  EXPECT_EQ(delegate.lookups, 2);
}

TEST(HostDelegateTest, SourceLocationIsNoneWhenNeitherBridgeNorBundleHasOne) {
  BundleFolder folder;
  const HostBridge withoutLocation;
  EXPECT_EQ(HostDelegate().sourceLocation(&withoutLocation), std::nullopt);
  // A null bridge is treated like a bridge without a location.
  EXPECT_EQ(HostDelegate().sourceLocation(nullptr), std::nullopt);
}

TEST(HostDelegateTest, AnswersDoNotDependOnTheDependencyProvider) {
  BundleFolder folder;
  folder.addFile("main.jsbundle");
  HostDelegate delegate;
  const HostBridge bridge;
  // Both answers are captured before the provider is set, then compared as a pair afterwards.
  const auto before = std::make_pair(delegate.bundleLocation(), delegate.sourceLocation(&bridge));
  delegate.setAppDependencyProvider(std::make_shared<quarvel::AppDependencyProvider>());
  EXPECT_EQ(std::make_pair(delegate.bundleLocation(), delegate.sourceLocation(&bridge)), before);
}

TEST(HostDelegateTest, IsFoundByItsRuntimeName) {
  // Looks the class up by its runtime name, then checks that it derives from HostDelegateBase and
  // that an instance made from it casts to HostDelegate.
  const Class cls = NSClassFromString("Quarvel.HostDelegate");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(isSubclassOfClass(cls, classOf<HostDelegateBase>()));
  EXPECT_NE(std::dynamic_pointer_cast<HostDelegate>(makeInstance(cls)), nullptr);
}

}  // namespace
