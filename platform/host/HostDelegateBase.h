#pragma once
// HostDelegateBase: the base of the object that the JavaScript host asks
// where the bundle lies. Subclasses override bundleLocation and
// sourceLocation; the host asks them anew each time, from any thread it chooses.
// The delegate also holds the application's dependency provider, which the
// host reads once the JavaScript application starts.

#include <optional>

#include "platform/foundation/URL.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/NSObject.h"

class HostDelegateBase : public NSObject {
 public:
  static const ClassInfo classInfo;

  // Made on the main thread.
  HostDelegateBase() = default;

  // The application's dependency provider, or none before it is set. Set on
  // the main thread before the host starts; read by the host's start.
  const Ref<HostDependencyProvider>& appDependencyProvider() const { return dependencyProvider; }
  void setAppDependencyProvider(Ref<HostDependencyProvider> provider) {
    dependencyProvider = std::move(provider);
  }

  // Where the application's bundle lies; the base knows of none.
  virtual std::optional<URL> bundleLocation();

  // Where to load the source for `bridge` (may be null) from; the base
  // answers bundleLocation(), whatever the bridge carries.
  virtual std::optional<URL> sourceLocation(const HostBridge* bridge);

 private:
  Ref<HostDependencyProvider> dependencyProvider;
};
