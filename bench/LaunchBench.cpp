// A whole launch in the process, with and without the host's work.
//
// Each iteration is one launch as the platform runs it: a new application
// delegate, its launch callback (host delegate, factory, dependency provider,
// full-screen window, start of "main"), the main run loop driven until idle
// (the host's start: it reads the bundle, asks the dependency provider, loads
// the native modules and reports), then the delegate released. Nothing of one
// launch is left for the next.
//
// The same launch without the host's work: the main bundle is an empty
// folder, so the host finds no bundle and stops at once, reading nothing,
// asking no provider and loading no modules. The difference between the two
// is what the host's start costs; the rest is the launch callback itself.
//
// One binary, one run: launch_bench.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/Account.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "shell/AppDelegate.h"

namespace {

using quarvel::AppDelegate;

// Launches the application over and over, with the main bundle in `folder`.
void launchRepeatedly(benchmark::State& state, const char* folder) {
  platform_seam::setAccountObserver([](std::string_view) {}, false);
  platform_seam::setMainBundleFolder(folder);
  const Class delegateClass = NSClassFromString("Quarvel.AppDelegate");
  const Ref<UIApplication> application = std::make_shared<UIApplication>();
  bool answered = true;
  for (auto _ : state) {
    Ref<AppDelegate> delegate = std::dynamic_pointer_cast<AppDelegate>(makeInstance(delegateClass));
    answered =
        delegate->applicationDidFinishLaunchingWithOptions(*application, std::nullopt) && answered;
    MainRunLoop::main().runUntilIdle();
    delegate.reset();
  }
  platform_seam::setMainBundleFolder(std::nullopt);
  platform_seam::setAccountObserver({});
  if (!answered) {
    state.SkipWithError("a launch answered no");
  }
}

void wholeLaunch(benchmark::State& state) {
  launchRepeatedly(state, QUARVEL_APP_BUNDLE_DIR);
}
BENCHMARK(wholeLaunch)->Name("Launch_WholeLaunchInProcess")->UseRealTime();

// A folder that holds nothing, removed when it goes.
class EmptyFolder {
 public:
  EmptyFolder() {
    if (::mkdtemp(path.data()) == nullptr) {
      std::perror("launch_bench: cannot make an empty folder");
      std::exit(1);
    }
  }
  EmptyFolder(const EmptyFolder&) = delete;
  EmptyFolder& operator=(const EmptyFolder&) = delete;
  ~EmptyFolder() { ::rmdir(path.c_str()); }

  const char* get() const { return path.c_str(); }

 private:
  std::string path = "/tmp/launch-bench-XXXXXX";
};

void launchWithoutTheHostsWork(benchmark::State& state) {
  const EmptyFolder folder;
  launchRepeatedly(state, folder.get());
}
BENCHMARK(launchWithoutTheHostsWork)->Name("Launch_WithoutTheHostsWork")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
