/*
 * Drives UIApplicationMain through command lines whose options become launch options and delegate
 * events, using a recording delegate and application class registered by name. The delegate writes
 * each callback and the application state into the global journal, and the platform's account
 * lines reach the fixture through an observer set in SetUp and cleared in TearDown. Each test
 * resets both records before a run. The tests cover launch options, event order, restoration
 * handlers, exit statuses 64, 70 and 71, release of the made objects, and the screen size.
 */
#include "platform/uikit/UIApplicationMain.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/uikit/Account.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"

namespace {

// Gives each state its word for the journal lines; "?" comes back only for a value outside the
// three enumerators.
std::string_view stateName(UIApplicationState state) {
  switch (state) {
    case UIApplicationState::Active:
      return "active";
    case UIApplicationState::Inactive:
      return "inactive";
    case UIApplicationState::Background:
      return "background";
  }
  return "?";
}

// Declared ahead so that Journal can hold weak references to both classes before they are defined.
class RecordingDelegate;
class RecordingApplication;

// What the test classes saw; reset before each test.
struct Journal {
  std::vector<std::string> calls;
  // The outer optional says whether the callback ran at all, the inner one holds the options it
  // got, so a launch with no options is told apart from a callback that never ran.
  std::optional<std::optional<LaunchOptions>> willFinishOptions;
  std::optional<std::optional<LaunchOptions>> didFinishOptions;
  std::optional<CGRect> screenAtLaunch;
  bool launchSawItsApplication = false;
  // Counts create calls; the error tests expect 0 to show the run stopped before any delegate was
  // made.
  int delegatesMade = 0;
  // Weak references keep the journal from holding the objects alive, so expired() shows the run
  // let them go.
  WeakRef<RecordingDelegate> delegate;
  WeakRef<RecordingApplication> application;
};
// Global because the classes are made by name through argument-less create functions and cannot be
// handed a test object.
Journal journal;

class RecordingApplication : public UIApplication {
 public:
  static const ClassInfo classInfo;
  // Stores a weak reference in the journal before handing the application out, so tests can see
  // whether it was released.
  static Ref<RecordingApplication> create() {
    auto application = std::make_shared<RecordingApplication>();
    journal.application = application;
    return application;
  }
};

class RestoringProbe : public UIUserActivityRestoring {
 public:
  explicit RestoringProbe(std::string probeName) : name(std::move(probeName)) {}
  // Lets the restoration test read from the journal which restoring objects were restored and in
  // what order.
  void restoreUserActivityState() override { journal.calls.push_back("restored " + name); }

 private:
  const std::string name;
};

// Records every callback with the application's state. Its answers follow the
// input: a URL holding "taken" is handled; an activity's type chooses what it
// does with the restoration handler (or what it throws); the launch source
// "refuse" refuses the
// launch. Becoming active starts work on another thread that reports back
// through the main run loop, as the host does.
class RecordingDelegate : public UIResponder, public UIApplicationDelegate {
 public:
  static const ClassInfo classInfo;
  static Ref<RecordingDelegate> create() {
    auto delegate = std::make_shared<RecordingDelegate>();
    journal.delegate = delegate;
    ++journal.delegatesMade;
    return delegate;
  }

  bool applicationWillFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override {
    record("will-finish", application);
    journal.willFinishOptions = launchOptions;
    // A refusal here still lets the run call did-finish: the launch test expects both callbacks to
    // get the options even for "refuse".
    return !refuses(launchOptions);
  }

  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override {
    record("did-finish", application);
    journal.didFinishOptions = launchOptions;
    // Kept so the screen test can compare the bounds seen during the run with those seen after it.
    journal.screenAtLaunch = UIScreen::mainScreen()->bounds();
    // True only when the shared application is this very object and its delegate is this delegate,
    // so both are in place by the time did-finish runs.
    journal.launchSawItsApplication =
        UIApplication::sharedApplication() == &application && application.delegate().get() == this;
    return !refuses(launchOptions);
  }

