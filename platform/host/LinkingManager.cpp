/*
 * Keeps one process-wide record of the JavaScript application's start and answers opened URLs and
 * continued browsing activities from it, writing one account line per decision. The host calls
 * applicationStarting, keeps the returned id, then reports applicationRunning or
 * applicationFailedToStart with it, and only the latest id moves the phase. URLs routed while
 * Starting are queued, then flushed as delivered or dropped when that start ends. An installed
 * test replacement is asked first and skips both the state and the lines.
 */
#include "platform/host/LinkingManager.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/NeverDestroyed.h"
#include "platform/uikit/Account.h"

namespace {

// A start moves to Starting from any phase; only news carrying the latest start id moves on to
// Running or FailedToStart, and reset returns to NoApplication.
enum class Phase { NoApplication, Starting, Running, FailedToStart };

struct ApplicationState {
  Phase phase = Phase::NoApplication;
  // Pre-incremented when handed out, so the first start gets 1 and the next 2.
  std::uint64_t latestStart = 0;
  std::string moduleName;
  // URLs taken while Starting, in arrival order; emptied when the latest start runs or fails, or
  // on reset.
  std::vector<URL> keptURLs;
};

// Touched on the main thread only.
constinit NeverDestroyed<ApplicationState> state;

// The tests' stand-in for the rule, when one is installed. Main thread only.
std::function<bool(const platform_seam::LinkingCall&)>& replacement() {
  // An empty function means no replacement; both entry points test it by its bool conversion.
  static NeverDestroyed<std::function<bool(const platform_seam::LinkingCall&)>> answer;
  return *answer;
}

// One account line, "linking: <subject> <outcome>", with the outcome given in
// parts: every routed URL writes one, so it is composed in a single string.
void report(std::string_view subject, std::initializer_list<std::string_view> outcome) {
  std::string line = "linking: ";
  line += subject;
  line += ' ';
  // Parts are appended with no separator, so the three parts of a kept line and module main give
  // kept until "main" runs.
  for (const std::string_view part : outcome) {
    line += part;
  }
  accountLine(line);
}

std::string activitySubject(const NSUserActivity& activity) {
  return "activity \"" + activity.activityType() + "\"";
}

bool routeURL(const URL& url) {
  const std::string& text = url.absoluteString();
  switch (state->phase) {
    case Phase::NoApplication:
      report(text, {"not taken: no JavaScript application"});
      return false;
    case Phase::FailedToStart:
      report(text, {"not taken: \"", state->moduleName, "\" failed to start"});
      return false;
    case Phase::Starting:
      state->keptURLs.push_back(url);
      report(text, {"kept until \"", state->moduleName, "\" runs"});
      return true;
    case Phase::Running:
      report(text, {"delivered to \"", state->moduleName, "\""});
      return true;
  }
  return false;
}

}  // namespace

bool LinkingManager::openURL(UIApplication& application, const URL& url,
                             const OpenURLOptions& options) {
  if (const auto& answer = replacement()) {
    return answer({&application, url, options, nullptr, nullptr});
  }
  return routeURL(url);
}

bool LinkingManager::continueUserActivity(UIApplication& application,
                                          const Ref<NSUserActivity>& userActivity,
                                          RestorationHandler restorationHandler) {
  if (const auto& answer = replacement()) {
    // No URL and default options mark this as an activity call; the handler pointer is the address
    // of this parameter, valid only during the call.
    return answer({&application, std::nullopt, {}, userActivity, &restorationHandler});
  }
  if (userActivity == nullptr) {
    accountLine("linking: no activity to continue, not taken");
    return false;
  }
  if (userActivity->activityType() != NSUserActivityTypeBrowsingWeb) {
    report(activitySubject(*userActivity), {"not taken: not a browsing activity"});
    return false;
  }
  if (!userActivity->webpageURL()) {
    report(activitySubject(*userActivity), {"not taken: no web page URL"});
    return false;
  }
  // From here the web page URL follows the same phase rule as an opened URL, including being kept
  // during a start.
  return routeURL(*userActivity->webpageURL());
}

LinkingManager::StartId LinkingManager::applicationStarting(std::string_view moduleName) {
  // URLs kept for an earlier start that has not finished wait for this one.
  state->phase = Phase::Starting;
  state->moduleName = moduleName;
  return ++state->latestStart;
}

void LinkingManager::applicationRunning(StartId start) {
  // Stale news changes nothing: after starts 1 and 2, applicationRunning(1) leaves the phase
  // Starting and the queue intact.
  if (start != state->latestStart) {
    return;
  }
  state->phase = Phase::Running;
  // Swapping leaves the shared queue empty before any line is written.
  std::vector<URL> kept;
  kept.swap(state->keptURLs);
  for (const URL& url : kept) {
    report(url.absoluteString(), {"delivered to \"", state->moduleName, "\""});
  }
}

void LinkingManager::applicationFailedToStart(StartId start) {
  if (start != state->latestStart) {
    return;
  }
  state->phase = Phase::FailedToStart;
  std::vector<URL> kept;
  kept.swap(state->keptURLs);
  for (const URL& url : kept) {
    report(url.absoluteString(), {"dropped: \"", state->moduleName, "\" failed to start"});
  }
}

namespace platform_seam {

void resetLinkingManager() {
  // The start count goes on, so news of a start made before the reset is
  // still recognised as stale.
  state->phase = Phase::NoApplication;
  state->moduleName.clear();
  state->keptURLs.clear();
}

// std::exchange installs the answer and saves the previous one, possibly empty, so nested scopes
// restore in reverse order.
ScopedLinkingManager::ScopedLinkingManager(std::function<bool(const LinkingCall&)> answer)
    : saved(std::exchange(replacement(), std::move(answer))) {}

ScopedLinkingManager::~ScopedLinkingManager() {
  replacement() = std::move(saved);
}

}  // namespace platform_seam
