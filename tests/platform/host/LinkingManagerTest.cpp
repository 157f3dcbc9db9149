/*
 * Checks how LinkingManager::openURL and continueUserActivity route incoming links to a JavaScript
 * application that HostFactory starts. A link is refused when nothing was started. It is kept
 * while a start is under way and delivered after the "host: started" line once the main run loop
 * runs. Kept links are dropped when the start fails, and the latest start on a factory decides.
 * The fixture points the main bundle at a temporary folder and resets the linking manager around
 * each test. Outcomes are read from the account lines gathered by AccountRecorder. The last tests
 * cover which user activities are taken and how ScopedLinkingManager stands in for the rule.
 */
#include "platform/host/LinkingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/HostFactory.h"
#include "platform/uikit/MainRunLoop.h"
#include "tests/platform/host/HostTestSupport.h"

namespace {

using host_test::AccountRecorder;
using host_test::MainBundleDelegate;
using host_test::TemporaryFolder;
using host_test::writeFile;

// Dereferences the parse result directly, so callers pass only texts that parse as URLs.
URL url(const char* text) {
  return *URL::fromString(text);
}

Ref<UIWindow> window() {
  return std::make_shared<UIWindow>(CGRect{{0, 0}, {390, 844}});
}

class LinkingManagerTest : public testing::Test {
 protected:
  // The linking manager is reset first, so a failed start in an earlier test cannot make this
  // test's links be refused.
  void SetUp() override {
    platform_seam::resetLinkingManager();
    platform_seam::setMainBundleFolder(folder.path());
  }

  void TearDown() override {
    // Runs whatever the test left queued on the main run loop while the bundle folder and linking
    // manager are still in place, then undoes both.
    MainRunLoop::main().runUntilIdle();
    platform_seam::setMainBundleFolder(std::nullopt);
    platform_seam::resetLinkingManager();
  }

  // Starts "main" from the fixture folder, which holds a bundle or not; the
  // start is under way until the main run loop runs.
  void startApplication(bool withBundle) {
    // Without the file, MainBundleDelegate finds no resource, and the start reports "no bundle
    // location".
    if (withBundle) {
      writeFile(folder.path() / "main.jsbundle", "start();");
    }
    // The factory is kept in the fixture so it outlives the start it begins.
    factory = std::make_shared<HostFactory>(std::make_shared<MainBundleDelegate>());
    factory->startApplication("main", window(), std::nullopt);
  }

  bool open(const char* text) { return LinkingManager::openURL(application, url(text), {}); }

  // The host's and the linking manager's lines, without the window's.
  std::vector<std::string> routing() const {
    // Window lines are left out so the tests compare only routing decisions.
    return account.linesStartingWith({"linking:", "host: started", "host: no bundle"});
  }

