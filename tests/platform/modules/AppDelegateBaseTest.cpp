/*
 * Checks that AppDelegateBase hands each app-delegate callback to the registered subscribers and
 * passes their answer back. One parameterised test runs per ForwardCase. It installs a
 * RecordingSubscriber that holds a reference to a fresh Arguments, calls one callback on an empty
 * delegate subclass, and compares the answer as text and the names the subscriber recorded. The
 * recorder answers differently from a delegate with no subscribers and calls any completion
 * handler itself, so each case shows the answer came from the subscriber. A last test checks that
 * the class is registered by name but is not made from it.
 */
#include "platform/modules/AppDelegateBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/UIApplication.h"

namespace {

// What every forwarded callback is called with. Objects must arrive as the
// very same objects, values as equal values.
struct Arguments {
  // Checked by address, so the delegate must pass this very object and not a copy.
  UIApplication application;
  std::optional<LaunchOptions> launchOptions =
      LaunchOptions{{UIApplicationLaunchOptionsURLKey, *URL::fromString("quarvel://start")}};
  URL url = *URL::fromString("https://example.org/items/42");
  OpenURLOptions options{
      {UIApplicationOpenURLOptionsSourceApplicationKey, std::string("org.example.other")}};
  std::string sessionIdentifier = "org.example.session";
  // Compared by value at the subscriber, so a copy passes here, unlike the error below.
  NSData deviceToken{0x0a, 0x0b, 0x0c};
  // Compared by address at both callbacks that take it, so it must reach the subscriber by
  // reference; an equal copy still fails.
  NSError error{"org.example", 7, "no network"};
  NotificationPayload payload{{"kind", std::string("ping")}};
  std::string activityType = "org.example.page";
  // Compared with == on the Ref at both the continue and the update callbacks.
  Ref<NSUserActivity> activity = std::make_shared<NSUserActivity>(activityType, std::nullopt);
  // A handler that ignores what it gets; only the handler itself, compared with ==, is checked
  // when continuing an activity.
  RestorationHandler restorationHandler =
      makeBlock<void(std::optional<RestoringObjects>)>([](const auto&) {});
  // Compared field by field, type and localized title, so a copy passes.
  UIApplicationShortcutItem shortcut{"org.example.compose", "Compose"};
  // The subscriber compares the window pointer it gets with this object's address.
  UIWindow window{CGRect{{0, 0}, {390, 844}}};
};

// Records each call by name, marked when its arguments are not the expected
// ones, and answers what a delegate without subscribers would not: no for a
// launch, yes for the rest, portrait only, new data, handled.
class RecordingSubscriber : public BaseAppDelegateSubscriber {
 public:
  // Stores only a reference, so the Arguments must outlive every callback; the test makes sure of
  // this by declaring them first.
  explicit RecordingSubscriber(const Arguments& expectedArguments) : expected(expectedArguments) {}

  // One entry per call, in order, named by __func__ so it matches ForwardCase::callback. A call
  // with wrong arguments gets a suffix, and a repeated call shows up twice.
  std::vector<std::string> calls;

  bool applicationWillFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override {
    note(__func__, same(application) && launchOptions == expected.launchOptions);
    return false;
  }
  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override {
    note(__func__, same(application) && launchOptions == expected.launchOptions);
    return false;
  }
  void applicationDidBecomeActive(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationWillResignActive(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationDidEnterBackground(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationWillEnterForeground(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationWillTerminate(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationDidReceiveMemoryWarning(UIApplication& application) override {
    note(__func__, same(application));
  }
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      CompletionHandler completionHandler) override {
    // Calls the handler once, before returning; the matching case then sees exactly "called", so a
    // handler that is dropped or called twice fails.
    note(__func__, same(application) && identifier == expected.sessionIdentifier);
    (*completionHandler)();
  }
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      UIApplication& application, const NSData& deviceToken) override {
    note(__func__, same(application) && deviceToken == expected.deviceToken);
  }
  void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication& application,
                                                                   const NSError& error) override {
    note(__func__, same(application) && &error == &expected.error);
  }
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication& application, const NotificationPayload& userInfo,
      FetchCompletionHandler completionHandler) override {
    // Answers NewData through the caller's handler; the case turns it into "new data" with
    // describe.
    note(__func__, same(application) && userInfo == expected.payload);
    (*completionHandler)(UIBackgroundFetchResult::NewData);
  }
  void applicationPerformFetchWithCompletionHandler(
      UIApplication& application, FetchCompletionHandler completionHandler) override {
    note(__func__, same(application));
    (*completionHandler)(UIBackgroundFetchResult::NewData);
  }
  bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                 const OpenURLOptions& options) override {
    note(__func__, same(application) && url == expected.url && options == expected.options);
    return true;
  }
  bool applicationWillContinueUserActivityWithType(UIApplication& application,
                                                   std::string_view userActivityType) override {
    note(__func__, same(application) && userActivityType == expected.activityType);
    return true;
  }
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override {
    note(__func__, same(application) && userActivity == expected.activity &&
                       restorationHandler == expected.restorationHandler);
    return true;
  }
  void applicationDidUpdateUserActivity(UIApplication& application,
                                        const Ref<NSUserActivity>& userActivity) override {
    note(__func__, same(application) && userActivity == expected.activity);
  }
  void applicationDidFailToContinueUserActivityWithTypeError(UIApplication& application,
                                                             std::string_view userActivityType,
                                                             const NSError& error) override {
    note(__func__, same(application) && userActivityType == expected.activityType &&
                       &error == &expected.error);
  }
  void applicationPerformActionForShortcutItemCompletionHandler(
      UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
      ShortcutCompletionHandler completionHandler) override {
    note(__func__, same(application) && shortcutItem.type == expected.shortcut.type &&
                       shortcutItem.localizedTitle == expected.shortcut.localizedTitle);
    (*completionHandler)(true);
  }
  UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      UIApplication& application, UIWindow* window) override {
    // window is a raw pointer; a null or different window is recorded as other arguments.
    note(__func__, same(application) && window == &expected.window);
    // The case compares this mask as std::to_string text, so any other mask value fails.
    return UIInterfaceOrientationMaskPortrait;
  }

