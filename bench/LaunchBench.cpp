// A whole launch in the process, beside the floor of making as many plain
// objects as it makes.
//
// Each iteration is one launch as the platform runs it: a new application
// delegate, its launch callback (host delegate, factory, dependency provider,
// full-screen window, start of "main", which spawns the host's thread), the
// main run loop driven until idle (the host has read the bundle and reported),
// then the delegate released, which releases the factory and so joins the
// host's thread. Nothing of one launch is left for the next.
//
// The floor makes the same number of objects with make_shared (the delegate,
// host delegate, factory, provider, window and the host's bridge: six) and
// releases them: what the launch would cost if it only had to exist.
//
// One binary, one run: launch_bench.

#include <benchmark/benchmark.h>

#include <array>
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

// The objects a launch makes.
constexpr std::size_t ObjectsPerLaunch = 6;

void wholeLaunch(benchmark::State& state) {
  platform_seam::setAccountObserver([](std::string_view) {}, false);
  platform_seam::setMainBundleFolder(QUARVEL_APP_BUNDLE_DIR);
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
BENCHMARK(wholeLaunch)->Name("Launch_WholeLaunchInProcess")->UseRealTime();

// ---------------------------------------------------------------------------
// Floor: as many plain counted objects as a launch makes.

class PlainObject {
 public:
  virtual ~PlainObject() = default;
};

void floorPlainObjects(benchmark::State& state) {
  for (auto _ : state) {
    std::array<Ref<PlainObject>, ObjectsPerLaunch> objects;
    for (Ref<PlainObject>& object : objects) {
      object = std::make_shared<PlainObject>();
    }
    benchmark::DoNotOptimize(objects);
  }
  state.SetLabel(std::to_string(ObjectsPerLaunch) + " objects");
}
BENCHMARK(floorPlainObjects)->Name("Floor_SameNumberOfMakeShared")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
