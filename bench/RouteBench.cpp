// Routing one opened URL and one continued browsing activity through the
// application delegate, beside the account lines a route writes: the two
// lines of a delivered URL ("links: noted URL", "linking: URL delivered to
// "main""), composed and handed to the account. That is what the route has
// to say; routing above it is the price of the decision itself.
//
// The routes run through the real receivers of the process: the subscribers
// the module system registered at image load and the linking manager, after
// one real launch (made before the benchmarks run, with the app's own sample
// bundle) has started "main", so every URL is delivered, not kept or refused.
// The account is silenced (echo off) but still composes and passes on every
// line.
//
// One binary, one run: route_bench.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserActivity.h"
#include "platform/foundation/URL.h"
#include "platform/uikit/Account.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "shell/AppDelegate.h"

namespace {

using quarvel::AppDelegate;

constexpr std::string_view OpenedURL = "https://quarvel.example/items/42";
constexpr std::string_view UniversalLink = "https://quarvel.example/universal/7";

[[noreturn]] void stop(const char* why) {
  std::fprintf(stderr, "route_bench: %s\n", why);
  std::exit(1);
}

// The application after its launch: "main" runs, the account is silent.
class LaunchedApplication {
 public:
  LaunchedApplication() {
    platform_seam::setAccountObserver([](std::string_view) {}, false);
    platform_seam::setMainBundleFolder(QUARVEL_APP_BUNDLE_DIR);
    delegate = std::dynamic_pointer_cast<AppDelegate>(
        makeInstance(NSClassFromString("Quarvel.AppDelegate")));
    if (!delegate) {
      stop("the application delegate cannot be made");
    }
    delegate->applicationDidFinishLaunchingWithOptions(*application, std::nullopt);
    MainRunLoop::main().runUntilIdle();
  }
  LaunchedApplication(const LaunchedApplication&) = delete;
  LaunchedApplication& operator=(const LaunchedApplication&) = delete;

  // Releases the factory and lets the run loop settle.
  ~LaunchedApplication() {
    delegate.reset();
    MainRunLoop::main().runUntilIdle();
    platform_seam::setMainBundleFolder(std::nullopt);
    platform_seam::setAccountObserver({});
  }

  // The platform's view of the delegate: every callback is a virtual call.
  UIApplicationDelegate& platformDelegate() { return *delegate; }
  UIApplication& app() { return *application; }

 private:
  Ref<UIApplication> application = std::make_shared<UIApplication>();
  Ref<AppDelegate> delegate;
};

void routeOpenedURL(benchmark::State& state, LaunchedApplication& launched) {
  UIApplicationDelegate& delegate = launched.platformDelegate();
  const URL url = *URL::fromString(OpenedURL);
  const OpenURLOptions options;
  if (!delegate.applicationOpenURLOptions(launched.app(), url, options)) {
    stop("the opened URL was not delivered: \"main\" is not running");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(delegate.applicationOpenURLOptions(launched.app(), url, options));
  }
}

void routeUniversalLink(benchmark::State& state, LaunchedApplication& launched) {
  UIApplicationDelegate& delegate = launched.platformDelegate();
  const auto activity = std::make_shared<NSUserActivity>(std::string(NSUserActivityTypeBrowsingWeb),
                                                         URL::fromString(UniversalLink));
  const RestorationHandler handler =
      makeBlock<void(std::optional<RestoringObjects>)>([](std::optional<RestoringObjects>) {});
  if (!delegate.applicationContinueUserActivityRestorationHandler(launched.app(), activity,
                                                                  handler)) {
    stop("the universal link was not delivered: \"main\" is not running");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(delegate.applicationContinueUserActivityRestorationHandler(
        launched.app(), activity, handler));
  }
}

// ---------------------------------------------------------------------------
// Floor: the account lines a routed URL writes, and nothing else.

void floorAccountLines(benchmark::State& state) {
  platform_seam::setAccountObserver([](std::string_view) {}, false);
  const URL url = *URL::fromString(OpenedURL);
  for (auto _ : state) {
    accountLine("links: noted " + url.absoluteString());
    accountLine("linking: " + url.absoluteString() + " delivered to \"main\"");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  LaunchedApplication launched;
  benchmark::RegisterBenchmark(
      "Route_OpenedURL_ThroughAppDelegate",
      [&launched](benchmark::State& state) { routeOpenedURL(state, launched); });
  benchmark::RegisterBenchmark(
      "Route_UniversalLink_ThroughAppDelegate",
      [&launched](benchmark::State& state) { routeUniversalLink(state, launched); });
  benchmark::RegisterBenchmark("Floor_SameAccountLines", floorAccountLines);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
