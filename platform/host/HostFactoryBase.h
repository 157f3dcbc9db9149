#pragma once
// HostFactoryBase: the JavaScript host's factory. Made with the host's
// delegate (it does not read the delegate's dependency provider while being
// made); startApplication fills a window with a JavaScript application.
//
// startApplication gives the window its content and makes it key and
// visible, then starts the application on a thread of the host's own: there
// it asks the delegate's sourceLocation, reads the bundle, asks the
// dependency provider and the module system what they bring, and reports
// what it started, or clearly why it started nothing (no location, a bundle
// it cannot read). The host's reports reach the account through the main run
// loop. A factory joins its thread when it is destroyed.

#include <optional>
#include <string_view>
#include <thread>

#include "platform/foundation/AnyHashable.h"
#include "platform/host/HostDelegateBase.h"
#include "platform/runtime/NSObject.h"
#include "platform/uikit/UIWindow.h"

class HostFactoryBase : public NSObject {
 public:
  static const ClassInfo classInfo;

  explicit HostFactoryBase(Ref<HostDelegateBase> delegate);
  ~HostFactoryBase() override;

  const Ref<HostDelegateBase>& delegate() const { return hostDelegate; }

  // Starts the JavaScript application `moduleName` in `window`. Main thread.
  void startApplication(std::string_view moduleName, Ref<UIWindow> window,
                        std::optional<AnyHashableDictionary> launchOptions);

 private:
  const Ref<HostDelegateBase> hostDelegate;
  std::thread hostThread;
};
