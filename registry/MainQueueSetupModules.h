#pragma once
// MainQueueSetupModules: the names of the native modules that the host must
// set up on the main queue. A constant: none in this application, so it
// answers the platform's shared empty list, with no guard and no state.

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/NSObject.h"

namespace quarvel {

class MainQueueSetupModules : public NSObject {
 public:
  static const ClassInfo classInfo;

  MainQueueSetupModules() = delete;

  static const ClassNameList& mainQueueSetupModuleNames() { return emptyClassNameList(); }
};

}  // namespace quarvel
