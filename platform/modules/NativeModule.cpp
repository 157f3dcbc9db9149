/*
 * Registers NativeModule under the runtime name "NativeModule", based on NSObject.
 */
#include "platform/modules/NativeModule.h"

REGISTER_CLASS(NativeModule, "NativeModule", NSObject);
