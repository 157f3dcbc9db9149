#pragma once
// HostBridge: the JavaScript host's link to one running JavaScript
// application. A bridge may carry the location of its own bundle (a bridge
// made to reload from a given file); the host asks its delegate for a source
// location with the bridge in hand.

#include <optional>

#include "platform/foundation/URL.h"
#include "platform/runtime/NSObject.h"

class HostBridge : public NSObject {
 public:
  static const ClassInfo classInfo;

  HostBridge() = default;
  explicit HostBridge(std::optional<URL> bundleLocation) : location(std::move(bundleLocation)) {}

  // The bridge's own bundle location, or none.
  const std::optional<URL>& bundleLocation() const { return location; }

 private:
  const std::optional<URL> location;
};
