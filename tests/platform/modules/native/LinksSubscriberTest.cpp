/*
 * Tests LinksSubscriber on its own and behind SubscriberManager. It notes an opened URL as the
 * latest one without taking it, so a later subscriber still gets the URL. For a continued activity
 * it notes only the web page URL of a web-browsing activity and always declines. At launch it
 * accepts the URL option given either as a URL or as text, and lines captured from the account
 * report what it noted or ignored.
 */
#include "platform/modules/native/LinksSubscriber.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/UIApplication.h"
#include "tests/platform/modules/AccountCapture.h"

namespace {

// Dereferences the parse result, so it is used only with texts that parse as URLs.
URL url(std::string_view text) {
  return *URL::fromString(text);
}

// Takes every URL it is offered.
class TakingSubscriber : public BaseAppDelegateSubscriber {
 public:
  std::vector<URL> taken;
  bool applicationOpenURLOptions(UIApplication&, const URL& url, const OpenURLOptions&) override {
    taken.push_back(url);
    return true;
  }
};

TEST(LinksSubscriberTest, IsMadeByNameAsAnAppDelegateSubscriber) {
  EXPECT_NE(std::dynamic_pointer_cast<LinksSubscriber>(
                makeInstance(NSClassFromString("LinksSubscriber"))),
            nullptr);
}

TEST(LinksSubscriberTest, NotesAnOpenedUrlAndLeavesItToTheNextSubscriber) {
  AccountCapture account;
  UIApplication application;
  const auto links = std::make_shared<LinksSubscriber>();
  const auto taker = std::make_shared<TakingSubscriber>();
  const platform_seam::ScopedSubscribers scope({links, taker});

  // Yes comes from the taker; links, listed first, declines but still notes the URL.
  EXPECT_TRUE(SubscriberManager::openURL(application, url("quarvel://items/42"), {}));

  EXPECT_EQ(links->latestURL(), url("quarvel://items/42"));
  EXPECT_EQ(taker->taken, std::vector<URL>{url("quarvel://items/42")});
  EXPECT_EQ(account.lines, std::vector<std::string>{"links: noted quarvel://items/42"});
}

struct ActivityCase {
  const char* name;
  Ref<NSUserActivity> activity;
  std::optional<URL> noted;
};

void PrintTo(const ActivityCase& entry, std::ostream* out) {
  *out << entry.name;
}

class LinksSubscriberActivityTest : public testing::TestWithParam<ActivityCase> {};

TEST_P(LinksSubscriberActivityTest, NotesTheWebPageUrlOfABrowsingActivityAndAnswersNo) {
  const ActivityCase& entry = GetParam();
  AccountCapture account;
  UIApplication application;
  LinksSubscriber links;

  // No restoration handler is passed; the answer is expected to be no in every case.
  EXPECT_FALSE(links.applicationContinueUserActivityRestorationHandler(application, entry.activity,
                                                                       nullptr));

  EXPECT_EQ(links.latestURL(), entry.noted);
  std::vector<std::string> expectedLines;
  if (entry.noted) {
    expectedLines.push_back("links: noted " + entry.noted->absoluteString());
  }
  EXPECT_EQ(account.lines, expectedLines);
}

// A URL is noted only when the activity type is web browsing and a web page is present. A null
// activity is accepted and nothing is noted.
const ActivityCase ActivityCases[] = {
    {"BrowsingWithWebPage",
     std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb),
                                      url("https://quarvel.example/universal/7")),
     url("https://quarvel.example/universal/7")},
    {"BrowsingWithoutWebPage",
     std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb), std::nullopt),
     std::nullopt},
    {"PageActivityWithWebPage",
     std::make_shared<NSUserActivity>("org.example.page", url("https://quarvel.example/p")),
     std::nullopt},
    {"NoActivity", nullptr, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Activities, LinksSubscriberActivityTest, testing::ValuesIn(ActivityCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct LaunchCase {
  const char* name;
  std::optional<LaunchOptions> options;
  std::optional<URL> initial;
  std::vector<std::string> lines;
};

void PrintTo(const LaunchCase& entry, std::ostream* out) {
  *out << entry.name;
}

class LinksSubscriberLaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(LinksSubscriberLaunchTest, RemembersTheLaunchUrlAsTheInitialUrl) {
  const LaunchCase& entry = GetParam();
  AccountCapture account;
  UIApplication application;
  LinksSubscriber links;

  // Launch answers yes in every case and sets only the initial URL, leaving the latest URL empty.
  EXPECT_TRUE(links.applicationDidFinishLaunchingWithOptions(application, entry.options));

  EXPECT_EQ(links.initialURL(), entry.initial);
  EXPECT_EQ(links.latestURL(), std::nullopt);
  EXPECT_EQ(account.lines, entry.lines);
}

// A text option is parsed into a URL. Text that does not parse, or a number, is logged with its
// value (text is quoted) and ignored. An options map without the URL key logs nothing.
const LaunchCase LaunchCases[] = {
    {"NoOptions", std::nullopt, std::nullopt, {}},
    {"NoUrlOption",
     LaunchOptions{{UIApplicationLaunchOptionsSourceApplicationKey, std::string("org.example")}},
     std::nullopt,
     {}},
    {"Url",
     LaunchOptions{{UIApplicationLaunchOptionsURLKey, url("quarvel://start")}},
     url("quarvel://start"),
     {"links: initial URL quarvel://start"}},
    {"UrlText",
     LaunchOptions{{UIApplicationLaunchOptionsURLKey, std::string("quarvel://start")}},
     url("quarvel://start"),
     {"links: initial URL quarvel://start"}},
    {"TextThatIsNoUrl",
     LaunchOptions{{UIApplicationLaunchOptionsURLKey, std::string("not a url")}},
     std::nullopt,
     {"links: ignored the launch URL option \"not a url\": not a URL"}},
    {"Number",
     LaunchOptions{{UIApplicationLaunchOptionsURLKey, std::int64_t{7}}},
     std::nullopt,
     {"links: ignored the launch URL option 7: not a URL"}},
};

INSTANTIATE_TEST_SUITE_P(Launches, LinksSubscriberLaunchTest, testing::ValuesIn(LaunchCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
