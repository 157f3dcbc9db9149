/*
 * Tests HostDelegateBase. sourceLocation answers exactly what bundleLocation answers, asking it
 * once, whether the bridge is missing, carries a location or carries none. The base class itself
 * knows no bundle and no dependency provider. Both the delegate and bridge classes can be looked
 * up by name.
 */
#include "platform/host/HostDelegateBase.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/host/HostBridge.h"

namespace {

// Shorthand for URL::fromString; a text it refuses gives nullopt.
std::optional<URL> url(const char* text) {
  return URL::fromString(text);
}

// Answers a set bundle location and counts how often it was asked.
class CountingDelegate : public HostDelegateBase {
 public:
  explicit CountingDelegate(std::optional<URL> answer) : bundle(std::move(answer)) {}

  // Each call is counted, so the test can show that sourceLocation asks exactly once per call.
  std::optional<URL> bundleLocation() override {
    ++bundleLookups;
    return bundle;
  }

  int bundleLookups = 0;

 private:
  const std::optional<URL> bundle;
};

// hasBridge picks between passing &bridge and nullptr. bridgeLocation is what that bridge carries,
// and it must never show up in expected.
struct SourceCase {
  const char* name;
  bool hasBridge;
  std::optional<URL> bridgeLocation;
  std::optional<URL> bundleLocation;
  std::optional<URL> expected;
  int expectedBundleLookups;
};

TEST(HostDelegateBaseTest, SourceLocationIsWhatBundleLocationAnswersWhateverTheBridgeCarries) {
  const SourceCase cases[] = {
      {"a bridge location does not count", true, url("file:///bridge/main.jsbundle"),
       url("file:///app/main.jsbundle"), url("file:///app/main.jsbundle"), 1},
      {"nor hides a missing bundle", true, url("file:///bridge/main.jsbundle"), std::nullopt,
       std::nullopt, 1},
      {"bridge without location", true, std::nullopt, url("file:///app/main.jsbundle"),
       url("file:///app/main.jsbundle"), 1},
      {"no bridge", false, std::nullopt, url("file:///app/main.jsbundle"),
       url("file:///app/main.jsbundle"), 1},
      {"no bridge and no bundle gives none", false, std::nullopt, std::nullopt, std::nullopt, 1},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountingDelegate delegate(c.bundleLocation);
    const HostBridge bridge(c.bridgeLocation);
    // The second case shows that a bridge location does not stand in for a missing bundle: the
    // answer is still nullopt.
    EXPECT_EQ(delegate.sourceLocation(c.hasBridge ? &bridge : nullptr), c.expected);
    EXPECT_EQ(delegate.bundleLookups, c.expectedBundleLookups);
  }
}

TEST(HostDelegateBaseTest, BaseKnowsNoBundle) {
  HostDelegateBase delegate;
  const HostBridge bridge;
  const HostBridge bridgeWithLocation(url("file:///bridge/main.jsbundle"));
  EXPECT_EQ(delegate.bundleLocation(), std::nullopt);
  EXPECT_EQ(delegate.sourceLocation(&bridge), std::nullopt);
  EXPECT_EQ(delegate.sourceLocation(&bridgeWithLocation), std::nullopt);
  EXPECT_EQ(delegate.sourceLocation(nullptr), std::nullopt);
  EXPECT_EQ(delegate.appDependencyProvider(), nullptr);
}

// Unlike HostFactory, the base delegate can be made by makeInstance with no arguments.
TEST(HostDelegateBaseTest, DelegateAndBridgeClassesAreFoundByName) {
  EXPECT_EQ(NSClassFromString("HostDelegateBase"), classOf<HostDelegateBase>());
  EXPECT_EQ(NSClassFromString("HostBridge"), classOf<HostBridge>());
  EXPECT_NE(makeInstance(classOf<HostDelegateBase>()), nullptr);
}

}  // namespace
