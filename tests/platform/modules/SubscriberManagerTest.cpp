/*
 * Tests how SubscriberManager fans application callbacks out to the registered subscribers. Launch
 * callbacks reach every subscriber and answer no if any says no. URL and activity callbacks ask in
 * order until one says yes. Completion callbacks give each subscriber its own handler and call the
 * caller's handler once after all of them, combining the results. Orientation masks are
 * intersected. ScriptedSubscriber logs each call and keeps the handlers it gets; the fixture
 * installs these subscribers through platform_seam::ScopedSubscribers and checks the log, the
 * `received` results and a weak watch on the caller's handler.
 */
#include "platform/modules/SubscriberManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// A subscriber whose answers the test sets. It writes each call to a shared
// log as "<tag> <callback>" and keeps every completion handler it is given,
// for the test to call.
class ScriptedSubscriber : public BaseAppDelegateSubscriber {
 public:
  // Holds `sharedLog` by reference, so the log must outlive the subscriber. The fixture declares
  // `log` before `scripted` and `scope`, so it is destroyed after them.
  ScriptedSubscriber(std::string name, std::vector<std::string>& sharedLog)
      : tag(std::move(name)), log(sharedLog) {}

  // Returned by every callback that goes through `record`, so one setting drives launch, URL and
  // activity answers alike.
  bool answer = false;
  // Defaults to all orientations so that a subscriber a test leaves unset does not narrow the
  // intersection.
  UIInterfaceOrientationMask orientations = UIInterfaceOrientationMaskAll;
  // Each handler stays empty until the matching callback stores one. Tests call it through
  // `complete`, and resetting it drops this subscriber's hold on the caller's handler.
  CompletionHandler sessionHandler;
  FetchCompletionHandler fetchHandler;
  ShortcutCompletionHandler shortcutHandler;
  RestorationHandler restorationHandler;

  bool applicationWillFinishLaunchingWithOptions(UIApplication&,
                                                 const std::optional<LaunchOptions>&) override {
    return record("will-finish-launching");
  }
  bool applicationDidFinishLaunchingWithOptions(UIApplication&,
                                                const std::optional<LaunchOptions>&) override {
    return record("did-finish-launching");
  }
  bool applicationOpenURLOptions(UIApplication&, const URL&, const OpenURLOptions&) override {
    return record("open-url");
  }
  bool applicationWillContinueUserActivityWithType(UIApplication&, std::string_view) override {
    return record("will-continue");
  }
  bool applicationContinueUserActivityRestorationHandler(UIApplication&, const Ref<NSUserActivity>&,
                                                         RestorationHandler handler) override {
    // The handler is kept so the test can compare it with the one the caller passed in.
    restorationHandler = std::move(handler);
    return record("continue");
  }
  void applicationDidBecomeActive(UIApplication&) override { record("become-active"); }
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication&, const std::string&, CompletionHandler handler) override {
    // The handler is stored and not called, so completion waits until the test calls `complete`.
    sessionHandler = std::move(handler);
  }
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication&, const NotificationPayload&, FetchCompletionHandler handler) override {
    fetchHandler = std::move(handler);
  }
  void applicationPerformFetchWithCompletionHandler(UIApplication&,
                                                    FetchCompletionHandler handler) override {
    fetchHandler = std::move(handler);
  }
  void applicationPerformActionForShortcutItemCompletionHandler(
      UIApplication&, const UIApplicationShortcutItem&,
      ShortcutCompletionHandler handler) override {
    shortcutHandler = std::move(handler);
  }
  UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
      UIApplication&, UIWindow*) override {
    return orientations;
  }

 private:
  // Appends "<tag> <callback>" and returns `answer`, so the log order shows the order in which the
  // manager asked.
  bool record(const char* callback) {
    log.push_back(tag + " " + callback);
    return answer;
  }

  const std::string tag;
  std::vector<std::string>& log;
};

// The callbacks that take a completion handler.
enum class Completion { Session, RemoteNotification, Fetch, Shortcut };

