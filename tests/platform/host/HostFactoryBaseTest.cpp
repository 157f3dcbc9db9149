/*
 * Tests HostFactory::startApplication. A start shows the window at once. Then, on the main run
 * loop, it asks the delegate's dependency provider, runs the host start hooks, reads the bundle at
 * the delegate's source location, and writes account lines. After a start that succeeds, the
 * JavaScript application takes URLs through LinkingManager. Each test writes a 14-byte
 * main.jsbundle into a temporary folder set as the main bundle, runs the main run loop until idle,
 * and only then checks the lines that AccountRecorder gathered. A start with an unreadable bundle,
 * bad arguments or a throwing delegate gives a single line, and the application then takes no
 * URLs.
 */
#include "platform/host/HostFactoryBase.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/HostFactory.h"
#include "platform/host/HostStartHooks.h"
#include "platform/host/LinkingManager.h"
#include "platform/runtime/DispatchOnce.h"
#include "platform/uikit/MainRunLoop.h"
#include "tests/platform/host/HostTestSupport.h"

namespace {

using host_test::AccountRecorder;
using host_test::fileURL;
using host_test::FixedLocationDelegate;
using host_test::MainBundleDelegate;
using host_test::TemporaryFolder;
using host_test::writeFile;

// startedLine hard-codes "14 bytes", so changing this text means changing that count too.
constexpr std::string_view BundleText = "start('main');";  // 14 bytes

// Adds one "test hook: <module>" line per start; it lands between the provider line and the
// started line.
std::vector<std::string> testHook(std::string_view moduleName) {
  return {"test hook: " + std::string(moduleName)};
}

// Answers registries of distinct sizes, so a count in the wrong place shows,
// and records each question with the thread that asked it.
class RecordingProvider : public HostDependencyProvider {
 public:
  // Each registry answer goes through record, which notes the question and the asking thread
  // before returning the registry.
  const ClassNameList& imageLoaderClassNames() const override {
    return record("imageLoaderClassNames", imageLoaders);
  }
  const ClassNameList& imageDecoderClassNames() const override {
    return record("imageDecoderClassNames", imageDecoders);
  }
  const ClassNameList& requestHandlerClassNames() const override {
    return record("requestHandlerClassNames", requestHandlers);
  }
  const ClassNameList& mainQueueSetupModuleNames() const override {
    return record("mainQueueSetupModuleNames", mainQueueModules);
  }
  const ComponentViewClassMap& componentViewClasses() const override {
    return record("componentViewClasses", componentViews);
  }
  const ModuleProviderMap& providersByModuleName() const override {
    return record("providersByModuleName", moduleProviders);
  }

  // Returns a copy taken under the lock, so the test can read it while other threads may still be
  // asking.
  std::vector<std::pair<std::string, std::thread::id>> questions() const {
    const std::lock_guard lock(mutex);
    return asked;
  }

 private:
  // const like the overrides it serves, which is why mutex and asked are mutable.
  template <class Registry>
  const Registry& record(const char* question, const Registry& answer) const {
    const std::lock_guard lock(mutex);
    asked.emplace_back(question, std::this_thread::get_id());
    return answer;
  }

  // Sizes 2, 0, 4, 5, 3 and 1 are all different, so a count shown under the wrong label in the
  // provider line fails the comparison.
  const ClassNameList imageLoaders{"LoaderA", "LoaderB"};
  const ClassNameList imageDecoders{};
  const ClassNameList requestHandlers{"HandlerA", "HandlerB", "HandlerC", "HandlerD"};
  const ClassNameList mainQueueModules{"ModuleA", "ModuleB", "ModuleC", "ModuleD", "ModuleE"};
  const ComponentViewClassMap componentViews{
      {"Circle", nullptr}, {"Group", nullptr}, {"Path", nullptr}};
  const ModuleProviderMap moduleProviders{{"Camera", nullptr}};

