/*
 * Tests AppDelegate, made by its runtime name, through its window, host delegate and host factory
 * properties and the launch it runs when the application finishes launching. A property write must
 * store the new object before the old one is released. A helper checks this with an object that
 * reads the property from its own destructor. LaunchTest sets a screen size, a bundle folder with
 * main.jsbundle, one recording subscriber and a tracing delegate subclass. It hooks the platform
 * seams for factory creation and application start, so every launch step lands in one calls list.
 * Each step is tagged with the properties already stored, and tests then check order, arguments
 * and lifetimes.
 */
#include "shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// Makes the delegate as the platform would, from its runtime name. The cast gives null if that
// name yields some other class.
Ref<AppDelegate> makeDelegateByName() {
  return std::dynamic_pointer_cast<AppDelegate>(
      makeInstance(NSClassFromString("Quarvel.AppDelegate")));
}

// An object that runs `onDestroy` while it is being destroyed.
template <class Base>
class DestroyProbe : public Base {
 public:
  using Base::Base;
  // The hook runs inside the destructor, so it sees the delegate's state at the exact moment of
  // release.
  ~DestroyProbe() override {
    if (onDestroy) onDestroy();
  }
  std::function<void()> onDestroy;
};

// Writes a property that holds the only reference to its object: first with
// that same object, which must stay; then with a new one. The old object must
// see the new one in the property while it is released, since a write stores
// before it releases (anything the old object's release sets off finds the
// property already holding its replacement, never empty).
template <class T, class... MakeArguments>
void expectStoreBeforeRelease(const char* property, AppDelegate& delegate,
                              Ref<T> (AppDelegate::*read)() const,
                              void (AppDelegate::*write)(Ref<T>), MakeArguments... makeArguments) {
  SCOPED_TRACE(property);
  bool released = false;
  Ref<T> readWhileReleased;
  {
    // When the block ends, the property holds the only reference to this object.
    auto old = std::make_shared<DestroyProbe<T>>(makeArguments...);
    old->onDestroy = [&] {
      released = true;
      readWhileReleased = (delegate.*read)();
    };
    (delegate.*write)(std::move(old));
  }
  // The read answers a copy, and that copy is what gets written back. Writing the same object must
  // neither release it nor change what the property holds.
  const T* const oldObject = (delegate.*read)().get();
  (delegate.*write)((delegate.*read)());
  EXPECT_FALSE(released);
  EXPECT_EQ((delegate.*read)().get(), oldObject);

  // This replacement keeps a reference here too, so the old object is the only one the write can
  // release.
  const auto replacement = std::make_shared<T>(makeArguments...);
  (delegate.*write)(replacement);
  EXPECT_TRUE(released);
  // readWhileReleased was filled from inside the old object's destructor. If it equals the
  // replacement, the store happened before the release.
  EXPECT_EQ(readWhileReleased, replacement);
  EXPECT_EQ((delegate.*read)(), replacement);
}

// A subclass of the application's delegate, as the platform would make one by
// name, that overrides the window property to note each read and write and,
// when told, to answer a window of its own: the launch must go through the
// property, not around it.
class TracingAppDelegate : public AppDelegate {
 public:
  static const ClassInfo classInfo;

  std::function<void(const std::string&)> trace;
  Ref<UIWindow> answeredWindow;  // when set, read in place of the stored one

  // Every read the launch makes shows up in the trace. Setting answeredWindow reveals which window
  // the launch actually took from the property.
  Ref<UIWindow> window() const override {
    if (trace) trace("delegate.window");
    return answeredWindow ? answeredWindow : AppDelegate::window();
  }
  void setWindow(Ref<UIWindow> window) override {
    if (trace) trace("delegate.setWindow");
    AppDelegate::setWindow(std::move(window));
  }
};

REGISTER_CLASS(TracingAppDelegate, "QuarvelTests.TracingAppDelegate", quarvel::AppDelegate);

