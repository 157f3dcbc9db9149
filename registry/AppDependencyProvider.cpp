/*
 * Registers the provider class and answers each host query by forwarding to a static operation of
 * a registry class. The class-name lists come from ConformingClassNames, the main-queue module
 * names from MainQueueSetupModules, the component views from ComponentViewRegistry and the module
 * providers from ModuleProviderRegistry. Each answer is the registry's own reference, so its
 * lifetime and thread rules are the registry's.
 */
#include "registry/AppDependencyProvider.h"

#include "registry/ComponentViewRegistry.h"
#include "registry/ConformingClassNames.h"
#include "registry/MainQueueSetupModules.h"
#include "registry/ModuleProviderRegistry.h"

// The name is registered with the Quarvel. prefix, so a lookup by name must include it.
REGISTER_CLASS(quarvel::AppDependencyProvider, "Quarvel.AppDependencyProvider", NSObject);

namespace quarvel {

const ClassNameList& AppDependencyProvider::imageLoaderClassNames() const {
  return ConformingClassNames::imageLoaderClassNames();
}

const ClassNameList& AppDependencyProvider::imageDecoderClassNames() const {
  return ConformingClassNames::imageDecoderClassNames();
}

const ClassNameList& AppDependencyProvider::requestHandlerClassNames() const {
  return ConformingClassNames::requestHandlerClassNames();
}

const ClassNameList& AppDependencyProvider::mainQueueSetupModuleNames() const {
  return MainQueueSetupModules::mainQueueSetupModuleNames();
}

const ComponentViewClassMap& AppDependencyProvider::componentViewClasses() const {
  return ComponentViewRegistry::componentViewClasses();
}

const ModuleProviderMap& AppDependencyProvider::providersByModuleName() const {
  return ModuleProviderRegistry::providersByModuleName();
}

}  // namespace quarvel
