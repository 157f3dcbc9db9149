/*
 * Ties HostBridge to the name "HostBridge" and to its base NSObject through REGISTER_CLASS.
 */
#include "platform/host/HostBridge.h"

REGISTER_CLASS(HostBridge, "HostBridge", NSObject);
