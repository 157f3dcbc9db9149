// The registries' fast paths, the provider's operations as the host calls
// them, class lookup by name and the run-once fast path, each beside a floor
// of the same shape:
//
// - the accessors after their first call: their instructions, not their
//   time. An inlined accessor and a raw load both take a fraction of a
//   nanosecond per call in a loop, where the processor overlaps everything,
//   so timing cannot tell one load from two. The fast paths are compiled here
//   as any caller compiles them, under the names fastPath_*, and bench/run.sh
//   reads their machine code: every load on the way to the answer must come
//   from a fixed address (the guard, the slot), none through a pointer that
//   another load produced, and none may be a locked read-modify-write.
// - the provider's six operations, called through the protocol on a provider
//   the host holds: a virtual call that answers a reference to a member,
//   equally hidden from the optimiser.
// - NSClassFromString over the 59 view class names: std::unordered_map::find
//   over the same names, with std::string keys found through a transparent
//   hash by std::string_view: a table that owns its names, looked up by the
//   same view of a name without making a string.
// - dispatch_once after the first run: a function-local static with a
//   dynamic initialiser (the compiler's own guard).
//
// Every benchmark, floors included, hands its answer to useAnswer, which
// needs it in a register, as a caller that goes on to use it would. The
// library's DoNotOptimize lets GCC name the memory the answer already sits in
// (a registry's slot) and so skip the very read being measured.
//
// One binary, one run: registry_bench.

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/DispatchOnce.h"
#include "registry/AppDependencyProvider.h"
#include "registry/ComponentViewRegistry.h"
#include "registry/ConformingClassNames.h"
#include "registry/MainQueueSetupModules.h"
#include "registry/ModuleProviderRegistry.h"

namespace {

template <class T>
inline void useAnswer(const T* answer) {
  asm volatile("" : : "r"(answer) : "memory");
}

using quarvel::AppDependencyProvider;
using quarvel::ComponentViewRegistry;
using quarvel::ConformingClassNames;
using quarvel::MainQueueSetupModules;
using quarvel::ModuleProviderRegistry;

const int floorTarget = 0;
constinit std::atomic<const void*> floorSlot{&floorTarget};

}  // namespace

// ---------------------------------------------------------------------------
// The accessors' fast paths, for bench/run.sh to read (not called).

extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_componentViewClasses() {
  return &ComponentViewRegistry::componentViewClasses();
}
extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_providersByModuleName() {
  return &ModuleProviderRegistry::providersByModuleName();
}
extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_imageLoaderClassNames() {
  return &ConformingClassNames::imageLoaderClassNames();
}
extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_imageDecoderClassNames() {
  return &ConformingClassNames::imageDecoderClassNames();
}
extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_requestHandlerClassNames() {
  return &ConformingClassNames::requestHandlerClassNames();
}
extern "C" [[gnu::noinline, gnu::used]] const void* fastPath_mainQueueSetupModuleNames() {
  return &MainQueueSetupModules::mainQueueSetupModuleNames();
}

namespace {

// ---------------------------------------------------------------------------
// The six provider operations, called as the host calls them: through the
// protocol, on a provider it holds.

const HostDependencyProvider& provider() {
  static const AppDependencyProvider appProvider;
  return appProvider;
}

template <class Answer>
void providerOperation(benchmark::State& state,
                       const Answer& (HostDependencyProvider::*operation)() const) {
  const HostDependencyProvider* host = &provider();
  benchmark::DoNotOptimize(&(host->*operation)());
  for (auto _ : state) {
    // Hidden from the optimiser each time, so every call stays virtual.
    benchmark::DoNotOptimize(host);
    useAnswer(&(host->*operation)());
  }
}

BENCHMARK_CAPTURE(providerOperation, imageLoaderClassNames,
                  &HostDependencyProvider::imageLoaderClassNames);
BENCHMARK_CAPTURE(providerOperation, imageDecoderClassNames,
                  &HostDependencyProvider::imageDecoderClassNames);
BENCHMARK_CAPTURE(providerOperation, requestHandlerClassNames,
                  &HostDependencyProvider::requestHandlerClassNames);
BENCHMARK_CAPTURE(providerOperation, mainQueueSetupModuleNames,
                  &HostDependencyProvider::mainQueueSetupModuleNames);
BENCHMARK_CAPTURE(providerOperation, componentViewClasses,
                  &HostDependencyProvider::componentViewClasses)
    ->Threads(1)
    ->Threads(8);
BENCHMARK_CAPTURE(providerOperation, providersByModuleName,
                  &HostDependencyProvider::providersByModuleName);

}  // namespace