  void applicationDidBecomeActive(UIApplication& application) override {
    record("did-become-active", application);
    MainRunLoop& loop = MainRunLoop::main();
    // The worker holds the token from beginPendingWork for its whole life and posts its line to
    // the main run loop. The event test expects that line right after "event: become active" and
    // before the next event. Workers are joined in applicationWillTerminate.
    workers.emplace_back([&loop, pending = loop.beginPendingWork()] {
      loop.post([] { accountLine("worker: reported after become active"); });
    });
  }
  void applicationWillResignActive(UIApplication& application) override {
    record("will-resign-active", application);
  }
  void applicationDidEnterBackground(UIApplication& application) override {
    record("did-enter-background", application);
  }
  void applicationWillEnterForeground(UIApplication& application) override {
    record("will-enter-foreground", application);
  }
  void applicationDidReceiveMemoryWarning(UIApplication& application) override {
    record("memory-warning", application);
  }

  bool applicationOpenURLOptions(UIApplication& /*application*/, const URL& url,
                                 const OpenURLOptions& options) override {
    journal.calls.push_back("open-url " + url.absoluteString() + " " +
                            describeOpenURLOptions(options));
    return url.absoluteString().find("taken") != std::string::npos;
  }

  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& /*application*/, const Ref<NSUserActivity>& activity,
      RestorationHandler restorationHandler) override {
    const std::string& type = activity->activityType();
    journal.calls.push_back(
        "continue " + type +
        (activity->webpageURL() ? " " + activity->webpageURL()->absoluteString() : ""));
    // The activity type picks the answer. restore.two calls the handler at once with two probes,
    // and restore.none calls it with no list and returns false. restore.later keeps it for later,
    // the throw types raise three kinds of exception, and any other type returns false without
    // calling it.
    if (type == "restore.two") {
      (*restorationHandler)(RestoringObjects{std::make_shared<RestoringProbe>("one"),
                                             std::make_shared<RestoringProbe>("two")});
      return true;
    }
    if (type == "restore.none") {
      (*restorationHandler)(std::nullopt);
      return false;
    }
    if (type == "restore.later") {
      // The handler outlives the callback; will-terminate calls it with an empty list, which is
      // why "handler called with 0 objects" follows "event: terminate".
      kept = std::move(restorationHandler);
      return true;
    }
    if (type == "throw.out-of-memory") {
      throw std::bad_alloc();
    }
    if (type == "throw.failure") {
      throw std::runtime_error("the delegate gave up");
    }
    if (type == "throw.other") {
      // An int rather than a std::exception, so the run's catch-all path gives status 70 and the
      // bare "the run failed" line.
      throw 42;  // not a standard exception
    }
    return false;
  }

  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& /*application*/, const std::string& identifier,
      CompletionHandler completionHandler) override {
    journal.calls.push_back("background-session " + identifier);
    (*completionHandler)();
  }

  void applicationWillTerminate(UIApplication& application) override {
    record("will-terminate", application);
    // Joining here ends the worker threads before the delegate goes; destroying a std::thread that
    // is still joinable calls std::terminate.
    for (std::thread& worker : workers) {
      worker.join();
    }
    workers.clear();
    // Calls a handler kept by restore.later exactly once, then drops it so it cannot be called
    // again.
    if (kept) {
      (*kept)(RestoringObjects{});
      kept.reset();
    }
  }

 private:
  static void record(std::string_view call, const UIApplication& application) {
    journal.calls.push_back(std::string(call) +
                            " state=" + std::string(stateName(application.applicationState())));
  }

  static bool refuses(const std::optional<LaunchOptions>& launchOptions) {
    // True only when options are present, hold the source-application key, and its value is the
    // string "refuse"; absent options never refuse.
    return launchOptions &&
           launchOptions->contains(UIApplicationLaunchOptionsSourceApplicationKey) &&
           launchOptions->at(UIApplicationLaunchOptionsSourceApplicationKey) ==
               Value(std::string("refuse"));
  }

  std::vector<std::thread> workers;
  RestorationHandler kept;
};

}  // namespace

REGISTER_CLASS(RecordingApplication, "UIKitTest.RecordingApplication", UIApplication);
REGISTER_CLASS(RecordingDelegate, "UIKitTest.RecordingDelegate", UIResponder);

