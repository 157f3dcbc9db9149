/*
 * Declares a delegate base whose every callback is a virtual override, so a subclass that
 * overrides one replaces the forwarding for that callback unless it calls the base version itself.
 * It inherits UIResponder for its place in the class registry and UIApplicationDelegate for the
 * callback interface; classInfo is the record the source file's registration defines.
 */
#pragma once
// AppDelegateBase: the application-delegate base class of the module system.
// An application's delegate derives from it; every callback it does not
// answer itself goes to SubscriberManager's operation for that callback, and
// the answer comes back unchanged.
//
// The base is registered by name but cannot be made on its own: only a
// subclass (the application's delegate) is made.

#include <optional>
#include <string>
#include <string_view>

#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

class AppDelegateBase : public UIResponder, public UIApplicationDelegate {
 public:
  static const ClassInfo classInfo;

  // Both launch callbacks return SubscriberManager's bool; the options are optional and may be
  // absent.
  bool applicationWillFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;
  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;
  void applicationDidBecomeActive(UIApplication& application) override;
  void applicationWillResignActive(UIApplication& application) override;
  void applicationDidEnterBackground(UIApplication& application) override;
  void applicationWillEnterForeground(UIApplication& application) override;
  void applicationWillTerminate(UIApplication& application) override;
  void applicationDidReceiveMemoryWarning(UIApplication& application) override;
  // Handlers are taken by value so the implementation can move them on without a copy.
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      CompletionHandler completionHandler) override;
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      UIApplication& application, const NSData& deviceToken) override;
  void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication& application,
                                                                   const NSError& error) override;
  // The remote-notification payload is borrowed for the call; the fetch handler is taken by value.
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication& application, const NotificationPayload& userInfo,
      FetchCompletionHandler completionHandler) override;
  void applicationPerformFetchWithCompletionHandler(
      UIApplication& application, FetchCompletionHandler completionHandler) override;
  // These two bool answers say whether the URL or activity was taken, as SubscriberManager reports
  // it.
  bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                 const OpenURLOptions& options) override;
  bool applicationWillContinueUserActivityWithType(UIApplication& application,
                                                   std::string_view userActivityType) override;
  // The activity is a shared reference that may be null; the handler is taken by value.
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override;
  void applicationDidUpdateUserActivity(UIApplication& application,
                                        const Ref<NSUserActivity>& userActivity) override;
  void applicationDidFailToContinueUserActivityWithTypeError(UIApplication& application,
                                                             std::string_view userActivityType,
                                                             const NSError& error) override;
  void applicationPerformActionForShortcutItemCompletionHandler(
      UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
      ShortcutCompletionHandler completionHandler) override;
  // The window is a pointer and may be null.
  UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      UIApplication& application, UIWindow* window) override;

 protected:
  // Protected, so only a derived class's constructor can make an instance.
  AppDelegateBase() = default;
};
