#include "shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HostFactoryBase.h"
#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/Account.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "registry/AppDependencyProvider.h"
#include "shell/HostDelegate.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using quarvel::AppDelegate;
using shelltest::BundleFolder;
using shelltest::RecordingSubscriber;

Ref<AppDelegate> makeDelegateByName() {
  return std::dynamic_pointer_cast<AppDelegate>(
      makeInstance(NSClassFromString("Quarvel.AppDelegate")));
}

// Everything a launch shows the platform, recorded in call order.
class LaunchTest : public testing::Test {
 protected:
  LaunchTest() : subscribers({subscriber}) {
    folder.addFile("main.jsbundle");
    platform_seam::setMainScreenBounds(ScreenBounds);
    platform_seam::setAccountObserver([](std::string_view) {});
    subscriber->trace = [this](const std::string& call) { calls.push_back(call); };
    platform_seam::setFactoryCreationObserver([this](const platform_seam::FactoryCreation& made) {
      calls.push_back("host.createFactory");
      creations.push_back(made);
    });
    platform_seam::setStartApplicationObserver(
        [this](const platform_seam::StartApplicationCall& call) {
          calls.push_back("host.startApplication");
          starts.push_back(call);
        });
  }

  ~LaunchTest() override {
    MainRunLoop::main().runUntilIdle();
    platform_seam::setFactoryCreationObserver({});
    platform_seam::setStartApplicationObserver({});
    platform_seam::setAccountObserver({});
    platform_seam::setMainScreenBounds(screenBoundsBefore);
  }

  bool launch(const std::optional<LaunchOptions>& options) {
    return delegate->applicationDidFinishLaunchingWithOptions(*application, options);
  }

  static constexpr CGRect ScreenBounds{{0, 0}, {320, 568}};

  const CGRect screenBoundsBefore = UIScreen::mainScreen()->bounds();
  BundleFolder folder;
  Ref<RecordingSubscriber> subscriber = std::make_shared<RecordingSubscriber>();
  platform_seam::ScopedSubscribers subscribers;
  Ref<UIApplication> application = std::make_shared<UIApplication>();
  Ref<AppDelegate> delegate = makeDelegateByName();
  std::vector<std::string> calls;
  std::vector<platform_seam::FactoryCreation> creations;
  std::vector<platform_seam::StartApplicationCall> starts;
};

TEST(AppDelegateTest, IsMadeByItsRuntimeNameWithEmptyProperties) {
  const Ref<AppDelegate> delegate = makeDelegateByName();
  ASSERT_NE(delegate, nullptr);
  EXPECT_EQ(NSStringFromClass(classOf<AppDelegate>()), "Quarvel.AppDelegate");
  EXPECT_EQ(delegate->window(), nullptr);
  EXPECT_EQ(delegate->hostDelegate(), nullptr);
  EXPECT_EQ(delegate->hostFactory(), nullptr);
}

TEST(AppDelegateTest, StoringTheHeldObjectAgainKeepsItAlive) {
  const Ref<AppDelegate> delegate = makeDelegateByName();
  WeakRef<UIWindow> window;
  WeakRef<HostDelegateBase> hostDelegate;
  {
    auto madeWindow = std::make_shared<UIWindow>(CGRect{});
    auto madeHostDelegate = std::make_shared<quarvel::HostDelegate>();
    window = madeWindow;
    hostDelegate = madeHostDelegate;
    delegate->setWindow(std::move(madeWindow));
    delegate->setHostDelegate(std::move(madeHostDelegate));
  }
  delegate->setWindow(delegate->window());
  delegate->setHostDelegate(delegate->hostDelegate());
  EXPECT_FALSE(window.expired());
  EXPECT_FALSE(hostDelegate.expired());
  EXPECT_EQ(delegate->window(), window.lock());
}

TEST(AppDelegateTest, PlatformWriteOfWindowReplacesAndReleasesTheOldOne) {
  const Ref<AppDelegate> delegate = makeDelegateByName();
  UIApplicationDelegate& asSeenByPlatform = *delegate;
  WeakRef<UIWindow> first;
  {
    auto window = std::make_shared<UIWindow>(CGRect{});
    first = window;
    asSeenByPlatform.setWindow(std::move(window));
  }
  auto second = std::make_shared<UIWindow>(CGRect{{0, 0}, {10, 10}});
  asSeenByPlatform.setWindow(second);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(delegate->window(), second);
  EXPECT_EQ(asSeenByPlatform.window(), second);
  asSeenByPlatform.setWindow(nullptr);
  EXPECT_EQ(delegate->window(), nullptr);
}

TEST_F(LaunchTest, RunsItsStepsInOrder) {
  launch(std::nullopt);
  EXPECT_EQ(calls, (std::vector<std::string>{"host.createFactory", "host.startApplication",
                                             "subscribers.didFinishLaunching"}));
}

