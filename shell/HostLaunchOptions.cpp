#include "shell/HostLaunchOptions.h"

#include <string>

namespace quarvel {

std::optional<AnyHashableDictionary> makeHostLaunchOptions(
    const std::optional<LaunchOptions>& launchOptions) {
  if (!launchOptions) {
    return std::nullopt;
  }
  AnyHashableDictionary converted;
  converted.reserve(launchOptions->size());
  // Launch-option keys are distinct, so no entry replaces another.
  for (const auto& [key, value] : *launchOptions) {
    converted.emplace(AnyHashable(std::string(key.rawValue)), value);
  }
  return converted;
}

}  // namespace quarvel
