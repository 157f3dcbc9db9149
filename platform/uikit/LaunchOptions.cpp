/*
 * Formats launch options on one line as "{Key: value, ...}", in the map's key order.
 */
#include "platform/uikit/LaunchOptions.h"

std::string describeLaunchOptions(const LaunchOptions& options) {
  std::string text = "{";
  for (const auto& [key, value] : options) {
    if (text.size() > 1) {
      text += ", ";
    }
    text += key.rawValue;
    text += ": ";
    text += describeValue(value);
  }
  text += '}';
  return text;
}
