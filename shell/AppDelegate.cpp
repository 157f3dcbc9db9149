#include "shell/AppDelegate.h"

#include <string_view>
#include <utility>

#include "platform/host/HostFactory.h"
#include "platform/host/LinkingManager.h"
#include "platform/modules/SubscriberManager.h"
#include "platform/uikit/UIScreen.h"
#include "registry/AppDependencyProvider.h"
#include "shell/HostDelegate.h"
#include "shell/HostLaunchOptions.h"

REGISTER_CLASS(quarvel::AppDelegate, "Quarvel.AppDelegate", AppDelegateBase);

namespace quarvel {
namespace {

// The JavaScript application the bundle registers.
constexpr std::string_view JavaScriptModuleName = "main";

}  // namespace

// A counted reference's assignment takes the new reference before it releases
// the old one, so storing the object a property already holds keeps it alive.
void AppDelegate::setWindow(Ref<UIWindow> window) {
  storedWindow = std::move(window);
}

void AppDelegate::setHostDelegate(Ref<HostDelegateBase> hostDelegate) {
  storedHostDelegate = std::move(hostDelegate);
}

void AppDelegate::setHostFactory(Ref<HostFactoryBase> hostFactory) {
  storedHostFactory = std::move(hostFactory);
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(
    UIApplication& application, const std::optional<LaunchOptions>& launchOptions) {
  Ref<HostDelegate> newHostDelegate = std::make_shared<HostDelegate>();
  // The factory is made before the dependency provider is set: the host
  // does not need the provider until the application starts.
  Ref<HostFactory> newHostFactory = std::make_shared<HostFactory>(newHostDelegate);
  // The host delegate alone keeps the provider alive.
  newHostDelegate->setAppDependencyProvider(std::make_shared<AppDependencyProvider>());

  setHostDelegate(newHostDelegate);
  setHostFactory(newHostFactory);

  const CGRect screenBounds = UIScreen::mainScreen()->bounds();
  setWindow(std::make_shared<UIWindow>(screenBounds));
  Ref<UIWindow> startWindow = window();

  newHostFactory->startApplication(JavaScriptModuleName, std::move(startWindow),
                                   makeHostLaunchOptions(launchOptions));

  // The subscribers see the launch options exactly as the platform gave them.
  return SubscriberManager::didFinishLaunching(application, launchOptions);
}

bool AppDelegate::applicationOpenURLOptions(UIApplication& application, const URL& url,
                                            const OpenURLOptions& options) {
  if (SubscriberManager::openURL(application, url, options)) {
    return true;
  }
  return LinkingManager::openURL(application, url, options);
}

bool AppDelegate::applicationContinueUserActivityRestorationHandler(
    UIApplication& application, const Ref<NSUserActivity>& userActivity,
    RestorationHandler restorationHandler) {
  // Both receivers are always asked, so neither answer may short-circuit
  // the other call.
  const bool linkingTookIt =
      LinkingManager::continueUserActivity(application, userActivity, restorationHandler);
  const bool subscriberTookIt = SubscriberManager::continueUserActivity(
      application, userActivity, std::move(restorationHandler));
  return linkingTookIt || subscriberTookIt;
}

}  // namespace quarvel