// Produces the names that the caller's fetch handlers push into `received`, so expectations
// compare as text.
std::string describe(UIBackgroundFetchResult result) {
  switch (result) {
    case UIBackgroundFetchResult::NewData:
      return "NewData";
    case UIBackgroundFetchResult::NoData:
      return "NoData";
    case UIBackgroundFetchResult::Failed:
      return "Failed";
  }
  return "?";
}

// Any name other than "NewData" or "Failed" maps to NoData; for example, "" gives NoData.
UIBackgroundFetchResult fetchResult(std::string_view name) {
  if (name == "NewData") {
    return UIBackgroundFetchResult::NewData;
  }
  return name == "Failed" ? UIBackgroundFetchResult::Failed : UIBackgroundFetchResult::NoData;
}

class SubscriberManagerTest : public testing::Test {
 protected:
  // Replaces the registered subscribers with `count` scripted ones, tagged a, b, c, ...
  void useSubscribers(std::size_t count) {
    // Appends to `scripted` without clearing it, so scripted[i] matches tag 'a'+i only because
    // each test calls this once.
    std::vector<Ref<AppDelegateSubscriber>> replacement;
    for (std::size_t index = 0; index < count; ++index) {
      scripted.push_back(std::make_shared<ScriptedSubscriber>(
          std::string(1, static_cast<char>('a' + index)), log));
      replacement.push_back(scripted.back());
    }
    // Emplacing destroys any previous scope first, which restores the earlier registration, and
    // then installs the replacement list.
    scope.emplace(std::move(replacement));
  }

  // Calls `callback` with a handler that appends what it receives to
  // `received`; `callersHandler` watches that handler.
  void callWithCompletion(Completion callback) {
    // The lambdas capture this reference to the fixture's vector, so results stay visible after
    // the handler has been moved away.
    auto& sink = received;
    switch (callback) {
      case Completion::Session: {
        CompletionHandler handler = makeBlock<void()>([&sink] { sink.push_back("called"); });
        // The watch is taken before the move, because after std::move `handler` is empty and the
        // manager holds the only strong reference.
        callersHandler = handler;
        SubscriberManager::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
            application, "org.example.session", std::move(handler));
        break;
      }
      case Completion::RemoteNotification: {
        FetchCompletionHandler handler = makeBlock<void(UIBackgroundFetchResult)>(
            [&sink](auto result) { sink.push_back(describe(result)); });
        callersHandler = handler;
        SubscriberManager::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
            application, {}, std::move(handler));
        break;
      }
      case Completion::Fetch: {
        FetchCompletionHandler handler = makeBlock<void(UIBackgroundFetchResult)>(
            [&sink](auto result) { sink.push_back(describe(result)); });
        callersHandler = handler;
        SubscriberManager::applicationPerformFetchWithCompletionHandler(application,
                                                                        std::move(handler));
        break;
      }
      case Completion::Shortcut: {
        ShortcutCompletionHandler handler = makeBlock<void(bool)>(
            [&sink](bool handled) { sink.push_back(handled ? "yes" : "no"); });
        callersHandler = handler;
        SubscriberManager::applicationPerformActionForShortcutItemCompletionHandler(
            application, {"org.example.compose", "Compose"}, std::move(handler));
        break;
      }
    }
  }

  // Calls the handler that `subscriber` kept for `callback` with `result`
  // ("NewData", "Failed", "NoData"; "yes", "no"; ignored for a session).
  static void complete(const ScriptedSubscriber& subscriber, Completion callback,
                       std::string_view result) {
    // Precondition: the callback was delivered to `subscriber`, otherwise the kept handler is
    // empty and dereferencing it fails.
    switch (callback) {
      case Completion::Session:
        (*subscriber.sessionHandler)();
        break;
      case Completion::RemoteNotification:
      case Completion::Fetch:
        (*subscriber.fetchHandler)(fetchResult(result));
        break;
      case Completion::Shortcut:
        (*subscriber.shortcutHandler)(result == "yes");
        break;
    }
  }

  // What the caller's handler receives when there are no subscribers or when every subscriber
  // reported NoData or no; a session handler only records "called".
  static std::string neutralResult(Completion callback) {
    switch (callback) {
      case Completion::Session:
        return "called";
      case Completion::Shortcut:
        return "no";
      default:
        return "NoData";
    }
  }

  UIApplication application;
  std::vector<std::string> log;
  // What the caller's handler was called with, one entry per call, so its size counts calls.
  std::vector<std::string> received;
  // Weak, so it shows when the manager and subscribers have released the caller's handler without
  // keeping it alive itself.
  std::weak_ptr<const void> callersHandler;
  std::vector<Ref<ScriptedSubscriber>> scripted;
  // Declared last, so it is destroyed first and the earlier registration is back before `scripted`
  // releases the subscribers.
  std::optional<platform_seam::ScopedSubscribers> scope;
};

