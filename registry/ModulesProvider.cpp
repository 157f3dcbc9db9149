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
