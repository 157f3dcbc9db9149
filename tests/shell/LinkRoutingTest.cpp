/*
 * Tests how AppDelegate routes opened URLs and continued user activities between the registered
 * subscribers and the linking manager. The fixture installs a RecordingSubscriber and a fake
 * linking manager through scoped seams. Both push names onto one shared trace, so a test can check
 * call order. An opened URL goes to the subscribers first and reaches linking only when no
 * subscriber takes it. A continued activity goes to linking and then always to the subscribers,
 * and the result is true if either says yes. Restoration handlers must reach the platform's
 * handler unchanged and must live exactly as long as someone holds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/LinkingManager.h"
#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/UIApplication.h"
#include "shell/AppDelegate.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using quarvel::AppDelegate;
using shelltest::RecordingSubscriber;

// Does nothing; it only supplies distinct objects to put in restoring lists.
class FakeRestoring : public UIUserActivityRestoring {
 public:
  void restoreUserActivityState() override {}
};

using ReceivedLists = std::vector<std::optional<RestoringObjects>>;

// The platform's side of a continued activity: a handler that records its
// calls, of which the test keeps only a weak reference.
struct PlatformHandler {
  // The lambda captures this shared vector, so the recorded calls stay readable after the handler
  // itself is released.
  Ref<ReceivedLists> received = std::make_shared<ReceivedLists>();
  RestorationHandler handler = makeBlock<void(std::optional<RestoringObjects>)>(
      [calls = received](std::optional<RestoringObjects> objects) {
        calls->push_back(std::move(objects));
      });
  // Holds no ownership, so expired() shows whether any receiver still keeps the handler.
  WeakRef<const std::function<void(std::optional<RestoringObjects>)>> weak = handler;
};

class LinkRoutingTest : public testing::Test {
 protected:
  // Members are built in declaration order, so subscriber exists before subscribers installs it.
  // The fake linking manager records each call and traces openURL when the call carries a URL,
  // continueUserActivity otherwise. It hands any restoration handler to onLinkingContinue and
  // returns linkingAnswer.
  LinkRoutingTest()
      : subscribers({subscriber}), linking([this](const platform_seam::LinkingCall& call) {
          linkingCalls.push_back(call);
          trace.push_back(call.url ? "linking.openURL" : "linking.continueUserActivity");
          if (onLinkingContinue && call.restorationHandler) {
            onLinkingContinue(*call.restorationHandler);
          }
          return linkingAnswer;
        }) {
    // The subscriber writes to the same trace, so the order between it and linking is visible.
    subscriber->trace = [this](const std::string& call) { trace.push_back(call); };
  }

  bool open(const URL& opened, const OpenURLOptions& openedWith) {
    return delegate->applicationOpenURLOptions(*application, opened, openedWith);
  }

  bool continueActivity(RestorationHandler handler) {
    return delegate->applicationContinueUserActivityRestorationHandler(*application, activity,
                                                                       std::move(handler));
  }

  const URL url = *URL::fromString("https://quarvel.example/items/42?ref=mail");
  const OpenURLOptions options{
      {UIApplicationOpenURLOptionsSourceApplicationKey, Value(std::string("org.example.mail"))},
      {UIApplicationOpenURLOptionsOpenInPlaceKey, Value(true)}};
  const Ref<NSUserActivity> activity = std::make_shared<NSUserActivity>(
      std::string(NSUserActivityTypeBrowsingWeb), URL::fromString("https://quarvel.example/u/7"));

  Ref<RecordingSubscriber> subscriber = std::make_shared<RecordingSubscriber>();
  platform_seam::ScopedSubscribers subscribers;
  bool linkingAnswer = false;
  std::function<void(const RestorationHandler&)> onLinkingContinue;
  std::vector<platform_seam::LinkingCall> linkingCalls;
  std::vector<std::string> trace;
  platform_seam::ScopedLinkingManager linking;
  // application and delegate are declared last, so both are created after the seams are installed.
  Ref<UIApplication> application = std::make_shared<UIApplication>();
  Ref<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

TEST_F(LinkRoutingTest, OpenedURLTakenByASubscriberNeverReachesTheLinkingManager) {
  // Linking would also answer true, so an empty linkingCalls proves it was never asked, not that
  // it declined.
  subscriber->openURLAnswer = true;
  linkingAnswer = true;
  EXPECT_TRUE(open(url, options));
  EXPECT_TRUE(linkingCalls.empty());
  ASSERT_EQ(subscriber->openedURLs.size(), 1u);
  EXPECT_EQ(subscriber->openedURLs[0].first, url);
  EXPECT_EQ(subscriber->openedURLs[0].second, options);
}

class OpenURLFallbackTest : public LinkRoutingTest, public testing::WithParamInterface<bool> {};

TEST_P(OpenURLFallbackTest, LinkingManagerGetsTheSameCallAndItsAnswerIsTheAnswer) {
  linkingAnswer = GetParam();
  // Runs once with the full options and once with empty options. The calls and trace are cleared
  // each round, but openedURLs is not, so back() is this round's entry.
  for (const OpenURLOptions& given : {options, OpenURLOptions{}}) {
    linkingCalls.clear();
    trace.clear();
    EXPECT_EQ(open(url, given), GetParam());
    EXPECT_EQ(trace, (std::vector<std::string>{"subscribers.openURL", "linking.openURL"}));
    ASSERT_EQ(linkingCalls.size(), 1u);
    EXPECT_EQ(linkingCalls[0].application, application.get());
    EXPECT_EQ(linkingCalls[0].url, url);
    EXPECT_EQ(linkingCalls[0].options, given);
    EXPECT_EQ(subscriber->openedURLs.back().second, given);
  }
}

INSTANTIATE_TEST_SUITE_P(LinkingAnswers, OpenURLFallbackTest, testing::Bool());

struct ContinueCase {
  bool linking;
  bool subscriber;
  bool expected;
};

class ContinueAnswerTest : public LinkRoutingTest,
                           public testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueAnswerTest, AsksLinkingThenAlwaysTheSubscribers) {
  linkingAnswer = GetParam().linking;
  subscriber->continueAnswer = GetParam().subscriber;
  PlatformHandler platform;
  EXPECT_EQ(continueActivity(platform.handler), GetParam().expected);
  EXPECT_EQ(trace, (std::vector<std::string>{"linking.continueUserActivity",
                                             "subscribers.continueUserActivity"}));
  ASSERT_EQ(linkingCalls.size(), 1u);
  EXPECT_EQ(linkingCalls[0].application, application.get());
  EXPECT_EQ(linkingCalls[0].userActivity, activity);
  ASSERT_EQ(subscriber->continuedActivities.size(), 1u);
  EXPECT_EQ(subscriber->continuedActivities[0], activity);
}

// The four cases cover every pairing. The name generator turns {true, false} into
// "LinkingNoSubscriber".
INSTANTIATE_TEST_SUITE_P(Answers, ContinueAnswerTest,
                         testing::Values(ContinueCase{true, false, true},
                                         ContinueCase{false, true, true},
                                         ContinueCase{true, true, true},
                                         ContinueCase{false, false, false}),
                         [](const testing::TestParamInfo<ContinueCase>& paramInfo) {
                           return std::string(paramInfo.param.linking ? "Linking" : "NoLinking") +
                                  (paramInfo.param.subscriber ? "Subscriber" : "NoSubscriber");
                         });

TEST_F(LinkRoutingTest, RestoringListsReachThePlatformHandlerUnchanged) {
  const RestoringObjects objects{std::make_shared<FakeRestoring>(),
                                 std::make_shared<FakeRestoring>()};
  // Linking answers with no list and the subscriber with two objects, so received[0] comes from
  // linking and received[1] from the subscriber.
  onLinkingContinue = [](const RestorationHandler& handler) { (*handler)(std::nullopt); };
  subscriber->onContinue = [&objects](RestorationHandler handler) { (*handler)(objects); };
  PlatformHandler platform;
  continueActivity(std::move(platform.handler));

  const ReceivedLists& received = *platform.received;
  ASSERT_EQ(received.size(), 2u) << "each receiver's call arrives once";
  EXPECT_EQ(received[0], std::nullopt) << "no list stays no list";
  ASSERT_TRUE(received[1].has_value());
  EXPECT_EQ(*received[1], objects) << "same objects, same order";
}

TEST_F(LinkRoutingTest, EmptyListStaysEmpty) {
  onLinkingContinue = [](const RestorationHandler& handler) { (*handler)(RestoringObjects{}); };
  PlatformHandler platform;
  continueActivity(std::move(platform.handler));
  ASSERT_EQ(platform.received->size(), 1u);
  ASSERT_TRUE((*platform.received)[0].has_value());
  EXPECT_TRUE((*platform.received)[0]->empty());
}

// Neither receiver keeps or calls the handler, so it must be gone once the call returns, with
// nothing recorded.
TEST_F(LinkRoutingTest, HandlerNobodyKeepsIsReleasedWhenTheCallbackReturns) {
  PlatformHandler platform;
  continueActivity(std::move(platform.handler));
  EXPECT_TRUE(platform.weak.expired());
  EXPECT_TRUE(platform.received->empty());
}

TEST_F(LinkRoutingTest, KeptHandlerStillArrivesLaterAndGoesWithItsHolder) {
  RestorationHandler keptByLinking;
  RestorationHandler keptBySubscriber;
  // Each receiver keeps its own copy, so either copy alone keeps the handler alive.
  onLinkingContinue = [&](const RestorationHandler& handler) { keptByLinking = handler; };
  subscriber->onContinue = [&](RestorationHandler handler) { keptBySubscriber = handler; };
  PlatformHandler platform;
  continueActivity(std::move(platform.handler));

  EXPECT_FALSE(platform.weak.expired());
  (*keptByLinking)(std::nullopt);
  (*keptBySubscriber)(RestoringObjects{std::make_shared<FakeRestoring>()});
  EXPECT_EQ(platform.received->size(), 2u);

  // Releasing linking's copy leaves the subscriber's copy, so the handler lives on until that one
  // is reset too.
  keptByLinking.reset();
  EXPECT_FALSE(platform.weak.expired());
  keptBySubscriber.reset();
  EXPECT_TRUE(platform.weak.expired());
}

TEST_F(LinkRoutingTest, RoutingLeavesTheDelegatesPropertiesAlone) {
  const auto window = std::make_shared<UIWindow>(CGRect{});
  delegate->setWindow(window);
  open(url, options);
  PlatformHandler platform;
  continueActivity(std::move(platform.handler));
  EXPECT_EQ(delegate->window(), window);
  // Routing sets no host delegate or host factory; both stay null.
  EXPECT_EQ(delegate->hostDelegate(), nullptr);
  EXPECT_EQ(delegate->hostFactory(), nullptr);
}

}  // namespace
