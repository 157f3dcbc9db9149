/*
 * Tests the subscriber that handles continued user activities and the launch activity type. A
 * first check builds it by its registered name, and two table-driven suites drive one delegate
 * method each. Every case builds a fresh AccountCapture, UIApplication and subscriber. It then
 * compares three things: the method's return value, the state the subscriber kept, and the exact
 * account lines captured during the call.
 */
#include "platform/modules/native/PageActivitiesSubscriber.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "tests/platform/modules/AccountCapture.h"

namespace {

// The class is looked up by its name text and made through makeInstance. The dynamic cast succeeds
// only if that exact name is registered to this class.
TEST(PageActivitiesSubscriberTest, IsMadeByNameAsAnAppDelegateSubscriber) {
  EXPECT_NE(std::dynamic_pointer_cast<PageActivitiesSubscriber>(
                makeInstance(NSClassFromString("PageActivitiesSubscriber"))),
            nullptr);
}

// One activity row. name labels the generated test, type is the activity type handed in, taken is
// both the expected return value and whether the activity is kept, and lines are the exact account
// lines expected.
struct ActivityCase {
  const char* name;
  std::string type;
  bool taken;
  std::vector<std::string> lines;
};

// gtest uses this to print a row by its label in failure messages instead of dumping its bytes.
void PrintTo(const ActivityCase& entry, std::ostream* out) {
  *out << entry.name;
}

class PageActivitiesSubscriberActivityTest : public testing::TestWithParam<ActivityCase> {};

TEST_P(PageActivitiesSubscriberActivityTest, TakesEveryActivityButBrowsing) {
  const ActivityCase& entry = GetParam();
  AccountCapture account;
  UIApplication application;
  PageActivitiesSubscriber pages;
  // The URL is the same for every row, so only the type decides the outcome.
  const auto activity =
      std::make_shared<NSUserActivity>(entry.type, URL::fromString("https://quarvel.example/p"));

  EXPECT_EQ(pages.applicationContinueUserActivityRestorationHandler(application, activity, nullptr),
            entry.taken);

  // A taken activity must be kept as the very same shared object, compared by pointer; a refused
  // one leaves nothing kept.
  EXPECT_EQ(pages.lastContinuedActivity(), entry.taken ? activity : nullptr);
  EXPECT_EQ(account.lines, entry.lines);
}

// A browsing-web activity is refused with no line at all, while an empty type is refused with a
// line. Both other types are taken and logged.
const ActivityCase ActivityCases[] = {
    {"PageActivity", "org.example.page", true, {"page-activities: continued org.example.page"}},
    {"FromSystemSearch",
     std::string(CSSearchableItemActionType),
     true,
     {"page-activities: continued CSSearchableItemActionType"}},
    {"Browsing", std::string(NSUserActivityTypeBrowsingWeb), false, {}},
    {"NoType", "", false, {"page-activities: ignored an activity without a type"}},
};

// Each generated test is named after its row label, so labels must stay unique and valid gtest
// names.
INSTANTIATE_TEST_SUITE_P(Activities, PageActivitiesSubscriberActivityTest,
                         testing::ValuesIn(ActivityCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A null activity must be refused. No capture is made here, so lines are not checked.
TEST(PageActivitiesSubscriberTest, NoActivityIsNotTaken) {
  UIApplication application;
  PageActivitiesSubscriber pages;
  EXPECT_FALSE(
      pages.applicationContinueUserActivityRestorationHandler(application, nullptr, nullptr));
}

// options as nullopt means no options dictionary at all, which differs from a dictionary without
// the activity key.
struct LaunchCase {
  const char* name;
  std::optional<LaunchOptions> options;
  std::optional<std::string> launchType;
  std::vector<std::string> lines;
};

void PrintTo(const LaunchCase& entry, std::ostream* out) {
  *out << entry.name;
}

class PageActivitiesSubscriberLaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(PageActivitiesSubscriberLaunchTest, RemembersTheLaunchActivityType) {
  const LaunchCase& entry = GetParam();
  AccountCapture account;
  UIApplication application;
  PageActivitiesSubscriber pages;

  // The launch call must answer true for every row, even when the activity type is refused.
  EXPECT_TRUE(pages.applicationDidFinishLaunchingWithOptions(application, entry.options));

  EXPECT_EQ(pages.launchActivityType(), entry.launchType);
  EXPECT_EQ(account.lines, entry.lines);
}

// Only a non-empty text under the activity-type key is remembered. An empty text, or a non-text
// value (true, shown as yes), is refused with a line quoting it. Options without the key give no
// line.
const LaunchCase LaunchCases[] = {
    {"NoOptions", std::nullopt, std::nullopt, {}},
    {"NoActivityOption",
     LaunchOptions{{UIApplicationLaunchOptionsURLKey, *URL::fromString("quarvel://start")}},
     std::nullopt,
     {}},
    {"ActivityType",
     LaunchOptions{
         {UIApplicationLaunchOptionsUserActivityTypeKey, std::string("org.example.page")}},
     "org.example.page",
     {"page-activities: launched to continue org.example.page"}},
    {"EmptyType",
     LaunchOptions{{UIApplicationLaunchOptionsUserActivityTypeKey, std::string()}},
     std::nullopt,
     {"page-activities: ignored the launch activity type \"\": not an activity type"}},
    {"NotAText",
     LaunchOptions{{UIApplicationLaunchOptionsUserActivityTypeKey, true}},
     std::nullopt,
     {"page-activities: ignored the launch activity type yes: not an activity type"}},
};

INSTANTIATE_TEST_SUITE_P(Launches, PageActivitiesSubscriberLaunchTest,
                         testing::ValuesIn(LaunchCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