// Floor: a virtual call, kept opaque as the provider's operations are in
// their own file, that answers a reference to a member of its object. Outside
// the anonymous namespace, so the compiler cannot know every class that might
// override it, as it cannot for the protocol.
namespace floor_shape {

class Holder {
 public:
  virtual ~Holder() = default;
  virtual const ClassNameList& held() const = 0;
};

class MemberHolder : public Holder {
 public:
  [[gnu::noipa]] const ClassNameList& held() const override { return list; }

 private:
  ClassNameList list;
};

}  // namespace floor_shape

namespace {

void BM_Floor_VirtualCallAnsweringAReference(benchmark::State& state) {
  static const floor_shape::MemberHolder holder;
  const floor_shape::Holder* hidden = &holder;
  for (auto _ : state) {
    // Hidden from the optimiser each time, so every call stays virtual.
    benchmark::DoNotOptimize(hidden);
    useAnswer(&hidden->held());
  }
}
BENCHMARK(BM_Floor_VirtualCallAnsweringAReference)->Threads(1)->Threads(8);

// ---------------------------------------------------------------------------
// Class lookup by name over the 59 view class names, per name.

void BM_NSClassFromString_ViewClassNames(benchmark::State& state) {
  for (auto _ : state) {
    for (const quarvel::ComponentViewRow& row : ComponentViewRegistry::rows) {
      useAnswer(NSClassFromString(row.viewClassName));
    }
  }
  state.SetItemsProcessed(state.iterations() * ComponentViewRegistry::rows.size());
}
BENCHMARK(BM_NSClassFromString_ViewClassNames);

struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

void BM_Floor_UnorderedMapFind_ViewClassNames(benchmark::State& state) {
  std::unordered_map<std::string, const void*, TransparentHash, std::equal_to<>> table;
  for (const quarvel::ComponentViewRow& row : ComponentViewRegistry::rows) {
    table.emplace(row.viewClassName, NSClassFromString(row.viewClassName));
  }
  for (auto _ : state) {
    for (const quarvel::ComponentViewRow& row : ComponentViewRegistry::rows) {
      useAnswer(&*table.find(row.viewClassName));
    }
  }
  state.SetItemsProcessed(state.iterations() * ComponentViewRegistry::rows.size());
}
BENCHMARK(BM_Floor_UnorderedMapFind_ViewClassNames);

// ---------------------------------------------------------------------------
// Run-once after the first run.

constinit dispatch_once_t benchOnce;
int onceValue = 0;

void BM_DispatchOnce_FastPath(benchmark::State& state) {
  dispatch_once(benchOnce, [] { onceValue = 1; });
  for (auto _ : state) {
    dispatch_once(benchOnce, [] { onceValue = 2; });
    benchmark::DoNotOptimize(onceValue);
  }
}
BENCHMARK(BM_DispatchOnce_FastPath)->Threads(1)->Threads(8);

[[gnu::noinline]] int dynamicValue() {
  return floorSlot.load() != nullptr ? 1 : 0;
}

void BM_Floor_FunctionLocalStatic(benchmark::State& state) {
  for (auto _ : state) {
    static const int value = dynamicValue();
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Floor_FunctionLocalStatic)->Threads(1)->Threads(8);

}  // namespace

BENCHMARK_MAIN();
