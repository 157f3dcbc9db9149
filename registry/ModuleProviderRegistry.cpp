#include "registry/ModuleProviderRegistry.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/host/HostLog.h"
#include "platform/host/NativeModuleProvider.h"
#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NeverDestroyed.h"

namespace quarvel {
namespace {

// The log names this file by its path in the project, never by a build path.
constexpr std::string_view SourceFile = "registry/ModuleProviderRegistry.cpp";

constexpr std::string_view NotFoundFormat = "Module provider %@ cannot be found in the runtime";
constexpr std::string_view NotConformingPrefix = "Module provider %@ does not conform to ";
constexpr auto NotConformingText = [] {
  std::array<char, NotConformingPrefix.size() + NativeModuleProviderProtocolName.size()> text{};
  std::ranges::copy(NativeModuleProviderProtocolName,
                    std::ranges::copy(NotConformingPrefix, text.begin()).out);
  return text;
}();
constexpr std::string_view NotConformingFormat{NotConformingText.data(), NotConformingText.size()};

// Rejected entries are named by the provider class, not the module: the class
// is what is missing or wrong, and what a developer searches for. Each line in
// the log gives the line of this file that wrote it.
void logProviderNotFound(std::string_view providerClassName) {
  hostLog(HostLogLevelError, SourceFile, __LINE__, NotFoundFormat, providerClassName);
  static_assert(__LINE__ == 32 + 1, "a missing provider is logged from line 32");
}

// The build has let go of the failing instance, if any, before this runs.
void logProviderNotConforming(std::string_view providerClassName) {
  hostLog(HostLogLevelError, SourceFile, __LINE__, NotConformingFormat, providerClassName);
  static_assert(__LINE__ == 38 + 1, "a non-conforming provider is logged from line 38");
}
static_assert(std::string_view(__FILE__).ends_with(SourceFile), "SourceFile names this file");

// A warning, not an error: the module keeps whatever its first entry gave.
constexpr std::string_view RepeatedModuleFormat =
    "Module provider %@ is ignored: an earlier entry lists the same module";
void logRepeatedModule(std::string_view providerClassName) {
  hostLog(HostLogLevelWarning, SourceFile, __LINE__, RepeatedModuleFormat, providerClassName);
  static_assert(__LINE__ == 47 + 1, "a repeated module is logged from line 47");
}

// Whether an entry before table[index] lists the same module.
constexpr bool moduleListedEarlier(std::span<const ModuleProviderEntry> table, std::size_t index) {
  return std::ranges::any_of(table.first(index), [&](const ModuleProviderEntry& earlier) {
    return earlier.moduleName == table[index].moduleName;
  });
}

constexpr bool moduleNamesAreDistinct(std::span<const ModuleProviderEntry> table) {
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (moduleListedEarlier(table, index)) {
      return false;
    }
  }
  return true;
}
static_assert(moduleNamesAreDistinct(ModuleProviderRegistry::providerClassNamesByModuleName),
              "a module has one provider");

}  // namespace

constinit dispatch_once_t ModuleProviderRegistry::builtOnce;
constinit NeverDestroyed<Ref<const ModuleProviderMap>> ModuleProviderRegistry::slot;

void ModuleProviderRegistry::build() {
  auto built =
      std::make_shared<const ModuleProviderMap>(makeProviderMap(providerClassNamesByModuleName));
  // Assignment stores the new map before it releases what the slot held:
  // nothing, on the only build.
  *slot = std::move(built);
}

ModuleProviderMap ModuleProviderRegistry::makeProviderMap(
    std::span<const ModuleProviderEntry> table) {
  ModuleProviderMap providers;
  providers.reserve(table.size());
  for (std::size_t index = 0; index < table.size(); ++index) {
    const ModuleProviderEntry& entry = table[index];
    // Only a module's first entry is built, so no instance is made that the
    // map could not hold.
    if (moduleListedEarlier(table, index)) {
      logRepeatedModule(entry.providerClassName);
      continue;
    }
    const Class providerClass = NSClassFromString(entry.providerClassName);
    if (providerClass == nullptr) {
      logProviderNotFound(entry.providerClassName);
      continue;
    }
    Ref<NSObject> provider = makeInstance(providerClass);
    if (dynamic_cast<NativeModuleProvider*>(provider.get()) == nullptr) {
      provider.reset();
      logProviderNotConforming(entry.providerClassName);
      continue;
    }
    providers.emplace(entry.moduleName, std::move(provider));
  }
  return providers;
}

}  // namespace quarvel

REGISTER_CLASS(quarvel::ModuleProviderRegistry, "Quarvel.ModuleProviderRegistry", NSObject);
