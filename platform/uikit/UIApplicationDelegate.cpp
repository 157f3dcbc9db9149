#include "platform/uikit/UIApplicationDelegate.h"

// The answers of a delegate that implements none of the callbacks: a launch
// goes ahead, nothing is taken as handled, and a completion handler is
// called at once with the neutral result, so the caller is never left
// waiting (a null handler is nothing to call).

bool UIApplicationDelegate::applicationWillFinishLaunchingWithOptions(
    UIApplication& /*application*/, const std::optional<LaunchOptions>& /*launchOptions*/) {
  return true;
}

bool UIApplicationDelegate::applicationDidFinishLaunchingWithOptions(
    UIApplication& /*application*/, const std::optional<LaunchOptions>& /*launchOptions*/) {
  return true;
}

void UIApplicationDelegate::applicationDidBecomeActive(UIApplication& /*application*/) {}
void UIApplicationDelegate::applicationWillResignActive(UIApplication& /*application*/) {}
void UIApplicationDelegate::applicationDidEnterBackground(UIApplication& /*application*/) {}
void UIApplicationDelegate::applicationWillEnterForeground(UIApplication& /*application*/) {}
void UIApplicationDelegate::applicationWillTerminate(UIApplication& /*application*/) {}
void UIApplicationDelegate::applicationDidReceiveMemoryWarning(UIApplication& /*application*/) {}

void UIApplicationDelegate::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
    UIApplication& /*application*/, const std::string& /*identifier*/,
    CompletionHandler completionHandler) {
  if (completionHandler) {
    (*completionHandler)();
  }
}

void UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication& /*application*/, const NSData& /*deviceToken*/) {}

void UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    UIApplication& /*application*/, const NSError& /*error*/) {}

void UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication& /*application*/, const NotificationPayload& /*userInfo*/,
    FetchCompletionHandler completionHandler) {
  if (completionHandler) {
    (*completionHandler)(UIBackgroundFetchResult::NoData);
  }
}

void UIApplicationDelegate::applicationPerformFetchWithCompletionHandler(
    UIApplication& /*application*/, FetchCompletionHandler completionHandler) {
  if (completionHandler) {
    (*completionHandler)(UIBackgroundFetchResult::NoData);
  }
}

bool UIApplicationDelegate::applicationOpenURLOptions(UIApplication& /*application*/,
                                                      const URL& /*url*/,
                                                      const OpenURLOptions& /*options*/) {
  return false;
}

bool UIApplicationDelegate::applicationWillContinueUserActivityWithType(
    UIApplication& /*application*/, std::string_view /*userActivityType*/) {
  return false;
}

bool UIApplicationDelegate::applicationContinueUserActivityRestorationHandler(
    UIApplication& /*application*/, const Ref<NSUserActivity>& /*userActivity*/,
    RestorationHandler /*restorationHandler*/) {
  return false;
}

void UIApplicationDelegate::applicationDidUpdateUserActivity(
    UIApplication& /*application*/, const Ref<NSUserActivity>& /*userActivity*/) {}

void UIApplicationDelegate::applicationDidFailToContinueUserActivityWithTypeError(
    UIApplication& /*application*/, std::string_view /*userActivityType*/,
    const NSError& /*error*/) {}

void UIApplicationDelegate::applicationPerformActionForShortcutItemCompletionHandler(
    UIApplication& /*application*/, const UIApplicationShortcutItem& /*shortcutItem*/,
    ShortcutCompletionHandler completionHandler) {
  if (completionHandler) {
    (*completionHandler)(false);
  }
}

UIInterfaceOrientationMask
UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow(
    UIApplication& /*application*/, UIWindow* /*window*/) {
  return UIInterfaceOrientationMaskAllButUpsideDown;
}