  TemporaryFolder folder;
  AccountRecorder account;
  UIApplication application;
  Ref<HostFactory> factory;
};

// No start has happened, so the link is refused and the account holds just that one line.
TEST_F(LinkingManagerTest, WithoutAnApplicationNothingIsTaken) {
  EXPECT_FALSE(open("quarvel://items/1"));
  EXPECT_EQ(account.lines(),
            (std::vector<std::string>{
                "linking: quarvel://items/1 not taken: no JavaScript application"}));
}

TEST_F(LinkingManagerTest, URLDuringTheStartIsKeptAndDeliveredOnceRunning) {
  // Both links arrive before the run loop runs, so open returns true for each and keeps them in
  // arrival order.
  startApplication(true);
  EXPECT_TRUE(open("quarvel://items/1"));
  EXPECT_TRUE(open("https://quarvel.example/items/2"));
  MainRunLoop::main().runUntilIdle();
  EXPECT_TRUE(open("quarvel://items/3"));

  const std::vector<std::string> lines = routing();
  // Six lines: two kept, the started line, the two kept links delivered in order, then the third
  // delivered at once because "main" is already running.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "linking: quarvel://items/1 kept until \"main\" runs");
  EXPECT_EQ(lines[1], "linking: https://quarvel.example/items/2 kept until \"main\" runs");
  EXPECT_TRUE(lines[2].starts_with("host: started JavaScript application \"main\""));
  EXPECT_EQ(lines[3], "linking: quarvel://items/1 delivered to \"main\"");
  EXPECT_EQ(lines[4], "linking: https://quarvel.example/items/2 delivered to \"main\"");
  EXPECT_EQ(lines[5], "linking: quarvel://items/3 delivered to \"main\"");
}

// The failed start drops the link it had kept, and from then on open returns false.
TEST_F(LinkingManagerTest, FailedStartDropsKeptURLsAndTakesNoMore) {
  startApplication(false);
  EXPECT_TRUE(open("quarvel://items/1"));
  MainRunLoop::main().runUntilIdle();
  EXPECT_FALSE(open("quarvel://items/2"));

  EXPECT_EQ(routing(), (std::vector<std::string>{
                           "linking: quarvel://items/1 kept until \"main\" runs",
                           "host: no bundle to start \"main\": no bundle location",
                           "linking: quarvel://items/1 dropped: \"main\" failed to start",
                           "linking: quarvel://items/2 not taken: \"main\" failed to start",
                       }));
}

TEST_F(LinkingManagerTest, LatestStartDecidesAfterAnEarlierOneFailed) {
  // The first start's failure is handled before the second start begins, so the second start alone
  // decides whether the link is delivered.
  startApplication(false);
  MainRunLoop::main().runUntilIdle();
  startApplication(true);
  EXPECT_TRUE(open("quarvel://items/1"));
  MainRunLoop::main().runUntilIdle();
  EXPECT_EQ(routing().back(), "linking: quarvel://items/1 delivered to \"main\"");
}

// Answers the given locations in turn, one per start. A factory's next start
// asks only once the previous one's has ended.
class SuccessiveLocationsDelegate : public HostDelegateBase {
 public:
  explicit SuccessiveLocationsDelegate(std::vector<std::optional<URL>> answers)
      : locations(std::move(answers)) {}
  // at throws std::out_of_range if a factory starts more times than answers were given; the
  // parameterised test gives two answers for its two starts.
  std::optional<URL> bundleLocation() override { return locations.at(asked++); }

 private:
  const std::vector<std::optional<URL>> locations;
  std::size_t asked = 0;
};

struct LateNewsCase {
  const char* name;
  bool earlierStartFindsTheBundle;
  const char* earlierNews;  // how the earlier start's account line begins
};

// Gives googletest the case name to print in failure messages instead of the struct's bytes.
void PrintTo(const LateNewsCase& entry, std::ostream* out) {
  *out << entry.name;
}

class LinkingManagerLateNewsTest : public LinkingManagerTest,
                                   public testing::WithParamInterface<LateNewsCase> {};

// A second start on one factory waits for the first one's thread, so the
// first start's news is queued, ahead of the second's, by the time a URL
// comes in: whatever it says, the URL waits for the latest start.
TEST_P(LinkingManagerLateNewsTest, NewsOfAnEarlierStartLeavesKeptURLsToTheLatest) {
  writeFile(folder.path() / "main.jsbundle", "start();");
  const URL bundle = host_test::fileURL(folder.path() / "main.jsbundle");
  std::optional<URL> earlier;
  // The earlier start gets the bundle or nothing depending on the parameter; the later start
  // always gets the bundle.
  if (GetParam().earlierStartFindsTheBundle) {
    earlier = bundle;
  }
  factory = std::make_shared<HostFactory>(
      std::make_shared<SuccessiveLocationsDelegate>(std::vector{earlier, std::optional(bundle)}));
  // Both starts are made before the run loop runs, so their news is queued in start order.
  factory->startApplication("main", window(), std::nullopt);
  factory->startApplication("main", window(), std::nullopt);
  EXPECT_TRUE(open("quarvel://items/1"));
  MainRunLoop::main().runUntilIdle();

  const std::vector<std::string> lines = routing();
  // Four lines: kept, the earlier start's news, the later start's success, and delivery. Even when
  // the earlier start fails, no "dropped" line appears, because the link waits for the latest
  // start.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "linking: quarvel://items/1 kept until \"main\" runs");
  EXPECT_TRUE(lines[1].starts_with(GetParam().earlierNews)) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("host: started JavaScript application \"main\"")) << lines[2];
  EXPECT_EQ(lines[3], "linking: quarvel://items/1 delivered to \"main\"");
}

