#pragma once
// HostDelegate: tells the JavaScript host where the application's bundle
// lies: the resource "main" of type "jsbundle" in the application bundle, or
// a bridge's own location when the bridge carries one. It keeps no state; the
// host may ask from any thread, anew each time.

#include <optional>

#include "platform/host/HostDelegateBase.h"

namespace quarvel {

class HostDelegate : public HostDelegateBase {
 public:
  static const ClassInfo classInfo;

  // The bridge's own bundle location when it has one; otherwise bundleLocation().
  std::optional<URL> sourceLocation(const HostBridge* bridge) override;

  // The bundle resource in the main application bundle, or none when missing.
  std::optional<URL> bundleLocation() override;
};

}  // namespace quarvel