  mutable std::mutex mutex;
  mutable std::vector<std::pair<std::string, std::thread::id>> asked;
};

// The line lists the registries in its own order, not in the order the provider's methods are
// declared.
constexpr std::string_view RecordingProviderLine =
    "host: dependency provider: 3 component views, 1 module provider, 2 image loaders, "
    "0 image decoders, 4 request handlers, 5 main-queue modules";

// A 390×844 window; these numbers come back in the "window: 390x844" account line.
Ref<UIWindow> phoneWindow() {
  return std::make_shared<UIWindow>(CGRect{{0, 0}, {390, 844}});
}

class HostFactoryBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before every test, but the hook list is process-wide, so dispatch_once adds
    // testHook only once and each start gives a single hook line.
    static constinit dispatch_once_t hookAdded;
    dispatch_once(hookAdded, [] { addHostStartHook(testHook); });
    // A start that succeeded in an earlier test would otherwise leave applicationTakesURLs true
    // here.
    platform_seam::resetLinkingManager();
    writeFile(bundleFile(), BundleText);
    // MainBundleDelegate finds main.jsbundle through the main bundle, which now points at the
    // temporary folder.
    platform_seam::setMainBundleFolder(folder.path());
  }

  void TearDown() override {
    // Work still queued by this test runs now, so its lines cannot land in the next test's
    // account.
    MainRunLoop::main().runUntilIdle();
    platform_seam::setMainBundleFolder(std::nullopt);
    platform_seam::resetLinkingManager();
  }

  std::filesystem::path bundleFile() const { return folder.path() / "main.jsbundle"; }

  // The started line names the bundle's file URL, its byte count and the launch option wording,
  // for example "0 launch options".
  std::string startedLine(std::string_view launchOptions) const {
    return "host: started JavaScript application \"main\" from " +
           fileURL(bundleFile()).absoluteString() + " (14 bytes, " + std::string(launchOptions) +
           ")";
  }

  // Whether the process's JavaScript application takes URLs now.
  static bool applicationTakesURLs() {
    UIApplication application;
    // openURL answers true only while a started JavaScript application takes URLs; the probe URL
    // itself needs no handler.
    return LinkingManager::openURL(application, *URL::fromString("quarvel://probe"), {});
  }

  TemporaryFolder folder;
  AccountRecorder account;
};

// Making a factory asks the provider nothing and writes no line; the provider is only asked when a
// start runs.
TEST_F(HostFactoryBaseTest, CreationLeavesTheDependencyProviderAlone) {
  const auto delegate = std::make_shared<MainBundleDelegate>();
  const auto provider = std::make_shared<RecordingProvider>();
  delegate->setAppDependencyProvider(provider);
  const auto factory = std::make_shared<HostFactory>(delegate);
  EXPECT_EQ(factory->delegate(), delegate);
  EXPECT_TRUE(provider->questions().empty());
  EXPECT_TRUE(account.lines().empty());
}

TEST_F(HostFactoryBaseTest, StartShowsTheWindowAndReportsFromTheMainRunLoopInOrder) {
  // The application's order: the provider is set after the factory is made.
  const auto delegate = std::make_shared<MainBundleDelegate>();
  // The factory is made before the provider is set, so a start that used the provider seen at
  // creation would find none.
  const auto factory = std::make_shared<HostFactory>(delegate);
  const auto provider = std::make_shared<RecordingProvider>();
  delegate->setAppDependencyProvider(provider);
  const Ref<UIWindow> window = phoneWindow();

  // The window is made key, visible and given its content before startApplication returns.
  factory->startApplication("main", window, AnyHashableDictionary{});

  EXPECT_EQ(window->rootContent(), "JavaScript application \"main\"");
  EXPECT_FALSE(window->isHidden());
  EXPECT_TRUE(window->isKeyWindow());
  // The host asks nothing before its caller has returned to the run loop.
  EXPECT_TRUE(provider->questions().empty());
  // Only now do the provider questions, the hook and the bundle read run.
  MainRunLoop::main().runUntilIdle();

  // The window line comes first, then the provider line, the hook line and the started line, in
  // that order.
  EXPECT_EQ(
      account.lines(),
      (std::vector<std::string>{
          "window: 390x844, key and visible, showing JavaScript application \"main\"",
          std::string(RecordingProviderLine), "test hook: main", startedLine("0 launch options")}));
  const auto questions = provider->questions();
  std::vector<std::string> asked;
  for (const auto& [question, thread] : questions) {
    asked.push_back(question);
    EXPECT_EQ(thread, std::this_thread::get_id()) << question << " was asked off the main thread";
  }
  // The order in which the six registries are asked is not fixed, so they are compared sorted;
  // each must be asked on the test's own thread.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"componentViewClasses", "imageDecoderClassNames",
                                             "imageLoaderClassNames", "mainQueueSetupModuleNames",
                                             "providersByModuleName", "requestHandlerClassNames"}));
  EXPECT_TRUE(applicationTakesURLs());
}

