#pragma once
// UIApplicationDelegate: the protocol of the object that the platform calls
// for application-level events. Every callback is optional: its default
// answers as the platform does for a delegate that does not implement it
// (handled: no; launch: yes; completion handlers: called at once).
//
// Callback names are the platform's selectors with their keywords joined:
// application:openURL:options: is applicationOpenURLOptions. All callbacks
// come on the main thread.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/NSError.h"
#include "platform/foundation/NSUserActivity.h"
#include "platform/foundation/URL.h"
#include "platform/uikit/DelegateTypes.h"
#include "platform/uikit/LaunchOptions.h"
#include "platform/uikit/OpenURLOptions.h"
#include "platform/uikit/RestorationHandler.h"
#include "platform/uikit/UIWindow.h"

class UIApplication;

class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;

  // The window property. A delegate that has no window answers none.
  virtual Ref<UIWindow> window() const { return nullptr; }
  virtual void setWindow(Ref<UIWindow> /*window*/) {}

  // Launch. `launchOptions` is none when the platform gave none.
  virtual bool applicationWillFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions);
  virtual bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions);

  // Lifecycle.
  virtual void applicationDidBecomeActive(UIApplication& application);
  virtual void applicationWillResignActive(UIApplication& application);
  virtual void applicationDidEnterBackground(UIApplication& application);
  virtual void applicationWillEnterForeground(UIApplication& application);
  virtual void applicationWillTerminate(UIApplication& application);
  virtual void applicationDidReceiveMemoryWarning(UIApplication& application);

  // Background transfers and notifications.
  virtual void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      CompletionHandler completionHandler);
  virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      UIApplication& application, const NSData& deviceToken);
  virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(
      UIApplication& application, const NSError& error);
  virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication& application, const NotificationPayload& userInfo,
      FetchCompletionHandler completionHandler);
  virtual void applicationPerformFetchWithCompletionHandler(
      UIApplication& application, FetchCompletionHandler completionHandler);

  // Opened URLs and user activities. Answers whether the call was handled.
  virtual bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                         const OpenURLOptions& options);
  virtual bool applicationWillContinueUserActivityWithType(UIApplication& application,
                                                           std::string_view userActivityType);
  virtual bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler);
  virtual void applicationDidUpdateUserActivity(UIApplication& application,
                                                const Ref<NSUserActivity>& userActivity);
  virtual void applicationDidFailToContinueUserActivityWithTypeError(
      UIApplication& application, std::string_view userActivityType, const NSError& error);

  // Quick actions and orientation.
  virtual void applicationPerformActionForShortcutItemCompletionHandler(
      UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
      ShortcutCompletionHandler completionHandler);
  virtual UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      UIApplication& application, UIWindow* window);
};