INSTANTIATE_TEST_SUITE_P(
    EarlierStart, LinkingManagerLateNewsTest,
    testing::Values(LateNewsCase{"Runs", true, "host: started JavaScript application \"main\""},
                    LateNewsCase{"Fails", false,
                                 "host: no bundle to start \"main\": no bundle location"}),
    [](const testing::TestParamInfo<LateNewsCase>& paramInfo) {
      // The parameter's name becomes the test's suffix, for example ".../Runs" and ".../Fails".
      return std::string(paramInfo.param.name);
    });

// The application is running before the cases begin. Only a browsing activity with a web page URL
// is taken; a search result is refused even though it has a URL.
TEST_F(LinkingManagerTest, OnlyBrowsingActivitiesWithAWebPageAreTaken) {
  startApplication(true);
  MainRunLoop::main().runUntilIdle();
  const struct {
    const char* name;
    Ref<NSUserActivity> activity;
    bool taken;
    const char* line;
  } cases[] = {
      {"browsing with a web page",
       std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb),
                                        url("https://quarvel.example/universal/7")),
       true, "linking: https://quarvel.example/universal/7 delivered to \"main\""},
      {"browsing without a web page",
       std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb), std::nullopt),
       false, "linking: activity \"NSUserActivityTypeBrowsingWeb\" not taken: no web page URL"},
      {"search result with a web page",
       std::make_shared<NSUserActivity>(std::string(CSSearchableItemActionType),
                                        url("https://quarvel.example/items/3")),
       false,
       "linking: activity \"CSSearchableItemActionType\" not taken: not a browsing activity"},
      {"no activity", nullptr, false, "linking: no activity to continue, not taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool called = false;
    RestorationHandler handler =
        makeBlock<void(std::optional<RestoringObjects>)>([&called](auto) { called = true; });
    // The weak reference shows afterwards whether the manager kept the handler once it was moved
    // in.
    const WeakRef<const RestorationHandler::element_type> weakHandler = handler;

    EXPECT_EQ(LinkingManager::continueUserActivity(application, c.activity, std::move(handler)),
              c.taken);
    EXPECT_EQ(account.lines().back(), c.line);
    // The handler is never called, whether or not the activity is taken.
    EXPECT_FALSE(called);
    EXPECT_TRUE(weakHandler.expired()) << "the restoration handler was kept";
  }
}

TEST_F(LinkingManagerTest, ScopedReplacementAnswersInsteadOfTheRuleWhileItLives) {
  // Non-empty options let the test check that they reach the replacement unchanged.
  const OpenURLOptions options{{UIApplicationOpenURLOptionsOpenInPlaceKey, Value(true)}};
  const auto activity = std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb),
                                                         url("https://quarvel.example/u/7"));
  const RestorationHandler handler = makeBlock<void(std::optional<RestoringObjects>)>([](auto) {});
  std::vector<platform_seam::LinkingCall> calls;
  {
    // While the replacement lives, every call goes to it, its true answer is returned, and no
    // account line is written.
    platform_seam::ScopedLinkingManager replacement(
        [&calls](const platform_seam::LinkingCall& call) {
          calls.push_back(call);
          return true;
        });
    EXPECT_TRUE(LinkingManager::openURL(application, url("quarvel://items/1"), options));
    EXPECT_TRUE(LinkingManager::continueUserActivity(application, activity, handler));
  }
  EXPECT_TRUE(account.lines().empty());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].application, &application);
  EXPECT_EQ(calls[0].url, url("quarvel://items/1"));
  EXPECT_EQ(calls[0].options, options);
  // The openURL call carries no handler, and the continueUserActivity call carries no URL.
  EXPECT_EQ(calls[0].restorationHandler, nullptr);
  EXPECT_EQ(calls[1].url, std::nullopt);
  EXPECT_EQ(calls[1].userActivity, activity);
  EXPECT_NE(calls[1].restorationHandler, nullptr);
  // Nothing was started in this test, so once the replacement is gone the rule refuses the link.
  EXPECT_FALSE(open("quarvel://items/2")) << "the rule is back once the replacement goes";
}

}  // namespace
