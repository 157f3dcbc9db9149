/*
 * Records the URLs the application is opened with, at launch, through open-URL and through web
 * browsing activity, and writes each one to the account. The callbacks answer so as never to block
 * launch nor stop a later subscriber from handling the link.
 */
#include "platform/modules/native/LinksSubscriber.h"

#include <string>
#include <variant>

#include "platform/uikit/Account.h"

REGISTER_CLASS(LinksSubscriber, "LinksSubscriber", BaseAppDelegateSubscriber);

namespace {

// The launch URL arrives as a URL, or as text that must read as one.
std::optional<URL> urlFromValue(const Value& value) {
  // The option may hold a URL, or text read through URL::fromString; any other value gives no URL.
  if (const URL* url = std::get_if<URL>(&value)) {
    return *url;
  }
  if (const std::string* text = std::get_if<std::string>(&value)) {
    return URL::fromString(*text);
  }
  return std::nullopt;
}

}  // namespace

bool LinksSubscriber::applicationDidFinishLaunchingWithOptions(
    UIApplication& /*application*/, const std::optional<LaunchOptions>& launchOptions) {
  if (!launchOptions) {
    return true;
  }
  const auto option = launchOptions->find(UIApplicationLaunchOptionsURLKey);
  // Without the URL option launchURL keeps whatever it held before.
  if (option == launchOptions->end()) {
    return true;
  }
  // An option that is present but not a URL sets launchURL to no URL.
  launchURL = urlFromValue(option->second);
  if (launchURL) {
    accountLine("links: initial URL " + launchURL->absoluteString());
  } else {
    accountLine("links: ignored the launch URL option " + describeValue(option->second) +
                ": not a URL");
  }
  return true;
}

bool LinksSubscriber::applicationOpenURLOptions(UIApplication& /*application*/, const URL& url,
                                                const OpenURLOptions& /*options*/) {
  note(url);
  // Answers no, so the manager's first-yes search goes on to later subscribers.
  return false;
}

bool LinksSubscriber::applicationContinueUserActivityRestorationHandler(
    UIApplication& /*application*/, const Ref<NSUserActivity>& userActivity,
    RestorationHandler /*restorationHandler*/) {
  // Only web-browsing activities that carry a webpage URL are noted; other activities are passed
  // over.
  if (userActivity && userActivity->activityType() == NSUserActivityTypeBrowsingWeb &&
      userActivity->webpageURL()) {
    note(*userActivity->webpageURL());
  }
  return false;
}

void LinksSubscriber::note(const URL& url) {
  // latest holds only the most recent URL noted; launchURL is separate and set only at launch.
  latest = url;
  accountLine("links: noted " + url.absoluteString());
}
