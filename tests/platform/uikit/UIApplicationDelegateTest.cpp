/*
 * Checks what an application delegate does when it overrides none of its callbacks. The launch
 * callbacks let the launch go on. The URL, activity and restoration callbacks report nothing
 * handled. The default orientation mask is all but upside down, and there is no window. The second
 * test shows that each callback taking a completion handler calls it before returning, with a
 * neutral result.
 */
#include "platform/uikit/UIApplicationDelegate.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/uikit/UIApplication.h"

namespace {

// Implements none of the callbacks.
class BareDelegate : public UIApplicationDelegate {};

TEST(UIApplicationDelegateTest, DefaultsLetTheLaunchGoOnAndHandleNothing) {
  BareDelegate delegate;
  UIApplication application;
  const auto activity = std::make_shared<NSUserActivity>("t", std::nullopt);
  EXPECT_TRUE(delegate.applicationWillFinishLaunchingWithOptions(application, std::nullopt));
  EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions(application, LaunchOptions{}));
  EXPECT_FALSE(
      delegate.applicationOpenURLOptions(application, *URL::fromString("quarvel://a"), {}));
  EXPECT_FALSE(delegate.applicationWillContinueUserActivityWithType(application, "t"));
  bool restored = false;
  // The default must report the activity as not handled without ever calling the restoration
  // handler, which is why restored is checked to stay false afterwards.
  EXPECT_FALSE(delegate.applicationContinueUserActivityRestorationHandler(
      application, activity,
      makeBlock<void(std::optional<RestoringObjects>)>([&](auto) { restored = true; })));
  EXPECT_FALSE(restored);
  EXPECT_EQ(delegate.applicationSupportedInterfaceOrientationsForWindow(application, nullptr),
            UIInterfaceOrientationMaskAllButUpsideDown);
  EXPECT_EQ(delegate.window(), nullptr);
}

TEST(UIApplicationDelegateTest, DefaultsCallCompletionHandlersAtOnceWithNeutralResults) {
  BareDelegate delegate;
  UIApplication application;
  int sessionCalls = 0;
  std::vector<UIBackgroundFetchResult> fetchResults;
  std::vector<bool> shortcutResults;
  const auto fetchHandler = makeBlock<void(UIBackgroundFetchResult)>(
      [&](UIBackgroundFetchResult result) { fetchResults.push_back(result); });

  delegate.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      application, "session", makeBlock<void()>([&] { ++sessionCalls; }));
  delegate.applicationDidReceiveRemoteNotificationFetchCompletionHandler(application, {},
                                                                         fetchHandler);
  delegate.applicationPerformFetchWithCompletionHandler(application, fetchHandler);
  delegate.applicationPerformActionForShortcutItemCompletionHandler(
      application, {"type", "Title"},
      makeBlock<void(bool)>([&](bool handled) { shortcutResults.push_back(handled); }));

  // All handlers ran during their callbacks, since nothing else runs before these checks. The one
  // fetch handler was passed to two callbacks, hence two NoData entries. The shortcut handler was
  // told false, meaning not handled.
  EXPECT_EQ(sessionCalls, 1);
  EXPECT_EQ(fetchResults,
            (std::vector{UIBackgroundFetchResult::NoData, UIBackgroundFetchResult::NoData}));
  EXPECT_EQ(shortcutResults, std::vector<bool>{false});
}

}  // namespace