// Gives the parameter names used for the completion tests.
const char* completionName(Completion callback) {
  switch (callback) {
    case Completion::Session:
      return "Session";
    case Completion::RemoteNotification:
      return "RemoteNotification";
    case Completion::Fetch:
      return "Fetch";
    case Completion::Shortcut:
      return "Shortcut";
  }
  return "?";
}

// --- launch -----------------------------------------------------------------

struct LaunchCase {
  const char* name;
  // One answer per subscriber, in registration order.
  std::vector<bool> answers;
  bool expected;
};

void PrintTo(const LaunchCase& entry, std::ostream* out) {
  *out << entry.name;
}

class SubscriberManagerLaunchTest : public SubscriberManagerTest,
                                    public testing::WithParamInterface<LaunchCase> {};

// Both launch callbacks must reach every subscriber even after a no. For example, {true, false,
// true} answers false, and the log holds "a", "b", "c" for will-finish-launching followed by the
// same three for did-finish-launching.
TEST_P(SubscriberManagerLaunchTest, LaunchCallsEverySubscriberAndAnswersYesUnlessOneSaysNo) {
  const LaunchCase& entry = GetParam();
  useSubscribers(entry.answers.size());
  for (std::size_t index = 0; index < entry.answers.size(); ++index) {
    scripted[index]->answer = entry.answers[index];
  }

  // Passes no options to one call and empty options to the other, covering both forms.
  EXPECT_EQ(SubscriberManager::willFinishLaunching(application, std::nullopt), entry.expected);
  EXPECT_EQ(SubscriberManager::didFinishLaunching(application, LaunchOptions{}), entry.expected);

  std::vector<std::string> expectedLog;
  for (const char* callback : {"will-finish-launching", "did-finish-launching"}) {
    for (std::size_t index = 0; index < entry.answers.size(); ++index) {
      expectedLog.push_back(std::string(1, static_cast<char>('a' + index)) + " " + callback);
    }
  }
  EXPECT_EQ(log, expectedLog);
}