// nullopt and an empty dictionary give different words, and exactly one option takes the singular
// "option".
TEST_F(HostFactoryBaseTest, StartedLineCountsTheLaunchOptions) {
  const auto option = [](const char* key) {
    return std::pair{AnyHashable(key), Value(std::string("value"))};
  };
  const struct {
    std::optional<AnyHashableDictionary> launchOptions;
    const char* expected;
  } cases[] = {
      {std::nullopt, "no launch options"},
      {AnyHashableDictionary{}, "0 launch options"},
      {AnyHashableDictionary{option("UIApplicationLaunchOptionsURLKey")}, "1 launch option"},
      {AnyHashableDictionary{option("UIApplicationLaunchOptionsURLKey"),
                             option("UIApplicationLaunchOptionsSourceApplicationKey")},
       "2 launch options"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    HostFactory factory(std::make_shared<MainBundleDelegate>());
    factory.startApplication("main", phoneWindow(), c.launchOptions);
    MainRunLoop::main().runUntilIdle();
    // Only the last line is compared, because the recorder keeps the lines of earlier cases.
    EXPECT_EQ(account.lines().back(), startedLine(c.expected));
  }
}

// Without a provider the host writes a line saying so and still starts.
TEST_F(HostFactoryBaseTest, WithoutADependencyProviderTheHostSaysSoAndStarts) {
  HostFactory factory(std::make_shared<MainBundleDelegate>());
  factory.startApplication("main", phoneWindow(), std::nullopt);
  MainRunLoop::main().runUntilIdle();
  EXPECT_EQ(account.linesStartingWith({"host:"}),
            (std::vector<std::string>{
                "host: no dependency provider: no native component views or modules",
                startedLine("no launch options")}));
}

// Through the main bundle, a missing file and a directory both give "no bundle location", because
// the lookup finds only regular files. A delegate that names the file directly makes the read
// itself fail, and the reason comes from that read.
TEST_F(HostFactoryBaseTest, BundleThatCannotBeReadStartsNothing) {
  const std::filesystem::path bundle = bundleFile();
  const std::string prefix = "host: no bundle to start \"main\": ";
  const struct {
    const char* name;
    void (*prepare)(const std::filesystem::path& bundle);
    // useMainBundle picks between MainBundleDelegate and a FixedLocationDelegate for the bundle
    // path.
    bool useMainBundle;  // else the delegate names the bundle file whatever lies there
    std::string expected;
  } cases[] = {
      {"no resource in the main bundle", [](const auto& file) { std::filesystem::remove(file); },
       true, prefix + "no bundle location"},
      {"a directory in the main bundle",
       [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       },
       true, prefix + "no bundle location"},
      {"a missing file", [](const auto& file) { std::filesystem::remove(file); }, false,
       prefix + "cannot read " + bundle.string() + ": No such file or directory"},
      {"a directory",
       [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       },
       false, prefix + "cannot read " + bundle.string() + ": Is a directory"},
      {"a dangling symbolic link",
       [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_symlink(file.parent_path() / "gone.jsbundle", file);
       },
       false, prefix + "cannot read " + bundle.string() + ": No such file or directory"},
      {"a FIFO without a writer",
       [](const auto& file) {
         std::filesystem::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       },
       false, prefix + "cannot read " + bundle.string() + ": Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all because an earlier case may have left a directory or FIFO at the path.
    std::filesystem::remove_all(bundle);
    writeFile(bundle, BundleText);
    c.prepare(bundle);
    Ref<HostDelegateBase> delegate;
    if (c.useMainBundle) {
      delegate = std::make_shared<MainBundleDelegate>();
    } else {
      delegate = std::make_shared<FixedLocationDelegate>(fileURL(bundle));
    }
    delegate->setAppDependencyProvider(std::make_shared<RecordingProvider>());
    HostFactory factory(delegate);
    factory.startApplication("main", phoneWindow(), std::nullopt);
    MainRunLoop::main().runUntilIdle();

    EXPECT_EQ(account.lines().back(), c.expected);
    // A failed start asks the provider nothing: neither a dependency line nor a started line
    // appears.
    EXPECT_TRUE(account.linesStartingWith({"host: started", "host: dependency"}).empty());
    EXPECT_FALSE(applicationTakesURLs());
  }
}

// The size shown is the file's size from the file system. 1 << 30 is 1,073,741,824, and
// resize_file grows the file sparsely, so the case costs no disk space.
TEST_F(HostFactoryBaseTest, StartedLineGivesTheBundlesTrueSize) {
  const struct {
    std::uintmax_t size;
    const char* expected;
  } cases[] = {
      {0, "0 bytes"},  // nothing to map, still a bundle
      {1, "1 byte"},
      {std::uintmax_t{1} << 30, "1073741824 bytes"},  // sparse: its size costs nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::filesystem::resize_file(bundleFile(), c.size);
    HostFactory factory(std::make_shared<MainBundleDelegate>());
    factory.startApplication("main", phoneWindow(), std::nullopt);
    MainRunLoop::main().runUntilIdle();
    EXPECT_EQ(account.lines().back(), "host: started JavaScript application \"main\" from " +
                                          fileURL(bundleFile()).absoluteString() + " (" +
                                          c.expected + ", no launch options)");
  }
}

// Lines of /proc/self/maps that map `file`.
std::vector<std::string> mappingsOf(const std::filesystem::path& file) {
  // Lines of /proc/self/maps end with the resolved path, so the file is made canonical first; the
  // temporary folder may lie behind a symbolic link.
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with(" " + std::filesystem::canonical(file).string())) {
      found.push_back(line);
    }
  }
  return found;
}

