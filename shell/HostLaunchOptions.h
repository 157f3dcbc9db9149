#pragma once
// The launch options as the JavaScript host takes them: the same entries,
// each key erased to a hashable value. No launch options stay none; empty
// launch options give an empty dictionary.

#include <optional>

#include "platform/foundation/AnyHashable.h"
#include "platform/uikit/LaunchOptions.h"

namespace quarvel {

std::optional<AnyHashableDictionary> makeHostLaunchOptions(
    const std::optional<LaunchOptions>& launchOptions);

}  // namespace quarvel
