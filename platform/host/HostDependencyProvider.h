#pragma once
// HostDependencyProvider: the protocol through which the JavaScript host asks
// the application which native pieces it brings. The host may call the six
// operations from any thread it chooses, at any time after it has started; each
// answers a registry that lives for the rest of the process and is never
// changed again, so the answer is a reference to it, not a copy.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/NSObject.h"
#include "platform/runtime/NeverDestroyed.h"

using ClassNameList = std::vector<std::string>;

namespace host_detail {
inline constinit const NeverDestroyed<ClassNameList> emptyClassNames;
}  // namespace host_detail

// The platform's shared empty list: one immutable object for the whole
// process, ready before any code runs; answering it allocates nothing.
inline const ClassNameList& emptyClassNameList() {
  return *host_detail::emptyClassNames;
}

// JavaScript component name to the class of the native view that draws it.
using ComponentViewClassMap = std::unordered_map<std::string_view, Class>;

// Module name to the provider instance that makes the module.
using ModuleProviderMap = std::unordered_map<std::string, Ref<NSObject>>;

class HostDependencyProvider {
 public:
  virtual ~HostDependencyProvider() = default;

  virtual const ClassNameList& imageLoaderClassNames() const = 0;
  virtual const ClassNameList& imageDecoderClassNames() const = 0;
  virtual const ClassNameList& requestHandlerClassNames() const = 0;
  virtual const ClassNameList& mainQueueSetupModuleNames() const = 0;
  virtual const ComponentViewClassMap& componentViewClasses() const = 0;
  virtual const ModuleProviderMap& providersByModuleName() const = 0;
};
