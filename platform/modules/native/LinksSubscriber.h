#pragma once
// LinksSubscriber: the links module's part in the application's callbacks.
// It keeps, for the JavaScript side, the URL the application was launched
// with and the latest URL received since (an opened URL, or the web page URL
// of a continued browsing activity). It only observes: it answers no, so the
// host's linking manager still gets every URL. Main thread.

#include <optional>

#include "platform/foundation/URL.h"
#include "platform/modules/AppDelegateSubscriber.h"

class LinksSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;

  // The launch option UIApplicationLaunchOptionsURLKey, or none.
  const std::optional<URL>& initialURL() const { return launchURL; }

  // The latest URL received after launch, or none.
  const std::optional<URL>& latestURL() const { return latest; }

  // Remembers the launch URL; answers yes.
  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;

  // Notes the URL; answers no.
  bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                 const OpenURLOptions& options) override;

  // Notes the web page URL of a browsing activity; answers no.
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override;

 private:
  void note(const URL& url);

  std::optional<URL> launchURL;
  std::optional<URL> latest;
};
