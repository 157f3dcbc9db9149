#pragma once
// LinkingManager: hands URLs opened with the application, and the web page
// URLs of continued browsing activities, to the JavaScript application.
//
// Rule: a URL is taken (answer yes) when a JavaScript application has been
// started in this process and has not failed to start; it reaches the
// application once that is running, so a URL that arrives during a cold start
// is kept for it, not lost. Without such an application the answer is no. An
// activity is taken by the same rule when it is a browsing activity with a web
// page URL; any other activity is not taken. The restoration handler is not
// kept and not called. Main thread.

#include "platform/foundation/NSUserActivity.h"
#include "platform/foundation/URL.h"
#include "platform/uikit/OpenURLOptions.h"
#include "platform/uikit/RestorationHandler.h"
#include "platform/uikit/UIApplication.h"

class LinkingManager {
 public:
  static bool openURL(UIApplication& application, const URL& url, const OpenURLOptions& options);
  static bool continueUserActivity(UIApplication& application,
                                   const Ref<NSUserActivity>& userActivity,
                                   RestorationHandler restorationHandler);
};