// With no subscribers the answer is yes, since no one says no.
const LaunchCase LaunchCases[] = {
    {"NoSubscribers", {}, true},
    {"AllSayYes", {true, true}, true},
    {"OneSaysNo", {true, false, true}, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, SubscriberManagerLaunchTest, testing::ValuesIn(LaunchCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- asked until one takes it -------------------------------------------------

enum class Asking { OpenURL, WillContinue, Continue };

struct AskingCase {
  const char* name;
  std::vector<bool> answers;
  bool expected;
  // The number of subscribers expected in the log before the asking stops.
  std::size_t asked;
};

void PrintTo(const AskingCase& entry, std::ostream* out) {
  *out << entry.name;
}

class SubscriberManagerAskingTest
    : public SubscriberManagerTest,
      public testing::WithParamInterface<std::tuple<Asking, AskingCase>> {};

// Each Asking kind shares the same stopping rule: subscribers are asked in order and the first yes
// ends the loop.
TEST_P(SubscriberManagerAskingTest, AsksInOrderUntilOneTakesIt) {
  const auto& [callback, entry] = GetParam();
  useSubscribers(entry.answers.size());
  for (std::size_t index = 0; index < entry.answers.size(); ++index) {
    scripted[index]->answer = entry.answers[index];
  }

  bool answer = false;
  const char* logged = "";
  switch (callback) {
    case Asking::OpenURL:
      answer =
          SubscriberManager::openURL(application, *URL::fromString("https://example.org/a"), {});
      logged = "open-url";
      break;
    case Asking::WillContinue:
      answer = SubscriberManager::applicationWillContinueUserActivityWithType(
          application, NSUserActivityTypeBrowsingWeb);
      logged = "will-continue";
      break;
    case Asking::Continue:
      answer = SubscriberManager::continueUserActivity(
          application, std::make_shared<NSUserActivity>("org.example.page", std::nullopt), nullptr);
      logged = "continue";
      break;
  }

  EXPECT_EQ(answer, entry.expected);
  std::vector<std::string> expectedLog;
  for (std::size_t index = 0; index < entry.asked; ++index) {
    expectedLog.push_back(std::string(1, static_cast<char>('a' + index)) + " " + logged);
  }
  EXPECT_EQ(log, expectedLog);
}

// In SecondTakesIt, a declines, b says yes and c is never asked, so `asked` is 2 even though c
// would also answer yes.
const AskingCase AskingCases[] = {
    {"NoSubscribers", {}, false, 0},
    {"NoneTakesIt", {false, false}, false, 2},
    {"SecondTakesIt", {false, true, true}, true, 2},
    {"FirstTakesIt", {true, false}, true, 1},
};

// Joins the callback prefix and the case name, for example "OpenURLSecondTakesIt".
std::string askingCaseName(const testing::TestParamInfo<std::tuple<Asking, AskingCase>>& info) {
  const Asking callback = std::get<0>(info.param);
  const char* prefix = callback == Asking::OpenURL        ? "OpenURL"
                       : callback == Asking::WillContinue ? "WillContinue"
                                                          : "Continue";
  return prefix + std::string(std::get<1>(info.param).name);
}

// Combine runs each of the four cases against each of the three callbacks, giving twelve tests.
INSTANTIATE_TEST_SUITE_P(Answers, SubscriberManagerAskingTest,
                         testing::Combine(testing::Values(Asking::OpenURL, Asking::WillContinue,
                                                          Asking::Continue),
                                          testing::ValuesIn(AskingCases)),
                         askingCaseName);

// b says yes, so c is never asked. a and b each receive the very handler the caller passed, and c
// keeps none.
TEST_F(SubscriberManagerTest, EachSubscriberAskedGetsTheCallersRestorationHandler) {
  useSubscribers(3);
  scripted[1]->answer = true;
  const RestorationHandler handler =
      makeBlock<void(std::optional<RestoringObjects>)>([](const auto&) {});

  EXPECT_TRUE(SubscriberManager::continueUserActivity(
      application, std::make_shared<NSUserActivity>("org.example.page", std::nullopt), handler));

  EXPECT_EQ(scripted[0]->restorationHandler, handler);
  EXPECT_EQ(scripted[1]->restorationHandler, handler);
  EXPECT_EQ(scripted[2]->restorationHandler, nullptr);
}

// become-active returns nothing, so every subscriber is called regardless of answers.
TEST_F(SubscriberManagerTest, OtherCallbacksReachEverySubscriberInOrder) {
  useSubscribers(3);
  scripted[0]->answer = true;  // an answer never stops a callback that has none
  SubscriberManager::applicationDidBecomeActive(application);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a become-active", "b become-active", "c become-active"}));
}

// --- completion handlers ---------------------------------------------------------

class SubscriberManagerCompletionTest : public SubscriberManagerTest,
                                        public testing::WithParamInterface<Completion> {};

// Subscribers complete out of order, c then a, with a twice. Nothing arrives until b completes,
// and b's second call adds no further entry.
TEST_P(SubscriberManagerCompletionTest,
       CallersHandlerIsCalledOnceAfterEverySubscriberCalledItsOwn) {
  const Completion callback = GetParam();
  useSubscribers(3);
  callWithCompletion(callback);
  EXPECT_TRUE(received.empty());

  // "NoData" is neutral for every kind: a fetch gets NoData, a shortcut gets no, and a session
  // ignores it.
  complete(*scripted[2], callback, "NoData");
  complete(*scripted[0], callback, "NoData");
  // A second call of one subscriber's handler does not stand in for another's.
  complete(*scripted[0], callback, "NoData");
  EXPECT_TRUE(received.empty());

  complete(*scripted[1], callback, "NoData");
  EXPECT_EQ(received, std::vector<std::string>{neutralResult(callback)});
  complete(*scripted[1], callback, "NoData");
  EXPECT_EQ(received.size(), 1u);
}

// The subscribers' handlers share what waits for the last of them; once that
// has called the caller's handler, it lets go of it, however long the
// subscribers keep their own.
TEST_P(SubscriberManagerCompletionTest,
       CallersHandlerIsReleasedOnceCalledWhileSubscribersKeepTheirs) {
  const Completion callback = GetParam();
  useSubscribers(2);
  callWithCompletion(callback);
  complete(*scripted[0], callback, "NoData");
  // b has not completed yet, so what waits for the last subscriber still holds the caller's
  // handler.
  EXPECT_FALSE(callersHandler.expired());

  complete(*scripted[1], callback, "NoData");
  EXPECT_EQ(received.size(), 1u);
  // Expired even though both scripted subscribers still hold their own handlers.
  EXPECT_TRUE(callersHandler.expired());
}

// With no subscriber to wait for, the caller's handler is called before the callback returns, with
// the neutral result.
TEST_P(SubscriberManagerCompletionTest, CallersHandlerIsCalledAtOnceWithoutSubscribers) {
  const Completion callback = GetParam();
  useSubscribers(0);
  callWithCompletion(callback);
  EXPECT_EQ(received, std::vector<std::string>{neutralResult(callback)});
}

TEST_P(SubscriberManagerCompletionTest, LateCallFromAnotherThreadReachesTheCallersHandler) {
  const Completion callback = GetParam();
  useSubscribers(1);
  callWithCompletion(callback);

  // The join finishes before `received` is read, so the check sees whatever the worker's
  // completion delivered.
  std::thread worker([&] { complete(*scripted[0], callback, "NoData"); });
  worker.join();

  EXPECT_EQ(received, std::vector<std::string>{neutralResult(callback)});
}

INSTANTIATE_TEST_SUITE_P(Callbacks, SubscriberManagerCompletionTest,
                         testing::Values(Completion::Session, Completion::RemoteNotification,
                                         Completion::Fetch, Completion::Shortcut),
                         [](const auto& paramInfo) {
                           return std::string(completionName(paramInfo.param));
                         });

// If every subscriber drops its handler without calling it, the caller's handler is released and
// never called.
TEST_F(SubscriberManagerTest, CallersHandlerIsReleasedWhenNoSubscriberWillCallItsOwn) {
  useSubscribers(2);
  bool called = false;
  CompletionHandler handler = makeBlock<void()>([&called] { called = true; });
  const WeakRef<const std::function<void()>> watch = handler;

  SubscriberManager::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      application, "org.example.session", std::move(handler));
  EXPECT_FALSE(watch.expired());

  scripted[0]->sessionHandler.reset();
  scripted[1]->sessionHandler.reset();
  // Expires only after both subscribers have reset their handlers.
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(called);
}

struct ResultCase {
  const char* name;
  Completion callback;
  // One result per subscriber; subscribers complete in index order.
  std::vector<std::string> results;
  std::string expected;
};

void PrintTo(const ResultCase& entry, std::ostream* out) {
  *out << entry.name;
}

class SubscriberManagerResultTest : public SubscriberManagerTest,
                                    public testing::WithParamInterface<ResultCase> {};

TEST_P(SubscriberManagerResultTest, ResultsCombine) {
  const ResultCase& entry = GetParam();
  useSubscribers(entry.results.size());
  callWithCompletion(entry.callback);
  for (std::size_t index = 0; index < entry.results.size(); ++index) {
    complete(*scripted[index], entry.callback, entry.results[index]);
  }
  EXPECT_EQ(received, std::vector<std::string>{entry.expected});
}

// The cases show precedence NewData over Failed over NoData, regardless of order; for example,
// {"Failed", "NewData", "NoData"} gives NewData. A shortcut counts as handled if any subscriber
// says yes.
const ResultCase ResultCases[] = {
    {"FetchNoData", Completion::Fetch, {"NoData", "NoData"}, "NoData"},
    {"FetchFailedOverNoData", Completion::Fetch, {"NoData", "Failed"}, "Failed"},
    {"FetchNewDataOverAll", Completion::Fetch, {"Failed", "NewData", "NoData"}, "NewData"},
    {"NotificationFailedOverNoData",
     Completion::RemoteNotification,
     {"Failed", "NoData"},
     "Failed"},
    {"NotificationNewDataOverAll",
     Completion::RemoteNotification,
     {"NoData", "NewData", "Failed"},
     "NewData"},
    {"ShortcutHandledByNone", Completion::Shortcut, {"no", "no"}, "no"},
    {"ShortcutHandledByOne", Completion::Shortcut, {"no", "yes"}, "yes"},
};

INSTANTIATE_TEST_SUITE_P(Results, SubscriberManagerResultTest, testing::ValuesIn(ResultCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- orientations -------------------------------------------------------------------

struct OrientationCase {
  const char* name;
  std::vector<UIInterfaceOrientationMask> allowed;
  UIInterfaceOrientationMask expected;
};

void PrintTo(const OrientationCase& entry, std::ostream* out) {
  *out << entry.name;
}

class SubscriberManagerOrientationTest : public SubscriberManagerTest,
                                         public testing::WithParamInterface<OrientationCase> {};

TEST_P(SubscriberManagerOrientationTest, AnswersTheOrientationsEverySubscriberAllows) {
  const OrientationCase& entry = GetParam();
  useSubscribers(entry.allowed.size());
  for (std::size_t index = 0; index < entry.allowed.size(); ++index) {
    // The other subscribers keep their default of all orientations.
    scripted[index]->orientations = entry.allowed[index];
  }
  EXPECT_EQ(
      SubscriberManager::applicationSupportedInterfaceOrientationsForWindow(application, nullptr),
      entry.expected);
}

// With no subscribers the answer is all but upside down rather than the full mask. Portrait and
// landscape share no bits, so NothingInCommon gives 0.
const OrientationCase OrientationCases[] = {
    {"NoSubscribers", {}, UIInterfaceOrientationMaskAllButUpsideDown},
    {"OneSubscriber", {UIInterfaceOrientationMaskAll}, UIInterfaceOrientationMaskAll},
    {"Intersection",
     {UIInterfaceOrientationMaskAll,
      UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeLeft},
     UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeLeft},
    {"NothingInCommon",
     {UIInterfaceOrientationMaskPortrait, UIInterfaceOrientationMaskLandscape},
     0},
};

INSTANTIATE_TEST_SUITE_P(Masks, SubscriberManagerOrientationTest,
                         testing::ValuesIn(OrientationCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- registration -----------------------------------------------------------------

TEST_F(SubscriberManagerTest, RegisteringAddsAfterTheOthersAndTheSeamPutsTheEarlierOnesBack) {
  // Copied into a vector so the snapshot does not depend on what subscribers() returns later.
  const std::vector<Ref<AppDelegateSubscriber>> before(SubscriberManager::subscribers().begin(),
                                                       SubscriberManager::subscribers().end());
  {
    const auto first = std::make_shared<ScriptedSubscriber>("a", log);
    const auto second = std::make_shared<ScriptedSubscriber>("b", log);
    // Only `first` is installed; `second` comes through registration.
    const platform_seam::ScopedSubscribers replaced({first});
    SubscriberManager::registerSubscriber(second);
    // A null registration is dropped, so the list still has two entries.
    SubscriberManager::registerSubscriber(nullptr);

    const auto registered = SubscriberManager::subscribers();
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0], first);
    EXPECT_EQ(registered[1], second);
  }
  // Once `replaced` has ended, the earlier list is back and `second`'s registration is gone with
  // it.
  const auto after = SubscriberManager::subscribers();
  EXPECT_EQ(std::vector<Ref<AppDelegateSubscriber>>(after.begin(), after.end()), before);
}

}  // namespace
