#pragma once
// ModuleProviderRegistry: which native modules are made by a provider object
// that the application names, by module name.
//
// The host asks for the map through the app dependency provider. It is built
// on the first call, under a run-once guard of its own, from the generated
// table providerClassNamesByModuleName: one new provider instance per entry
// whose class exists and answers provideModule. An entry that fails is written
// to the host's log at the error level and left out; a second entry for a
// module, at the warning level. The map is kept unchanged for the rest of the
// process. Safe from any thread; after the first call the operation reads only
// its guard and its slot.

#include <array>
#include <span>
#include <string_view>

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NSObject.h"
#include "platform/runtime/NeverDestroyed.h"

namespace quarvel {

struct ModuleProviderEntry {
  std::string_view moduleName;
  std::string_view providerClassName;
};

class ModuleProviderRegistry : public NSObject {
 public:
  static const ClassInfo classInfo;

  ModuleProviderRegistry() = delete;

  // Module name to the name of the class that provides the module. Generated
  // when the application is built; this application names no providers.
  static constexpr std::array<ModuleProviderEntry, 0> providerClassNamesByModuleName{};

  // The map built from providerClassNamesByModuleName: always the same
  // object, built on the first call.
  static const ModuleProviderMap& providersByModuleName() {
    // A captureless block costs the fast path nothing to set up.
    dispatch_once(builtOnce, [] { build(); });
    return **slot;
  }

  // A new map from `table`, in table order: for each module, one new instance
  // of its first entry's provider class when the class is found and answers
  // provideModule; otherwise one error line in the host's log, naming the
  // provider class, and the module is left out. A later entry for a module
  // already listed gets one warning line naming its provider class, and no
  // instance. This is the build that providersByModuleName runs on the
  // generated table (whose module names are distinct); it takes the table as
  // input so that any table can be built the same way.
  static ModuleProviderMap makeProviderMap(std::span<const ModuleProviderEntry> table);

 private:
  // Defined here so that callers inline the fast path: one acquire load of
  // the guard, then the slot.
  static void build();
  static dispatch_once_t builtOnce;
  static NeverDestroyed<Ref<const ModuleProviderMap>> slot;
};

}  // namespace quarvel