 private:
  // Identity, not equality: true only for the application held in the expected Arguments.
  bool same(const UIApplication& application) const {
    return &application == &expected.application;
  }
  // For example, a wrong URL records "applicationOpenURLOptions (other arguments)". That fails the
  // comparison with the plain name but still names the callback in the failure.
  void note(const char* callback, bool sameArguments) {
    calls.push_back(sameArguments ? callback : std::string(callback) + " (other arguments)");
  }

  const Arguments& expected;
};

// Adds nothing, giving the test an AppDelegateBase object it can construct directly.
class ProbeDelegate : public AppDelegateBase {};

std::string yesNo(bool answer) {
  return answer ? "yes" : "no";
}

std::string describe(UIBackgroundFetchResult result) {
  // Any result other than NewData collapses to one text, which never equals "new data".
  return result == UIBackgroundFetchResult::NewData ? "new data" : "other result";
}

// One row of the table: the callback's exact method name, a call through the delegate, and the
// text that call must give back.
struct ForwardCase {
  const char* callback;
  // Makes the call and answers what came back: the answer, what the
  // caller's handler received, or nothing.
  std::function<std::string(AppDelegateBase&, Arguments&)> call;
  // Empty for callbacks that have no answer and no handler.
  std::string expectedAnswer;
};

// Google Test prints a parameter through this overload in failure output, so only the callback
// name is shown.
void PrintTo(const ForwardCase& entry, std::ostream* out) {
  *out << entry.callback;
}

class AppDelegateBaseTest : public testing::TestWithParam<ForwardCase> {};

TEST_P(AppDelegateBaseTest, ForwardsTheCallbackToTheSubscribersAndAnswersTheirAnswer) {
  const ForwardCase& entry = GetParam();
  // Declared before the recorder, which refers to it, so it is destroyed after the recorder; the
  // scope and the delegate come later and go first.
  Arguments arguments;
  const auto recorder = std::make_shared<RecordingSubscriber>(arguments);
  // The recorder is handed to ScopedSubscribers, which lives until the test body ends.
  const platform_seam::ScopedSubscribers scope({recorder});
  ProbeDelegate delegate;

  // Compares the answer text, for example "no" for the will-finish-launching case because the
  // recorder returned false.
  EXPECT_EQ(entry.call(delegate, arguments), entry.expectedAnswer);
  // Exactly one entry, the plain name: the delegate forwarded this callback once, with the
  // expected arguments, and called no other subscriber method.
  EXPECT_EQ(recorder->calls, std::vector<std::string>{entry.callback});
}