namespace {

// The delegate class name every run uses unless a test passes another or none.
constexpr std::string_view Delegate = "UIKitTest.RecordingDelegate";

class UIApplicationMainTest : public testing::Test {
 protected:
  void SetUp() override {
    reset();
    platform_seam::setAccountObserver(
        [this](std::string_view line) { account.emplace_back(line); });
  }
  void TearDown() override { platform_seam::setAccountObserver({}); }

  void reset() {
    journal = Journal{};
    account.clear();
  }

  // With no principal class name the run picks its own application class. A test passes nullopt
  // for the delegate to reach the "no application delegate class was given" error.
  int run(std::vector<std::string> arguments,
          std::optional<std::string_view> principalClassName = std::nullopt,
          std::optional<std::string_view> delegateClassName = Delegate) {
    arguments.insert(arguments.begin(), "/opt/app/Quarvel");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      // The pointers point into arguments, a by-value parameter that lives until run returns, so
      // they stay valid for the whole call.
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // argc counts the arguments without the trailing null that ends argv.
    return UIApplicationMain(static_cast<int>(arguments.size()), argv.data(), principalClassName,
                             delegateClassName);
  }

  std::vector<std::string> account;
};

TEST_F(UIApplicationMainTest, LaunchOptionsReachTheDelegateAsGiven) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<LaunchOptions> options;
    std::vector<std::string> account;
  };
  // Each case gives the arguments, the options both launch callbacks should get, and the account
  // lines before termination. No launch flag gives no options, --launch-empty gives an empty map,
  // and a "refuse" source makes will-finish answer no.
  const Case cases[] = {
      {{}, std::nullopt, {"launch: options none", "launch: answered yes"}},
      {{"--launch-empty"}, LaunchOptions{}, {"launch: options {}", "launch: answered yes"}},
      {{"--launch-url", "quarvel://start", "--launch-activity", "com.example.page"},
       LaunchOptions{
           {UIApplicationLaunchOptionsURLKey, *URL::fromString("quarvel://start")},
           {UIApplicationLaunchOptionsUserActivityTypeKey, std::string("com.example.page")}},
       {"launch: options {UIApplicationLaunchOptionsURLKey: quarvel://start, "
        "UIApplicationLaunchOptionsUserActivityTypeKey: \"com.example.page\"}",
        "launch: answered yes"}},
      {{"--launch-source", "refuse"},
       LaunchOptions{{UIApplicationLaunchOptionsSourceApplicationKey, std::string("refuse")}},
       {"launch: options {UIApplicationLaunchOptionsSourceApplicationKey: \"refuse\"}",
        "launch: will-finish answered no", "launch: answered no"}},
  };
  for (const Case& c : cases) {
    reset();
    // Status 0 even in the refused case, so a refused launch is not an error exit.
    EXPECT_EQ(run(c.arguments), 0);
    EXPECT_EQ(journal.willFinishOptions, std::make_optional(c.options));
    EXPECT_EQ(journal.didFinishOptions, std::make_optional(c.options));
    std::vector<std::string> expected = c.account;
    // Every run ends with termination, refused launches included.
    expected.push_back("event: terminate");
    EXPECT_EQ(account, expected);
  }
}

