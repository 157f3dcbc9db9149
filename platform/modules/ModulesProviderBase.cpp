/*
 * Registers ModulesProviderBase under the runtime name "ModulesProviderBase", based on NSObject.
 */
#include "platform/modules/ModulesProviderBase.h"

REGISTER_CLASS(ModulesProviderBase, "ModulesProviderBase", NSObject);
