/*
 * Implements each application-delegate callback by calling SubscriberManager's operation for it
 * with the same arguments and returning its answer, if any, unchanged. No state is kept here; the
 * subscribers registered with SubscriberManager decide every result. Completion and restoration
 * handlers are moved on, so this delegate keeps no copy of them.
 */
#include "platform/modules/AppDelegateBase.h"

#include <utility>

#include "platform/modules/SubscriberManager.h"

// Registers the class by the name AppDelegateBase, as a UIResponder subclass.
REGISTER_CLASS(AppDelegateBase, "AppDelegateBase", UIResponder);

bool AppDelegateBase::applicationWillFinishLaunchingWithOptions(
    UIApplication& application, const std::optional<LaunchOptions>& launchOptions) {
  // The launch answer is whatever SubscriberManager decides; this base adds no default of its own.
  return SubscriberManager::willFinishLaunching(application, launchOptions);
}

bool AppDelegateBase::applicationDidFinishLaunchingWithOptions(
    UIApplication& application, const std::optional<LaunchOptions>& launchOptions) {
  // Returned as is; the launch options may be empty and are passed on without a check.
  return SubscriberManager::didFinishLaunching(application, launchOptions);
}

void AppDelegateBase::applicationDidBecomeActive(UIApplication& application) {
  // The lifecycle callbacks here return nothing and forward the application only.
  SubscriberManager::applicationDidBecomeActive(application);
}

void AppDelegateBase::applicationWillResignActive(UIApplication& application) {
  SubscriberManager::applicationWillResignActive(application);
}

void AppDelegateBase::applicationDidEnterBackground(UIApplication& application) {
  SubscriberManager::applicationDidEnterBackground(application);
}

void AppDelegateBase::applicationWillEnterForeground(UIApplication& application) {
  SubscriberManager::applicationWillEnterForeground(application);
}

void AppDelegateBase::applicationWillTerminate(UIApplication& application) {
  SubscriberManager::applicationWillTerminate(application);
}

void AppDelegateBase::applicationDidReceiveMemoryWarning(UIApplication& application) {
  SubscriberManager::applicationDidReceiveMemoryWarning(application);
}

void AppDelegateBase::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
    UIApplication& application, const std::string& identifier,
    CompletionHandler completionHandler) {
  // The handler is moved, not copied, so after this call this object holds nothing that could call
  // it.
  SubscriberManager::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      application, identifier, std::move(completionHandler));
}

void AppDelegateBase::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication& application, const NSData& deviceToken) {
  // Token and error are passed by reference and not kept here.
  SubscriberManager::applicationDidRegisterForRemoteNotificationsWithDeviceToken(application,
                                                                                 deviceToken);
}

void AppDelegateBase::applicationDidFailToRegisterForRemoteNotificationsWithError(
    UIApplication& application, const NSError& error) {
  SubscriberManager::applicationDidFailToRegisterForRemoteNotificationsWithError(application,
                                                                                 error);
}

void AppDelegateBase::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication& application, const NotificationPayload& userInfo,
    FetchCompletionHandler completionHandler) {
  // The payload is forwarded by reference and the fetch handler moved, as for the background fetch
  // below.
  SubscriberManager::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      application, userInfo, std::move(completionHandler));
}

void AppDelegateBase::applicationPerformFetchWithCompletionHandler(
    UIApplication& application, FetchCompletionHandler completionHandler) {
  SubscriberManager::applicationPerformFetchWithCompletionHandler(application,
                                                                  std::move(completionHandler));
}

bool AppDelegateBase::applicationOpenURLOptions(UIApplication& application, const URL& url,
                                                const OpenURLOptions& options) {
  // Whether the URL is taken is SubscriberManager's answer; the options reach it unchanged.
  return SubscriberManager::openURL(application, url, options);
}

bool AppDelegateBase::applicationWillContinueUserActivityWithType(
    UIApplication& application, std::string_view userActivityType) {
  // Only the activity type is passed here, as a string view valid for the call.
  return SubscriberManager::applicationWillContinueUserActivityWithType(application,
                                                                        userActivityType);
}

bool AppDelegateBase::applicationContinueUserActivityRestorationHandler(
    UIApplication& application, const Ref<NSUserActivity>& userActivity,
    RestorationHandler restorationHandler) {
  // The activity reference may be null; no check is made before forwarding, and the restoration
  // handler is moved on.
  return SubscriberManager::continueUserActivity(application, userActivity,
                                                 std::move(restorationHandler));
}

void AppDelegateBase::applicationDidUpdateUserActivity(UIApplication& application,
                                                       const Ref<NSUserActivity>& userActivity) {
  SubscriberManager::applicationDidUpdateUserActivity(application, userActivity);
}

void AppDelegateBase::applicationDidFailToContinueUserActivityWithTypeError(
    UIApplication& application, std::string_view userActivityType, const NSError& error) {
  // The error and the type are forwarded together, both by reference.
  SubscriberManager::applicationDidFailToContinueUserActivityWithTypeError(application,
                                                                           userActivityType, error);
}

void AppDelegateBase::applicationPerformActionForShortcutItemCompletionHandler(
    UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
    ShortcutCompletionHandler completionHandler) {
  // The shortcut item is passed by reference; its completion handler is moved on.
  SubscriberManager::applicationPerformActionForShortcutItemCompletionHandler(
      application, shortcutItem, std::move(completionHandler));
}

UIInterfaceOrientationMask AppDelegateBase::applicationSupportedInterfaceOrientationsForWindow(
    UIApplication& application, UIWindow* window) {
  // The window may be null; the mask returned is SubscriberManager's, unchanged.
  return SubscriberManager::applicationSupportedInterfaceOrientationsForWindow(application, window);
}
