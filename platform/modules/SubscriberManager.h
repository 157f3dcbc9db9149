#pragma once
// SubscriberManager: fans the application delegate's callbacks out to the
// registered app-delegate subscribers, in registration order, and combines
// their answers:
//
// - launch (will/did finish launching): every subscriber is called; yes
//   unless one answers no.
// - opened URL, will-continue and continue user activity: subscribers are
//   asked in order until one answers yes; yes when one did. Each one asked
//   gets the same restoration handler.
// - callbacks with a completion handler: every subscriber gets a handler of
//   its own; the caller's handler is called once, after the last subscriber
//   called its handler (at once when there are none). Fetch results combine
//   as: new data if any had new data, else failed if any failed, else no
//   data. Shortcut results combine as: handled if any handled it.
// - supported orientations: the mask that all subscribers allow (the
//   intersection); all but upside-down when there are no subscribers.
// - the other callbacks: every subscriber is called.
//
// A fan-out reaches the subscribers registered when it began. A subscriber's
// completion handler counts once, however often it is called, and may be
// called from any thread, also after the callback has returned; the caller's
// handler is then called on that thread. A null caller handler is allowed
// and nothing is called for it.
//
// Subscribers are registered at image load by the module system and kept for
// the life of the process, in storage that is never destroyed. Main thread
// only.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/modules/AppDelegateSubscriber.h"
#include "platform/runtime/Ref.h"
#include "platform/uikit/UIApplication.h"

class SubscriberManager {
 public:
  // Adds `subscriber` after those registered before. A null subscriber is
  // refused with a message on standard error.
  static void registerSubscriber(Ref<AppDelegateSubscriber> subscriber);

  // The registered subscribers, in order.
  static std::span<const Ref<AppDelegateSubscriber>> subscribers();

  static bool willFinishLaunching(UIApplication& application,
                                  const std::optional<LaunchOptions>& launchOptions);
  static bool didFinishLaunching(UIApplication& application,
                                 const std::optional<LaunchOptions>& launchOptions);
  static bool openURL(UIApplication& application, const URL& url, const OpenURLOptions& options);
  static bool continueUserActivity(UIApplication& application,
                                   const Ref<NSUserActivity>& userActivity,
                                   RestorationHandler restorationHandler);

  static void applicationDidBecomeActive(UIApplication& application);
  static void applicationWillResignActive(UIApplication& application);
  static void applicationDidEnterBackground(UIApplication& application);
  static void applicationWillEnterForeground(UIApplication& application);
  static void applicationWillTerminate(UIApplication& application);
  static void applicationDidReceiveMemoryWarning(UIApplication& application);
  static void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      CompletionHandler completionHandler);
  static void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      UIApplication& application, const NSData& deviceToken);
  static void applicationDidFailToRegisterForRemoteNotificationsWithError(
      UIApplication& application, const NSError& error);
  static void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication& application, const NotificationPayload& userInfo,
      FetchCompletionHandler completionHandler);
  static bool applicationWillContinueUserActivityWithType(UIApplication& application,
                                                          std::string_view userActivityType);
  static void applicationDidUpdateUserActivity(UIApplication& application,
                                               const Ref<NSUserActivity>& userActivity);
  static void applicationDidFailToContinueUserActivityWithTypeError(
      UIApplication& application, std::string_view userActivityType, const NSError& error);
  static void applicationPerformActionForShortcutItemCompletionHandler(
      UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
      ShortcutCompletionHandler completionHandler);
  static void applicationPerformFetchWithCompletionHandler(
      UIApplication& application, FetchCompletionHandler completionHandler);
  static UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      UIApplication& application, UIWindow* window);
};

namespace platform_seam {
// Replaces the registered subscribers for the life of the object, then puts
// the earlier ones back (tests).
class ScopedSubscribers {
 public:
  explicit ScopedSubscribers(std::vector<Ref<AppDelegateSubscriber>> replacement);
  ScopedSubscribers(const ScopedSubscribers&) = delete;
  ScopedSubscribers& operator=(const ScopedSubscribers&) = delete;
  ~ScopedSubscribers();

 private:
  std::vector<Ref<AppDelegateSubscriber>> saved;
};
}  // namespace platform_seam
