#pragma once
// AppDependencyProvider: the application's answer to the host's
// dependency-provider protocol. The launch makes one and hands it to the host
// delegate; the host then asks it, from any thread it chooses, for the generated
// registries. It holds nothing: each operation answers the very object that
// the registry class operation of the same name answers.

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/NSObject.h"

namespace quarvel {

class AppDependencyProvider : public NSObject, public HostDependencyProvider {
 public:
  static const ClassInfo classInfo;

  const ClassNameList& imageLoaderClassNames() const override;
  const ClassNameList& imageDecoderClassNames() const override;
  const ClassNameList& requestHandlerClassNames() const override;
  const ClassNameList& mainQueueSetupModuleNames() const override;
  const ComponentViewClassMap& componentViewClasses() const override;
  const ModuleProviderMap& providersByModuleName() const override;
};

}  // namespace quarvel
