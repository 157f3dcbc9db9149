#include "registry/ModulesProvider.h"

#include <array>
#include <optional>
#include <string_view>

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

// In the order in which the module system offers them.
constexpr std::array<Class, 20> ModuleTypes{
    classOf<WebContentModule>(),
    classOf<DeclarativeUIModule>(),
    classOf<HttpFetchModule>(),
    classOf<AssetDownloadModule>(),
    classOf<AudioModule>(),
    classOf<CameraViewModule>(),
    classOf<AppConstantsModule>(),
    classOf<FileSystemModule>(),
    classOf<LegacyFileSystemModule>(),
    classOf<FontLoaderModule>(),
    classOf<FontUtilitiesModule>(),
    classOf<GlassEffectModule>(),
    classOf<HapticsModule>(),
    classOf<ImageModule>(),
    classOf<KeepAwakeModule>(),
    classOf<LinksModule>(),
    classOf<PageActivitiesModule>(),
    classOf<LinkPreviewModule>(),
    classOf<NavigationToolbarModule>(),
    classOf<SymbolImageModule>(),
};

// In the order in which the subscriber manager asks them.
constexpr std::array<Class, 3> SubscriberTypes{
    classOf<FileSystemBackgroundTransferSubscriber>(),
    classOf<LinksSubscriber>(),
    classOf<PageActivitiesSubscriber>(),
};

template <std::size_t Count>
constexpr bool allDistinct(const std::array<Class, Count>& types) {
  for (std::size_t i = 0; i < Count; ++i) {
    for (std::size_t j = i + 1; j < Count; ++j) {
      if (types[i] == types[j]) {
        return false;
      }
    }
  }
  return true;
}
static_assert(allDistinct(ModuleTypes), "a native module type is listed once");
static_assert(allDistinct(SubscriberTypes), "a subscriber type is listed once");

}  // namespace

REGISTER_CLASS(quarvel::ModulesProvider, RuntimeName, ModulesProviderBase);

namespace quarvel {

ModuleRegistrationList ModulesProvider::moduleClasses() const {
  ModuleRegistrationList modules;
  modules.reserve(ModuleTypes.size());
  for (const Class moduleType : ModuleTypes) {
    modules.push_back({moduleType, std::nullopt});
  }
  return modules;
}

SubscriberTypeList ModulesProvider::appDelegateSubscribers() const {
  return SubscriberTypeList(SubscriberTypes.begin(), SubscriberTypes.end());
}

HostDelegateHandlerList ModulesProvider::hostDelegateHandlers() const {
  return {};
}

SigningEntitlements ModulesProvider::signingEntitlements() const {
  return SigningEntitlements::fromJSON(SigningEntitlementsJSON);
}

}  // namespace quarvel
