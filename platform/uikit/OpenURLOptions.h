#pragma once
// Open-URL options: what the platform tells about a URL opened with the
// application, keyed by the platform's open-URL option keys.

#include <compare>
#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

struct UIApplicationOpenURLOptionsKey {
  std::string_view rawValue;
  friend bool operator==(const UIApplicationOpenURLOptionsKey&,
                         const UIApplicationOpenURLOptionsKey&) = default;
  friend auto operator<=>(const UIApplicationOpenURLOptionsKey&,
                          const UIApplicationOpenURLOptionsKey&) = default;
};

// The bundle identifier of the application that opened the URL (a text).
inline constexpr UIApplicationOpenURLOptionsKey UIApplicationOpenURLOptionsSourceApplicationKey{
    "UIApplicationOpenURLOptionsSourceApplicationKey"};
// A value the opening application attached (a text).
inline constexpr UIApplicationOpenURLOptionsKey UIApplicationOpenURLOptionsAnnotationKey{
    "UIApplicationOpenURLOptionsAnnotationKey"};
// Whether the file must be opened in place rather than copied (a flag).
inline constexpr UIApplicationOpenURLOptionsKey UIApplicationOpenURLOptionsOpenInPlaceKey{
    "UIApplicationOpenURLOptionsOpenInPlaceKey"};

using OpenURLOptions = std::map<UIApplicationOpenURLOptionsKey, Value>;

// The options on one line, in key order: "{}" when empty, else
// "{Key: value, Key: value}" with each value as describeValue gives it.
inline std::string describeOpenURLOptions(const OpenURLOptions& options) {
  return describeKeyedValues(options);
}
