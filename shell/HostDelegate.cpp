/*
 * Points the JavaScript host at its bundle: a bridge that knows its own location is answered with
 * that location, and otherwise bundleLocation looks up main.jsbundle in the main application
 * bundle.
 */
#include "shell/HostDelegate.h"

#include <string_view>

#include "platform/foundation/NSBundle.h"

REGISTER_CLASS(quarvel::HostDelegate, "Quarvel.HostDelegate", HostDelegateBase);

namespace quarvel {
namespace {

constexpr std::string_view BundleResourceName = "main";
constexpr std::string_view BundleResourceExtension = "jsbundle";

}  // namespace

std::optional<URL> HostDelegate::sourceLocation(const HostBridge* bridge) {
  if (bridge != nullptr) {
    // A bridge that answers with no location falls through, the same as a null bridge.
    if (const std::optional<URL>& own = bridge->bundleLocation()) {
      return own;
    }
  }
  // Through the virtual, so that a further subclass's answer counts.
  return bundleLocation();
}

std::optional<URL> HostDelegate::bundleLocation() {
  return NSBundle::mainBundle()->URLForResourceWithExtension(BundleResourceName,
                                                             BundleResourceExtension);
}

}  // namespace quarvel
