/*
 * Registers the root class: no superclass, made by its default constructor.
 */
#include "platform/runtime/NSObject.h"

constinit const ClassInfo NSObject::classInfo{"NSObject", nullptr,
                                              runtime_detail::factoryFor<NSObject>()};
PLATFORM_CLASS_TABLE_ENTRY(NSObject);
