/*
 * Registers MainQueueSetupModules under its runtime name, with NSObject as base.
 */
#include "registry/MainQueueSetupModules.h"

REGISTER_CLASS(quarvel::MainQueueSetupModules, "Quarvel.MainQueueSetupModules", NSObject);
