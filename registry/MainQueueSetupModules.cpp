#include "registry/MainQueueSetupModules.h"

REGISTER_CLASS(quarvel::MainQueueSetupModules, "Quarvel.MainQueueSetupModules", NSObject);

namespace quarvel {

const ClassNameList& MainQueueSetupModules::mainQueueSetupModuleNames() {
  return emptyClassNameList();
}

}  // namespace quarvel