// The host maps the bundle to read it; a mapping left behind would pin the
// file's pages for the rest of the process, once for every start.
TEST_F(HostFactoryBaseTest, BundleIsUnmappedOnceTheStartIsAccountedFor) {
  // Two starts with one factory show that no mapping is left behind after either start is
  // accounted for.
  HostFactory factory(std::make_shared<MainBundleDelegate>());
  for (int start = 0; start < 2; ++start) {
    factory.startApplication("main", phoneWindow(), std::nullopt);
    MainRunLoop::main().runUntilIdle();
    EXPECT_EQ(account.lines().back(), startedLine("no launch options"));
    EXPECT_EQ(mappingsOf(bundleFile()), std::vector<std::string>{});
  }
}

TEST_F(HostFactoryBaseTest, MainBundleWithoutAFolderIsGivenAsTheReason) {
  // With no main bundle folder and process info pointed at a missing folder, mainBundle has no
  // folder. Its reason then appears in parentheses after "no bundle location".
  const std::filesystem::path missing = folder.path() / "no-process-info";
  platform_seam::setMainBundleFolder(std::nullopt);
  platform_seam::setProcessInfoFolder(missing.string());
  HostFactory factory(std::make_shared<MainBundleDelegate>());
  factory.startApplication("main", phoneWindow(), std::nullopt);
  MainRunLoop::main().runUntilIdle();
  // Restored before the checks, so a failing EXPECT cannot leave the override in place for later
  // tests.
  platform_seam::setProcessInfoFolder(std::nullopt);

  EXPECT_EQ(account.lines().back(),
            "host: no bundle to start \"main\": no bundle location (no main bundle: cannot find "
            "the executable's folder: cannot open " +
                missing.string() + ": No such file or directory)");
  EXPECT_FALSE(applicationTakesURLs());
}

// A location that is a URL but not a file URL is refused when the bundle is read, before anything
// is opened.
TEST_F(HostFactoryBaseTest, LocationThatIsNoFileIsRefused) {
  HostFactory factory(std::make_shared<FixedLocationDelegate>(
      URL::fromString("https://example.org/main.jsbundle")));
  factory.startApplication("main", phoneWindow(), std::nullopt);
  MainRunLoop::main().runUntilIdle();
  EXPECT_EQ(account.lines().back(),
            "host: no bundle to start \"main\": cannot read https://example.org/main.jsbundle: "
            "not a file URL");
}

