#include "registry/ModulesProvider.h"

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/modules/native/FileSystemBackgroundTransferSubscriber.h"
#include "platform/modules/native/LinksSubscriber.h"
#include "platform/modules/native/NativeModules.h"
#include "platform/modules/native/PageActivitiesSubscriber.h"

namespace {

// The module system looks the provider up by its own fixed name, which is
// therefore not qualified by the application's module name.
constexpr std::string_view RuntimeName = "LatticeModulesProvider";
static_assert(RuntimeName == ModulesProviderClassName);

// The code-signing entitlements of the application, as JSON: an empty object.
constexpr std::string_view SigningEntitlementsJSON = "{}";

template <class First, class... Rest>
constexpr bool distinctTypes() {
  if constexpr (sizeof...(Rest) == 0) {
    return true;
  } else {
    return (!std::is_same_v<First, Rest> && ...) && distinctTypes<Rest...>();
  }
}

// An ordered list of registered classes, written as types so that listing
// one twice is caught when the list is compiled.
template <class... Types>
struct ClassList {
  static constexpr std::array<Class, sizeof...(Types)> classes{classOf<Types>()...};
  static constexpr bool distinct = distinctTypes<Types...>();
};

// In the order in which the module system offers them.
using ModuleTypes =
    ClassList<WebContentModule, DeclarativeUIModule, HttpFetchModule, AssetDownloadModule,
              AudioModule, CameraViewModule, AppConstantsModule, FileSystemModule,
              LegacyFileSystemModule, FontLoaderModule, FontUtilitiesModule, GlassEffectModule,
              HapticsModule, ImageModule, KeepAwakeModule, LinksModule, PageActivitiesModule,
              LinkPreviewModule, NavigationToolbarModule, SymbolImageModule>;
static_assert(ModuleTypes::classes.size() == 20);
static_assert(ModuleTypes::distinct, "a native module type is listed once");

// In the order in which the subscriber manager asks them.
using SubscriberTypes =
    ClassList<FileSystemBackgroundTransferSubscriber, LinksSubscriber, PageActivitiesSubscriber>;
static_assert(SubscriberTypes::distinct, "a subscriber type is listed once");

}  // namespace

REGISTER_CLASS(quarvel::ModulesProvider, RuntimeName, ModulesProviderBase);

namespace quarvel {

ModuleRegistrationList ModulesProvider::moduleClasses() const {
  ModuleRegistrationList modules;
  modules.reserve(ModuleTypes::classes.size());
  for (const Class moduleType : ModuleTypes::classes) {
    modules.push_back({moduleType, std::nullopt});
  }
  return modules;
}

SubscriberTypeList ModulesProvider::appDelegateSubscribers() const {
  return SubscriberTypeList(SubscriberTypes::classes.begin(), SubscriberTypes::classes.end());
}

HostDelegateHandlerList ModulesProvider::hostDelegateHandlers() const {
  return {};
}

SigningEntitlements ModulesProvider::signingEntitlements() const {
  return SigningEntitlements::fromJSON(SigningEntitlementsJSON);
}

}  // namespace quarvel