TEST_F(UIApplicationMainTest, EventsReachTheDelegateInOrderEachWithItsAccountLine) {
  EXPECT_EQ(
      run({"--become-active", "--open-url", "https://x.example/taken", "--source-app",
           "com.example.b", "--open-in-place", "--open-url", "quarvel://other",
           "--continue-activity", "NSUserActivityTypeBrowsingWeb", "--webpage-url",
           "https://x.example/u", "--resign-active", "--enter-background", "--enter-foreground",
           "--memory-warning", "--background-session", "com.example.transfer"}),
      0);
  // --source-app and --open-in-place belong to the --open-url before them, and --webpage-url to
  // the --continue-activity before it. The states show will-resign-active still active and
  // will-enter-foreground still in background. The memory warning after entering the foreground is
  // seen as inactive.
  EXPECT_EQ(journal.calls,
            (std::vector<std::string>{
                "will-finish state=inactive",
                "did-finish state=inactive",
                "did-become-active state=active",
                "open-url https://x.example/taken "
                "{UIApplicationOpenURLOptionsOpenInPlaceKey: yes, "
                "UIApplicationOpenURLOptionsSourceApplicationKey: \"com.example.b\"}",
                "open-url quarvel://other {}",
                "continue NSUserActivityTypeBrowsingWeb https://x.example/u",
                "will-resign-active state=active",
                "did-enter-background state=background",
                "will-enter-foreground state=background",
                "memory-warning state=inactive",
                "background-session com.example.transfer",
                "will-terminate state=inactive",
            }));
  // The worker's report is in before the next event is delivered.
  EXPECT_EQ(account, (std::vector<std::string>{
                         "launch: options none",
                         "launch: answered yes",
                         "event: become active",
                         "worker: reported after become active",
                         "open-url: https://x.example/taken options "
                         "{UIApplicationOpenURLOptionsOpenInPlaceKey: yes, "
                         "UIApplicationOpenURLOptionsSourceApplicationKey: \"com.example.b\"} "
                         "-> handled",
                         "open-url: quarvel://other options {} -> not handled",
                         "continue-activity: NSUserActivityTypeBrowsingWeb "
                         "https://x.example/u -> not handled",
                         "event: resign active",
                         "event: enter background",
                         "event: enter foreground",
                         "event: memory warning",
                         "background-session: com.example.transfer",
                         "background-session: com.example.transfer completion handler called",
                         "event: terminate",
                     }));
}

// Covers a handler called during the callback with two objects, one called with no list, and one
// called only after its callback returned, at termination.
TEST_F(UIApplicationMainTest, RestorationHandlerCallsReachThePlatformEvenAfterTheCallback) {
  EXPECT_EQ(run({"--continue-activity", "restore.two", "--continue-activity", "restore.none",
                 "--continue-activity", "restore.later"}),
            0);
  EXPECT_EQ(account, (std::vector<std::string>{
                         "launch: options none",
                         "launch: answered yes",
                         "restoration: handler called with 2 objects",
                         "continue-activity: restore.two -> handled",
                         "restoration: handler called with no list",
                         "continue-activity: restore.none -> not handled",
                         "continue-activity: restore.later -> handled",
                         "event: terminate",
                         "restoration: handler called with 0 objects",
                     }));
  // Entries 0 to 2 are will-finish, did-finish and "continue restore.two", so entries 3 and 4 show
  // each probe restored in list order before the callback's answer was recorded.
  const std::vector<std::string> restoreCalls(journal.calls.begin() + 3, journal.calls.begin() + 5);
  EXPECT_EQ(restoreCalls, (std::vector<std::string>{"restored one", "restored two"}));
}

// Each bad command line must give status 64 and exactly its error line, with no delegate made and
// no account line written. The last case shows that an option right after --continue-activity is
// not taken as its type.
TEST_F(UIApplicationMainTest, UnusableCommandLineStopsWithStatus64BeforeAnythingIsMade) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frobnicate"}, "error: unknown option \"--frobnicate\" (see --help)\n"},
      {{"--become-active", "--open-url", "x.example"},
       "error: --open-url \"x.example\" is not a URL: it has no scheme\n"},
      {{"--become-active", "--source-app", "com.example.b"},
       "error: --source-app must follow an --open-url URL\n"},
      {{"--continue-activity", "--become-active"},
       "error: --continue-activity: an activity without a type\n"},
  };
  for (const auto& [arguments, message] : cases) {
    reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(arguments), 64);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message);
    EXPECT_EQ(journal.delegatesMade, 0);
    EXPECT_TRUE(account.empty());
  }
}

