/*
 * Ties HostFactory to the name "HostFactory" and to its base HostFactoryBase through
 * REGISTER_CLASS.
 */
#include "platform/host/HostFactory.h"

REGISTER_CLASS(HostFactory, "HostFactory", HostFactoryBase);
