// The registries' accessors after their first call, class lookup by name and
// the run-once fast path, each beside the floor it is judged against:
//
// - accessors: a raw std::atomic<const void*> acquire load that answers a
//   pointer, which is all a built registry should cost;
// - NSClassFromString over the 59 view class names: std::unordered_map::find
//   over the same names, with std::string keys found through a transparent
//   hash by std::string_view. That is the fair floor: a table that owns its
//   names, looked up by the same view of a name without making a string.
// - dispatch_once after the first run: the raw load, and a function-local
//   static with a dynamic initialiser (the compiler's own guard).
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

// ---------------------------------------------------------------------------
// Floor: the cost of reading a slot that is already filled.

const int floorTarget = 0;
constinit std::atomic<const void*> floorSlot{&floorTarget};

void BM_Floor_AtomicAcquireLoad(benchmark::State& state) {
  for (auto _ : state) {
    useAnswer(floorSlot.load(std::memory_order_acquire));
  }
}
BENCHMARK(BM_Floor_AtomicAcquireLoad)->Threads(1)->Threads(8);

// ---------------------------------------------------------------------------
// Registry class operations, after their first call.

template <class Answer>
void registryAccessor(benchmark::State& state, const Answer& (*operation)()) {
  benchmark::DoNotOptimize(&operation());
  for (auto _ : state) {
    useAnswer(&operation());
  }
}

BENCHMARK_CAPTURE(registryAccessor, ComponentViewRegistry_componentViewClasses,
                  &ComponentViewRegistry::componentViewClasses)
    ->Threads(1)
    ->Threads(8);
BENCHMARK_CAPTURE(registryAccessor, ModuleProviderRegistry_providersByModuleName,
                  &ModuleProviderRegistry::providersByModuleName);
BENCHMARK_CAPTURE(registryAccessor, ConformingClassNames_imageLoaderClassNames,
                  &ConformingClassNames::imageLoaderClassNames)
    ->Threads(1)
    ->Threads(8);
BENCHMARK_CAPTURE(registryAccessor, ConformingClassNames_imageDecoderClassNames,
                  &ConformingClassNames::imageDecoderClassNames);
BENCHMARK_CAPTURE(registryAccessor, ConformingClassNames_requestHandlerClassNames,
                  &ConformingClassNames::requestHandlerClassNames);
BENCHMARK_CAPTURE(registryAccessor, MainQueueSetupModules_mainQueueSetupModuleNames,
                  &MainQueueSetupModules::mainQueueSetupModuleNames);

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
  const HostDependencyProvider& host = provider();
  benchmark::DoNotOptimize(&(host.*operation)());
  for (auto _ : state) {
    useAnswer(&(host.*operation)());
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