// The host asks sourceLocation, with a bridge of its own that carries no
// location, and reads what that answers.
class SourceDelegate : public HostDelegateBase {
 public:
  // bundleLocation answers nullopt, so a started line can only come from what this sourceLocation
  // returns.
  explicit SourceDelegate(URL answer) : source(std::move(answer)) {}

  std::optional<URL> bundleLocation() override { return std::nullopt; }
  // Records, under the lock, whether the host passed a bridge carrying no location and on which
  // thread it asked.
  std::optional<URL> sourceLocation(const HostBridge* bridge) override {
    const std::lock_guard lock(mutex);
    bridgeHadNoLocation = bridge != nullptr && !bridge->bundleLocation();
    askedOnThread = std::this_thread::get_id();
    return source;
  }

  std::mutex mutex;
  bool bridgeHadNoLocation = false;
  std::thread::id askedOnThread;

 private:
  const URL source;
};

// The test reads the recorded values under the delegate's lock and expects the host's own bridge
// and the test's thread.
TEST_F(HostFactoryBaseTest, BundleIsReadFromTheSourceLocation) {
  const std::filesystem::path other = folder.path() / "other.jsbundle";
  writeFile(other, "x");
  const auto delegate = std::make_shared<SourceDelegate>(fileURL(other));
  HostFactory factory(delegate);
  factory.startApplication("main", phoneWindow(), std::nullopt);
  MainRunLoop::main().runUntilIdle();

  EXPECT_EQ(account.lines().back(), "host: started JavaScript application \"main\" from " +
                                        fileURL(other).absoluteString() +
                                        " (1 byte, no launch options)");
  const std::lock_guard lock(delegate->mutex);
  EXPECT_TRUE(delegate->bridgeHadNoLocation);
  EXPECT_EQ(delegate->askedOnThread, std::this_thread::get_id());
}