// Everything a launch shows the platform, recorded in call order.
class LaunchTest : public testing::Test {
 protected:
  // subscriber is declared before subscribers, so it already exists when the subscriber scope is
  // built from it here.
  LaunchTest() : subscribers({subscriber}) {
    folder.addFile("main.jsbundle");
    platform_seam::setMainScreenBounds(ScreenBounds);
    platform_seam::setAccountObserver([](std::string_view) {});
    // Appends each call with the properties stored at that moment, e.g. "delegate.setWindow
    // [hostDelegate hostFactory]".
    const auto note = [this](const std::string& call) { calls.push_back(call + stored()); };
    subscriber->trace = note;
    delegate->trace = note;
    platform_seam::setFactoryCreationObserver([this](const platform_seam::FactoryCreation& made) {
      calls.push_back("host.createFactory" + stored());
      creations.push_back(made);
    });
    platform_seam::setStartApplicationObserver(
        [this](const platform_seam::StartApplicationCall& call) {
          calls.push_back("host.startApplication" + stored());
          starts.push_back(call);
        });
  }

  ~LaunchTest() override {
    // Work the launch queued on the main loop finishes first, while the observers and fixture
    // members still exist. Only then are the seams unhooked and the screen bounds restored.
    MainRunLoop::main().runUntilIdle();
    platform_seam::setFactoryCreationObserver({});
    platform_seam::setStartApplicationObserver({});
    platform_seam::setAccountObserver({});
    platform_seam::setMainScreenBounds(screenBoundsBefore);
  }

  bool launch(const std::optional<LaunchOptions>& options) {
    return delegate->applicationDidFinishLaunchingWithOptions(*application, options);
  }

  // Which of the delegate's properties hold an object at the moment of a
  // call: " [hostDelegate hostFactory window]" when all do. The window is read
  // past the tracing override, so that looking does not add a call.
  std::string stored() const {
    // With only the factory stored, held is " hostFactory" and the result is " [hostFactory]".
    // substr(1) drops the leading space.
    std::string held;
    if (delegate->hostDelegate()) held += " hostDelegate";
    if (delegate->hostFactory()) held += " hostFactory";
    if (delegate->AppDelegate::window()) held += " window";
    return held.empty() ? " []" : " [" + held.substr(1) + "]";
  }

  static constexpr CGRect ScreenBounds{{0, 0}, {320, 568}};

  // Members are set up before the constructor body changes the screen, so this records the bounds
  // as they were.
  const CGRect screenBoundsBefore = UIScreen::mainScreen()->bounds();
  BundleFolder folder;
  Ref<RecordingSubscriber> subscriber = std::make_shared<RecordingSubscriber>();
  platform_seam::ScopedSubscribers subscribers;
  Ref<UIApplication> application = std::make_shared<UIApplication>();
  // Made by runtime name, so the launch runs on a subclass built the way the platform builds
  // delegates.
  Ref<TracingAppDelegate> delegate = std::dynamic_pointer_cast<TracingAppDelegate>(
      makeInstance(NSClassFromString("QuarvelTests.TracingAppDelegate")));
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

TEST(AppDelegateTest, WritingAPropertyStoresTheNewObjectBeforeReleasingTheOld) {
  const Ref<AppDelegate> delegate = makeDelegateByName();
  expectStoreBeforeRelease<UIWindow>("window", *delegate, &AppDelegate::window,
                                     &AppDelegate::setWindow, CGRect{});
  expectStoreBeforeRelease<HostDelegateBase>("hostDelegate", *delegate, &AppDelegate::hostDelegate,
                                             &AppDelegate::setHostDelegate);
  expectStoreBeforeRelease<HostFactoryBase>("hostFactory", *delegate, &AppDelegate::hostFactory,
                                            &AppDelegate::setHostFactory, nullptr);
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

// The factory is made before any property is written; the host delegate and
// the factory are stored before the window; the window is written once and
// read back once through the property, and the window started in is the one
// that read answered.
TEST_F(LaunchTest, RunsItsStepsInOrder) {
  // This window differs from the one the launch builds and stores. If the start uses this one, the
  // launch took its window from the property read.
  const auto answered = std::make_shared<UIWindow>(ScreenBounds);
  delegate->answeredWindow = answered;
  launch(std::nullopt);
  // Each line names a call and the properties stored when it happened. For example, setWindow
  // finds the host delegate and the factory stored but no window yet.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "host.createFactory []",
                       "delegate.setWindow [hostDelegate hostFactory]",
                       "delegate.window [hostDelegate hostFactory window]",
                       "host.startApplication [hostDelegate hostFactory window]",
                       "subscribers.didFinishLaunching [hostDelegate hostFactory window]",
                   }));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].window, answered);
}

