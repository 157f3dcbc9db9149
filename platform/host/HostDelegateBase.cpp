#include "platform/host/HostDelegateBase.h"

REGISTER_CLASS(HostDelegateBase, "HostDelegateBase", NSObject);

std::optional<URL> HostDelegateBase::bundleLocation() {
  return std::nullopt;
}

std::optional<URL> HostDelegateBase::sourceLocation(const HostBridge* bridge) {
  if (bridge != nullptr && bridge->bundleLocation()) {
    return bridge->bundleLocation();
  }
  // Through the virtual, so that a subclass's bundleLocation answers.
  return bundleLocation();
}