// Void callbacks return an empty string. Callbacks with a completion handler collect what the
// handler received in a local string captured by reference, so the handler has to run before the
// delegate call returns.
const ForwardCase ForwardCases[] = {
    {"applicationWillFinishLaunchingWithOptions",
     [](AppDelegateBase& d, Arguments& a) {
       return yesNo(d.applicationWillFinishLaunchingWithOptions(a.application, a.launchOptions));
     },
     "no"},
    {"applicationDidFinishLaunchingWithOptions",
     [](AppDelegateBase& d, Arguments& a) {
       return yesNo(d.applicationDidFinishLaunchingWithOptions(a.application, a.launchOptions));
     },
     "no"},
    {"applicationDidBecomeActive",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidBecomeActive(a.application);
       return std::string();
     },
     ""},
    {"applicationWillResignActive",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationWillResignActive(a.application);
       return std::string();
     },
     ""},
    {"applicationDidEnterBackground",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidEnterBackground(a.application);
       return std::string();
     },
     ""},
    {"applicationWillEnterForeground",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationWillEnterForeground(a.application);
       return std::string();
     },
     ""},
    {"applicationWillTerminate",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationWillTerminate(a.application);
       return std::string();
     },
     ""},
    {"applicationDidReceiveMemoryWarning",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidReceiveMemoryWarning(a.application);
       return std::string();
     },
     ""},
    {"applicationHandleEventsForBackgroundURLSessionCompletionHandler",
     [](AppDelegateBase& d, Arguments& a) {
       // Appends on each call, so "called" means exactly one call during the delegate call.
       std::string received;
       d.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
           a.application, a.sessionIdentifier, makeBlock<void()>([&] { received += "called"; }));
       return received;
     },
     "called"},
    {"applicationDidRegisterForRemoteNotificationsWithDeviceToken",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidRegisterForRemoteNotificationsWithDeviceToken(a.application, a.deviceToken);
       return std::string();
     },
     ""},
    {"applicationDidFailToRegisterForRemoteNotificationsWithError",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidFailToRegisterForRemoteNotificationsWithError(a.application, a.error);
       return std::string();
     },
     ""},
    {"applicationDidReceiveRemoteNotificationFetchCompletionHandler",
     [](AppDelegateBase& d, Arguments& a) {
       std::string received;
       d.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
           a.application, a.payload,
           makeBlock<void(UIBackgroundFetchResult)>([&](auto r) { received += describe(r); }));
       return received;
     },
     "new data"},
    {"applicationPerformFetchWithCompletionHandler",
     [](AppDelegateBase& d, Arguments& a) {
       std::string received;
       d.applicationPerformFetchWithCompletionHandler(
           a.application,
           makeBlock<void(UIBackgroundFetchResult)>([&](auto r) { received += describe(r); }));
       return received;
     },
     "new data"},
    {"applicationOpenURLOptions",
     [](AppDelegateBase& d, Arguments& a) {
       return yesNo(d.applicationOpenURLOptions(a.application, a.url, a.options));
     },
     "yes"},
    {"applicationWillContinueUserActivityWithType",
     [](AppDelegateBase& d, Arguments& a) {
       return yesNo(d.applicationWillContinueUserActivityWithType(a.application, a.activityType));
     },
     "yes"},
    {"applicationContinueUserActivityRestorationHandler",
     [](AppDelegateBase& d, Arguments& a) {
       return yesNo(d.applicationContinueUserActivityRestorationHandler(a.application, a.activity,
                                                                        a.restorationHandler));
     },
     "yes"},
    {"applicationDidUpdateUserActivity",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidUpdateUserActivity(a.application, a.activity);
       return std::string();
     },
     ""},
    {"applicationDidFailToContinueUserActivityWithTypeError",
     [](AppDelegateBase& d, Arguments& a) {
       d.applicationDidFailToContinueUserActivityWithTypeError(a.application, a.activityType,
                                                               a.error);
       return std::string();
     },
     ""},
    {"applicationPerformActionForShortcutItemCompletionHandler",
     [](AppDelegateBase& d, Arguments& a) {
       std::string received;
       d.applicationPerformActionForShortcutItemCompletionHandler(
           a.application, a.shortcut, makeBlock<void(bool)>([&](bool h) { received += yesNo(h); }));
       return received;
     },
     "yes"},
    {"applicationSupportedInterfaceOrientationsForWindow",
     [](AppDelegateBase& d, Arguments& a) {
       // The mask is turned into decimal text on both sides so it fits the string comparison.
       return std::to_string(
           d.applicationSupportedInterfaceOrientationsForWindow(a.application, &a.window));
     },
     std::to_string(UIInterfaceOrientationMaskPortrait)},
};

// Names each instantiated test after its callback; these names must stay unique and use only
// characters Google Test accepts in test names.
INSTANTIATE_TEST_SUITE_P(Callbacks, AppDelegateBaseTest, testing::ValuesIn(ForwardCases),
                         [](const auto& paramInfo) {
                           return std::string(paramInfo.param.callback);
                         });

// AppDelegateBase is found by name and derives from UIResponder, yet makeInstance gives null for
// it, so it cannot be made from its class alone.
TEST(AppDelegateBaseClassTest, IsFoundByNameButIsNotMadeOnItsOwn) {
  const Class cls = NSClassFromString("AppDelegateBase");
  ASSERT_EQ(cls, classOf<AppDelegateBase>());
  EXPECT_TRUE(isSubclassOfClass(cls, classOf<UIResponder>()));
  EXPECT_EQ(makeInstance(cls), nullptr);
}

}  // namespace
