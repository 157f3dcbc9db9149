#include "platform/host/HostDelegateBase.h"

REGISTER_CLASS(HostDelegateBase, "HostDelegateBase", NSObject);

std::optional<URL> HostDelegateBase::bundleLocation() {
  return std::nullopt;
}

std::optional<URL> HostDelegateBase::sourceLocation(const HostBridge*) {
  // Honouring a bridge's own location is a subclass's choice. The base asks
  // through the virtual, so that a subclass that only names its bundle is
  // started from it.
  return bundleLocation();
}