TEST_F(LaunchTest, FactoryIsMadeBeforeTheProviderIsSetAndStartedAfter) {
  launch(std::nullopt);
  ASSERT_EQ(creations.size(), 1u);
  ASSERT_EQ(starts.size(), 1u);
  // The factory was created with the delegate's stored host delegate, at a moment when that host
  // delegate had no dependency provider.
  EXPECT_EQ(creations[0].delegate, delegate->hostDelegate());
  EXPECT_EQ(creations[0].dependencyProviderAtCreation, nullptr);
  EXPECT_EQ(creations[0].factory, delegate->hostFactory().get());
  // By the time of the start, the host delegate's provider is set and is an AppDependencyProvider.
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
  // Queued launch work finishes first, so nothing pending still holds the provider.
  MainRunLoop::main().runUntilIdle();
  WeakRef<HostDependencyProvider> provider = delegate->hostDelegate()->appDependencyProvider();
  // Clearing the records drops any references they keep, so only the delegate's properties decide
  // how long the provider lives.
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
  // The subscriber must get the options exactly as given. The host gets them converted to a
  // dictionary keyed by each key's raw string.
  const std::optional<LaunchOptions>& given = GetParam().options;
  launch(given);

  ASSERT_EQ(subscriber->launches.size(), 1u);
  EXPECT_EQ(subscriber->launches[0], given);

  ASSERT_EQ(starts.size(), 1u);
  const std::optional<AnyHashableDictionary>& hostOptions = starts[0].launchOptions;
  // Absent options must stay absent for the host, not turn into an empty dictionary.
  ASSERT_EQ(hostOptions.has_value(), given.has_value());
  if (!given) {
    return;
  }
  ASSERT_EQ(hostOptions->size(), given->size());
  // The sizes already match, so finding every given key with an equal value shows the converted
  // dictionary holds nothing extra.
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
  // Only the return value follows the subscriber's answer. Either way the launch stores all three
  // properties and starts once.
  EXPECT_EQ(launch(std::nullopt), GetParam());
  EXPECT_NE(delegate->window(), nullptr);
  EXPECT_NE(delegate->hostDelegate(), nullptr);
  EXPECT_NE(delegate->hostFactory(), nullptr);
  EXPECT_EQ(starts.size(), 1u);
}

// Runs once with the subscriber answering false and once with it answering true.
INSTANTIATE_TEST_SUITE_P(Answers, LaunchAnswerTest, testing::Bool());

TEST_F(LaunchTest, ASecondLaunchReplacesEverythingAndStartsAgain) {
  launch(std::nullopt);
  const Ref<UIWindow> firstWindow = delegate->window();
  const Ref<HostDelegateBase> firstHostDelegate = delegate->hostDelegate();
  // Lets the first launch's queued work finish before launching again.
  MainRunLoop::main().runUntilIdle();
  launch(std::nullopt);
  EXPECT_EQ(starts.size(), 2u);
  // The second launch builds a new window and host delegate rather than reusing the first ones.
  EXPECT_NE(delegate->window(), firstWindow);
  EXPECT_NE(delegate->hostDelegate(), firstHostDelegate);
}

}  // namespace
