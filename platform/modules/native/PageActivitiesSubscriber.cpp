/*
 * Records the launch activity type and takes continued activities that are not web browsing,
 * writing each decision to the account.
 */
#include "platform/modules/native/PageActivitiesSubscriber.h"

#include <variant>

#include "platform/uikit/Account.h"

REGISTER_CLASS(PageActivitiesSubscriber, "PageActivitiesSubscriber", BaseAppDelegateSubscriber);

bool PageActivitiesSubscriber::applicationDidFinishLaunchingWithOptions(
    UIApplication& /*application*/, const std::optional<LaunchOptions>& launchOptions) {
  if (!launchOptions) {
    return true;
  }
  const auto option = launchOptions->find(UIApplicationLaunchOptionsUserActivityTypeKey);
  if (option == launchOptions->end()) {
    return true;
  }
  // The option holds a variant; a non-string or empty value is reported and leaves launchType
  // unset.
  const std::string* type = std::get_if<std::string>(&option->second);
  if (type != nullptr && !type->empty()) {
    launchType = *type;
    accountLine("page-activities: launched to continue " + *type);
  } else {
    accountLine("page-activities: ignored the launch activity type " +
                describeValue(option->second) + ": not an activity type");
  }
  return true;
}

bool PageActivitiesSubscriber::applicationContinueUserActivityRestorationHandler(
    UIApplication& /*application*/, const Ref<NSUserActivity>& userActivity,
    RestorationHandler /*restorationHandler*/) {
  // Answering no for a null or browsing activity leaves it to other subscribers.
  if (!userActivity || userActivity->activityType() == NSUserActivityTypeBrowsingWeb) {
    return false;
  }
  // An untyped activity is refused and the earlier one kept.
  if (userActivity->activityType().empty()) {
    accountLine("page-activities: ignored an activity without a type");
    return false;
  }
  // Replaces any earlier activity; the restoration handler is never called.
  lastActivity = userActivity;
  accountLine("page-activities: continued " + userActivity->activityType());
  return true;
}
