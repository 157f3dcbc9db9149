#pragma once
// PageActivitiesSubscriber: the page-activities module's part in the
// application's callbacks. It takes the continued user activities that
// describe the application's own pages (handoff from another device, and
// CSSearchableItemActionType for an item opened from system search): every
// activity that is not a web browsing one. Browsing activities are links and
// are left to others. It also remembers the type of the activity the
// application was launched to continue. Main thread.

#include <optional>
#include <string>

#include "platform/modules/AppDelegateSubscriber.h"

class PageActivitiesSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;

  // The launch option UIApplicationLaunchOptionsUserActivityTypeKey, or none.
  const std::optional<std::string>& launchActivityType() const { return launchType; }

  // The last activity taken, or null.
  const Ref<NSUserActivity>& lastContinuedActivity() const { return lastActivity; }

  // Remembers the launch activity type; answers yes.
  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;

  // Yes for a page activity (any type but NSUserActivityTypeBrowsingWeb);
  // the restoration handler is not called.
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override;

 private:
  std::optional<std::string> launchType;
  Ref<NSUserActivity> lastActivity;
};