// Each bad argument gives a "cannot start" line; the window stays hidden with no content, and no
// application takes URLs.
TEST_F(HostFactoryBaseTest, BadArgumentsAreRefusedWithALine) {
  const struct {
    const char* name;
    std::string_view moduleName;
    bool withDelegate;
    bool withWindow;
    const char* expected;
  } cases[] = {
      {"no window", "main", true, false, "host: cannot start \"main\": no window"},
      {"no delegate", "main", false, true,
       "host: cannot start \"main\": the factory has no delegate"},
      {"no module name", "", true, true, "host: cannot start \"\": no module name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A factory made with a null delegate reports this only when a start runs.
    HostFactory factory(c.withDelegate ? std::make_shared<MainBundleDelegate>() : nullptr);
    const Ref<UIWindow> window = c.withWindow ? phoneWindow() : nullptr;
    factory.startApplication(c.moduleName, window, std::nullopt);
    MainRunLoop::main().runUntilIdle();

    EXPECT_EQ(account.lines().back(), c.expected);
    if (window) {
      EXPECT_TRUE(window->isHidden());
      EXPECT_TRUE(window->rootContent().empty());
    }
    EXPECT_FALSE(applicationTakesURLs());
  }
}

// Its sourceLocation throws `thrown`.
template <class Thrown>
class ThrowingDelegate : public HostDelegateBase {
 public:
  explicit ThrowingDelegate(Thrown what) : thrown(std::move(what)) {}
  // Each call throws a copy of the stored value, so the same delegate throws the same thing every
  // time.
  std::optional<URL> sourceLocation(const HostBridge*) override { throw thrown; }

 private:
  const Thrown thrown;
};

// A std::exception contributes its what() text; any other thrown value gives "an unknown failure".
// Either way, nothing is started.
TEST_F(HostFactoryBaseTest, StartThatThrowsIsAFailureWithALine) {
  const struct {
    const char* name;
    Ref<HostDelegateBase> delegate;
    const char* expected;
  } cases[] = {
      {"a standard exception",
       std::make_shared<ThrowingDelegate<std::runtime_error>>(std::runtime_error("disk gone")),
       "host: cannot start \"main\": disk gone"},
      {"anything else", std::make_shared<ThrowingDelegate<int>>(7),
       "host: cannot start \"main\": an unknown failure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per case, so applicationTakesURLs reflects this case's start alone.
    platform_seam::resetLinkingManager();
    HostFactory factory(c.delegate);
    factory.startApplication("main", phoneWindow(), std::nullopt);
    MainRunLoop::main().runUntilIdle();

    EXPECT_EQ(account.lines().back(), c.expected);
    EXPECT_TRUE(account.linesStartingWith({"host: started", "host: dependency"}).empty());
    EXPECT_FALSE(applicationTakesURLs());
  }
}

// Both starts are queued before the run loop runs, and their started lines appear in the order of
// the calls.
TEST_F(HostFactoryBaseTest, StartingAgainReportsBothStartsInOrder) {
  HostFactory factory(std::make_shared<MainBundleDelegate>());
  factory.startApplication("main", phoneWindow(), std::nullopt);
  factory.startApplication("main", phoneWindow(), AnyHashableDictionary{});
  MainRunLoop::main().runUntilIdle();
  EXPECT_EQ(account.linesStartingWith({"host: started"}),
            (std::vector<std::string>{startedLine("no launch options"),
                                      startedLine("0 launch options")}));
}

// The factory and the test's strong delegate are gone before the run loop runs, yet the start
// still runs and reports. Afterwards nothing keeps the delegate alive.
TEST_F(HostFactoryBaseTest, ReportsArriveAfterTheFactoryIsGone) {
  WeakRef<HostDelegateBase> delegate;
  {
    const auto strongDelegate = std::make_shared<MainBundleDelegate>();
    delegate = strongDelegate;
    HostFactory factory(strongDelegate);
    factory.startApplication("main", phoneWindow(), std::nullopt);
  }
  MainRunLoop::main().runUntilIdle();
  EXPECT_EQ(account.lines().back(), startedLine("no launch options"));
  // The start let go of the delegate once it had run.
  EXPECT_TRUE(delegate.expired());
}

// The observers are called during the constructor and the startApplication call themselves, since
// they are removed before the run loop runs. The provider is set between the two calls, so it is
// missing at creation and present at start.
TEST_F(HostFactoryBaseTest, ObserversSeeEachCreationAndStartAsCalled) {
  std::vector<platform_seam::FactoryCreation> creations;
  std::vector<platform_seam::StartApplicationCall> starts;
  platform_seam::setFactoryCreationObserver(
      [&creations](const platform_seam::FactoryCreation& made) { creations.push_back(made); });
  platform_seam::setStartApplicationObserver(
      [&starts](const platform_seam::StartApplicationCall& call) { starts.push_back(call); });

  const auto delegate = std::make_shared<MainBundleDelegate>();
  HostFactory factory(delegate);
  const auto provider = std::make_shared<RecordingProvider>();
  delegate->setAppDependencyProvider(provider);
  const Ref<UIWindow> window = phoneWindow();
  factory.startApplication("main", window, AnyHashableDictionary{});
  platform_seam::setFactoryCreationObserver({});
  platform_seam::setStartApplicationObserver({});
  MainRunLoop::main().runUntilIdle();

  ASSERT_EQ(creations.size(), 1u);
  EXPECT_EQ(creations[0].factory, &factory);
  EXPECT_EQ(creations[0].delegate, delegate);
  EXPECT_EQ(creations[0].dependencyProviderAtCreation, nullptr);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].factory, &factory);
  EXPECT_EQ(starts[0].moduleName, "main");
  EXPECT_EQ(starts[0].window, window);
  EXPECT_EQ(starts[0].launchOptions, AnyHashableDictionary{});
  EXPECT_EQ(starts[0].dependencyProviderAtStart, provider);
}

// HostFactory is registered as a subclass of HostFactoryBase, but makeInstance gives nullptr for
// it, unlike for HostDelegateBase.
TEST_F(HostFactoryBaseTest, FactoryClassesAreFoundByNameButNeedADelegate) {
  EXPECT_EQ(NSClassFromString("HostFactoryBase"), classOf<HostFactoryBase>());
  EXPECT_EQ(NSClassFromString("HostFactory"), classOf<HostFactory>());
  EXPECT_EQ(classOf<HostFactory>()->superclass, classOf<HostFactoryBase>());
  EXPECT_EQ(makeInstance(classOf<HostFactory>()), nullptr);
}

}  // namespace
