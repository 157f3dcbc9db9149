#pragma once
// HostFactory: the factory an application makes to host its JavaScript
// application; everything it does comes from HostFactoryBase.

#include "platform/host/HostFactoryBase.h"

class HostFactory : public HostFactoryBase {
 public:
  static const ClassInfo classInfo;

  explicit HostFactory(Ref<HostDelegateBase> delegate) : HostFactoryBase(std::move(delegate)) {}
};