TEST_F(LaunchTest, FactoryIsMadeBeforeTheProviderIsSetAndStartedAfter) {
  launch(std::nullopt);
  ASSERT_EQ(creations.size(), 1u);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(creations[0].delegate, delegate->hostDelegate());
  EXPECT_EQ(creations[0].dependencyProviderAtCreation, nullptr);
  EXPECT_EQ(creations[0].factory, delegate->hostFactory().get());
  EXPECT_NE(starts[0].dependencyProviderAtStart, nullptr);
  EXPECT_EQ(starts[0].dependencyProviderAtStart, delegate->hostDelegate()->appDependencyProvider());
  EXPECT_NE(std::dynamic_pointer_cast<quarvel::AppDependencyProvider>(
                delegate->hostDelegate()->appDependencyProvider()),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<quarvel::HostDelegate>(delegate->hostDelegate()), nullptr);
}

TEST_F(LaunchTest, StartsMainInTheStoredFullScreenWindow) {
  launch(std::nullopt);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].moduleName, "main");
  EXPECT_EQ(starts[0].factory, delegate->hostFactory().get());
  ASSERT_NE(delegate->window(), nullptr);
  EXPECT_EQ(starts[0].window, delegate->window());
  EXPECT_EQ(delegate->window()->frame(), ScreenBounds);
}

TEST_F(LaunchTest, ProviderLivesAsLongAsTheHostDelegate) {
  launch(std::nullopt);
  MainRunLoop::main().runUntilIdle();
  WeakRef<HostDependencyProvider> provider = delegate->hostDelegate()->appDependencyProvider();
  creations.clear();
  starts.clear();
  delegate->setHostFactory(nullptr);
  EXPECT_FALSE(provider.expired());
  delegate->setHostDelegate(nullptr);
  EXPECT_TRUE(provider.expired());
}

struct LaunchOptionsCase {
  const char* description;
  std::optional<LaunchOptions> options;
};

class LaunchOptionsTest : public LaunchTest,
                          public testing::WithParamInterface<LaunchOptionsCase> {};

TEST_P(LaunchOptionsTest, HostGetsConvertedOptionsAndSubscribersGetThemAsReceived) {
  const std::optional<LaunchOptions>& given = GetParam().options;
  launch(given);

  ASSERT_EQ(subscriber->launches.size(), 1u);
  EXPECT_EQ(subscriber->launches[0], given);

  ASSERT_EQ(starts.size(), 1u);
  const std::optional<AnyHashableDictionary>& hostOptions = starts[0].launchOptions;
  ASSERT_EQ(hostOptions.has_value(), given.has_value());
  if (!given) {
    return;
  }
  ASSERT_EQ(hostOptions->size(), given->size());
  for (const auto& [key, value] : *given) {
    const auto found = hostOptions->find(AnyHashable(std::string(key.rawValue)));
    ASSERT_NE(found, hostOptions->end()) << key.rawValue;
    EXPECT_EQ(found->second, value) << key.rawValue;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsTest,
    testing::Values(LaunchOptionsCase{"none", std::nullopt},
                    LaunchOptionsCase{"empty", LaunchOptions{}},
                    LaunchOptionsCase{"entries",
                                      LaunchOptions{{UIApplicationLaunchOptionsURLKey,
                                                     Value(*URL::fromString("quarvel://start"))},
                                                    {UIApplicationLaunchOptionsSourceApplicationKey,
                                                     Value(std::string("org.example"))},
                                                    {UIApplicationLaunchOptionsUserActivityTypeKey,
                                                     Value(std::string("org.example.page"))}}}),
    [](const testing::TestParamInfo<LaunchOptionsCase>& paramInfo) {
      return std::string(paramInfo.param.description);
    });

class LaunchAnswerTest : public LaunchTest, public testing::WithParamInterface<bool> {};

TEST_P(LaunchAnswerTest, AnswersWhatTheSubscribersAnswerWithEverythingStoredAndStarted) {
  subscriber->launchAnswer = GetParam();
  EXPECT_EQ(launch(std::nullopt), GetParam());
  EXPECT_NE(delegate->window(), nullptr);
  EXPECT_NE(delegate->hostDelegate(), nullptr);
  EXPECT_NE(delegate->hostFactory(), nullptr);
  EXPECT_EQ(starts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, LaunchAnswerTest, testing::Bool());

TEST_F(LaunchTest, ASecondLaunchReplacesEverythingAndStartsAgain) {
  launch(std::nullopt);
  const Ref<UIWindow> firstWindow = delegate->window();
  const Ref<HostDelegateBase> firstHostDelegate = delegate->hostDelegate();
  MainRunLoop::main().runUntilIdle();
  launch(std::nullopt);
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_NE(delegate->window(), firstWindow);
  EXPECT_NE(delegate->hostDelegate(), firstHostDelegate);
}

}  // namespace
