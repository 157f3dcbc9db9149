#pragma once
// HostFactoryBase: the JavaScript host's factory. Made with the host's
// delegate (it does not read the delegate's dependency provider while being
// made); startApplication fills a window with a JavaScript application.
//
// startApplication gives the window its content and makes it key and
// visible, then starts the application as a task of the main run loop, which
// runs once the caller (the launch callback) has returned: there the host asks
// the delegate's sourceLocation, maps the bundle, asks the dependency
// provider and the start hooks what they bring, and reports what it started,
// or clearly why it started nothing (no location, a bundle it cannot read):
//
//   window: 390x844, key and visible, showing JavaScript application "main"
//   host: dependency provider: 59 component views, 0 module providers, ...
//   host: started JavaScript application "main" from file:///... (N bytes, no launch options)
//
// or, instead of the last two, `host: no bundle to start "main": <why>`.
// LinkingManager learns how the start went. Each start is its own task, so
// starting again reports after the earlier start; a start still queued when
// its factory is released runs all the same.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/AnyHashable.h"
#include "platform/host/HostDelegateBase.h"
#include "platform/runtime/NSObject.h"
#include "platform/uikit/UIWindow.h"

class HostFactoryBase : public NSObject {
 public:
  static const ClassInfo classInfo;

  explicit HostFactoryBase(Ref<HostDelegateBase> delegate);

  const Ref<HostDelegateBase>& delegate() const { return hostDelegate; }

  // Starts the JavaScript application `moduleName` in `window`. Main thread.
  // Without a module name, a delegate or a window it reports why and starts
  // nothing.
  void startApplication(std::string_view moduleName, Ref<UIWindow> window,
                        std::optional<AnyHashableDictionary> launchOptions);

 private:
  const Ref<HostDelegateBase> hostDelegate;
};

namespace platform_seam {
// What a factory was made with and what startApplication was called with, as
// seen at the moment of the call (tests observe the launch through these).
struct FactoryCreation {
  const HostFactoryBase* factory;
  Ref<HostDelegateBase> delegate;
  Ref<HostDependencyProvider> dependencyProviderAtCreation;
};
struct StartApplicationCall {
  const HostFactoryBase* factory;
  std::string moduleName;
  Ref<UIWindow> window;
  std::optional<AnyHashableDictionary> launchOptions;
  Ref<HostDependencyProvider> dependencyProviderAtStart;
};
// Each receives every event of its kind while installed; an empty function
// removes it. Main thread.
void setFactoryCreationObserver(std::function<void(const FactoryCreation&)> observer);
void setStartApplicationObserver(std::function<void(const StartApplicationCall&)> observer);
}  // namespace platform_seam