// Each class problem gives status 70 and one error line. The delegate may be missing, not a
// delegate, unmakeable or unnamed, and the principal class may be missing or not a UIApplication.
// The principal cases name a valid delegate, yet no delegate is made and no callback runs.
TEST_F(UIApplicationMainTest, ClassesThatCannotBeMadeStopWithStatus70) {
  struct Case {
    std::optional<std::string_view> principal;
    std::optional<std::string_view> delegate;
    std::string message;
  };
  const Case cases[] = {
      {std::nullopt, "UIKitTest.Missing",
       "error: no application delegate class named \"UIKitTest.Missing\"\n"},
      {std::nullopt, "UIResponder", "error: \"UIResponder\" is not an application delegate\n"},
      {std::nullopt, "UIWindow",
       "error: the application delegate class \"UIWindow\" cannot be made\n"},
      {std::nullopt, std::nullopt, "error: no application delegate class was given\n"},
      {"UIKitTest.Missing", Delegate, "error: no application class named \"UIKitTest.Missing\"\n"},
      {"UIResponder", Delegate, "error: \"UIResponder\" is not a kind of UIApplication\n"},
  };
  for (const Case& c : cases) {
    reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--become-active"}, c.principal, c.delegate), 70);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(journal.delegatesMade, 0);
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_TRUE(account.empty());
  }
}

// Maps the exception the delegate throws to the status: std::bad_alloc gives 71, another
// std::exception gives 70 with its message, and anything else gives 70 with a bare message.
TEST_F(UIApplicationMainTest, RunThatThrowsEndsWithOneErrorLineAndItsStatus) {
  const struct {
    const char* activityType;
    int status;
    std::string message;
  } cases[] = {
      {"throw.out-of-memory", 71, "error: out of memory\n"},
      {"throw.failure", 70, "error: the run failed: the delegate gave up\n"},
      {"throw.other", 70, "error: the run failed\n"},
  };
  for (const auto& c : cases) {
    reset();
    testing::internal::CaptureStderr();
    // Background comes first, the throwing activity second, and resign-active never arrives
    // because the run stops at the throw.
    EXPECT_EQ(run({"--enter-background", "--continue-activity", c.activityType, "--resign-active"},
                  "UIKitTest.RecordingApplication"),
              c.status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    // The run stopped where it threw, and put everything back.
    EXPECT_EQ(account.back(), "event: enter background");
    // Even a run that throws releases the delegate and application and clears the shared
    // application.
    EXPECT_TRUE(journal.delegate.expired());
    EXPECT_TRUE(journal.application.expired());
    EXPECT_EQ(UIApplication::sharedApplication(), nullptr);
  }
}

TEST_F(UIApplicationMainTest, ApplicationAndDelegateAreReleasedBeforeItReturns) {
  // The shared application starts out empty, so the empty value after the run shows it was
  // cleared.
  EXPECT_EQ(UIApplication::sharedApplication(), nullptr);
  EXPECT_EQ(run({"--become-active"}, "UIKitTest.RecordingApplication"), 0);
  EXPECT_EQ(journal.delegatesMade, 1);
  EXPECT_TRUE(journal.launchSawItsApplication);
  EXPECT_TRUE(journal.delegate.expired());
  EXPECT_TRUE(journal.application.expired());
  EXPECT_EQ(UIApplication::sharedApplication(), nullptr);
}

TEST_F(UIApplicationMainTest, HelpPrintsUsageAndRunsNothing) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--help"}), 0);
  const std::string output = testing::internal::GetCapturedStdout();
  // Help prints usage on standard output with status 0 and makes no delegate.
  EXPECT_TRUE(output.starts_with("usage: Quarvel [option...]\n")) << output;
  EXPECT_EQ(journal.delegatesMade, 0);
  EXPECT_TRUE(account.empty());
}

TEST_F(UIApplicationMainTest, ScreenSizeHoldsForTheRunOnly) {
  // The bounds a run without --screen reports, and what the main screen reports outside any run.
  const CGRect defaultBounds{{0, 0}, {390, 844}};
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(journal.screenAtLaunch, defaultBounds);

  EXPECT_EQ(run({"--screen", "1024x768"}), 0);
  EXPECT_EQ(journal.screenAtLaunch, (CGRect{{0, 0}, {1024, 768}}));
  // After a --screen run the main screen is back to the default, so the size held only for that
  // run.
  EXPECT_EQ(UIScreen::mainScreen()->bounds(), defaultBounds);
}

}  // namespace
