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
//
// Each decision is one account line: "linking: <url> delivered to "main"",
// "... kept until "main" runs", "... not taken: <why>", and, for a kept URL
// whose application then fails to start, "... dropped: "main" failed to start".

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/foundation/NSUserActivity.h"
#include "platform/foundation/URL.h"
#include "platform/uikit/OpenURLOptions.h"
#include "platform/uikit/RestorationHandler.h"
#include "platform/uikit/UIApplication.h"

class HostFactoryBase;

class LinkingManager {
 public:
  static bool openURL(UIApplication& application, const URL& url, const OpenURLOptions& options);
  static bool continueUserActivity(UIApplication& application,
                                   const Ref<NSUserActivity>& userActivity,
                                   RestorationHandler restorationHandler);

 private:
  // The host tells how its start goes. The latest start is the process's
  // JavaScript application; news of an earlier start changes nothing.
  friend class HostFactoryBase;
  using StartId = std::uint64_t;
  static StartId applicationStarting(std::string_view moduleName);
  // Delivers the URLs kept meanwhile, in the order they came.
  static void applicationRunning(StartId start);
  // Drops the URLs kept meanwhile, each with a line.
  static void applicationFailedToStart(StartId start);
};

namespace platform_seam {
// Forgets the application and every kept URL, as in a fresh process; news
// of a start made before the reset is ignored (tests).
void resetLinkingManager();

// One call that reached LinkingManager: an opened URL (url and options) or a
// continued activity (userActivity and restorationHandler).
struct LinkingCall {
  UIApplication* application;
  std::optional<URL> url;
  OpenURLOptions options;
  Ref<NSUserActivity> userActivity;
  // Borrowed for the call only, so that recording a call does not keep the
  // handler alive; null for an opened URL. Copy the Ref to keep it.
  const RestorationHandler* restorationHandler;
};

// While it lives, LinkingManager hands every call to `answer` and answers what
// it answers, in place of its own rule (no state, no account line); then the
// earlier behaviour is back. Main thread (tests).
class ScopedLinkingManager {
 public:
  explicit ScopedLinkingManager(std::function<bool(const LinkingCall&)> answer);
  ScopedLinkingManager(const ScopedLinkingManager&) = delete;
  ScopedLinkingManager& operator=(const ScopedLinkingManager&) = delete;
  ~ScopedLinkingManager();

 private:
  std::function<bool(const LinkingCall&)> saved;
};
}  // namespace platform_seam
