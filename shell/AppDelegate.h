#pragma once
// AppDelegate: the application's delegate, the one object the platform makes
// at start (by its runtime name "Quarvel.AppDelegate") and calls for
// application-level events.
//
// It holds what the launch creates: the window the JavaScript application is
// shown in, the host delegate and the host factory. It answers three
// callbacks itself: the launch (builds the JavaScript host and starts the
// application "main" in a full-screen window), opened URLs and continued user
// activities (routed to the module system's subscribers and the host's
// linking manager). Every other callback stays with AppDelegateBase, which
// hands it to the subscribers. Main thread only.

#include <optional>

#include "platform/host/HostDelegateBase.h"
#include "platform/host/HostFactoryBase.h"
#include "platform/modules/AppDelegateBase.h"
#include "platform/uikit/UIWindow.h"

namespace quarvel {

class AppDelegate : public AppDelegateBase {
 public:
  static const ClassInfo classInfo;

  // The window; the platform reads and writes it through the same property.
  Ref<UIWindow> window() const override { return storedWindow; }
  void setWindow(Ref<UIWindow> window) override;

  Ref<HostDelegateBase> hostDelegate() const { return storedHostDelegate; }
  void setHostDelegate(Ref<HostDelegateBase> hostDelegate);

  Ref<HostFactoryBase> hostFactory() const { return storedHostFactory; }
  void setHostFactory(Ref<HostFactoryBase> hostFactory);

  // Builds the host, opens the window, starts "main"; answers what the
  // subscribers answer for the launch.
  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;

  // Yes when a subscriber took the URL; otherwise the linking manager's answer.
  bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                 const OpenURLOptions& options) override;

  // Asks the linking manager, then always the subscribers; yes when either
  // took the activity. Both may call the restoration handler, now or later.
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override;

 private:
  // Members are destroyed in reverse order, so this order releases the
  // window first, then the host delegate, then the factory.
  Ref<HostFactoryBase> storedHostFactory;
  Ref<HostDelegateBase> storedHostDelegate;
  Ref<UIWindow> storedWindow;
};

}  // namespace quarvel
