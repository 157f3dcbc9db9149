#pragma once
// Launch options: why and how the application was launched, keyed by the
// platform's launch-option keys. Ordered by key, so an account of them reads
// the same every time.

#include <compare>
#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

struct UIApplicationLaunchOptionsKey {
  std::string_view rawValue;
  friend bool operator==(const UIApplicationLaunchOptionsKey&,
                         const UIApplicationLaunchOptionsKey&) = default;
  friend auto operator<=>(const UIApplicationLaunchOptionsKey&,
                          const UIApplicationLaunchOptionsKey&) = default;
};

// A URL the application was launched to open.
inline constexpr UIApplicationLaunchOptionsKey UIApplicationLaunchOptionsURLKey{
    "UIApplicationLaunchOptionsURLKey"};
// The bundle identifier of the application that asked for the launch.
inline constexpr UIApplicationLaunchOptionsKey UIApplicationLaunchOptionsSourceApplicationKey{
    "UIApplicationLaunchOptionsSourceApplicationKey"};
// The type of a user activity the application was launched to continue.
inline constexpr UIApplicationLaunchOptionsKey UIApplicationLaunchOptionsUserActivityTypeKey{
    "UIApplicationLaunchOptionsUserActivityTypeKey"};

using LaunchOptions = std::map<UIApplicationLaunchOptionsKey, Value>;

// The options on one line, in key order: "{}" when empty, else
// "{Key: value, Key: value}" with each value as describeValue gives it.
inline std::string describeLaunchOptions(const LaunchOptions& options) {
  return describeKeyedValues(options);
}
