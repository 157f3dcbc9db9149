/*
 * Declares the small value types that the application-delegate callbacks take and answer: byte
 * buffers, notification payloads, application and fetch states, an interface-orientation bit mask,
 * shortcut items and completion blocks.
 */
#pragma once
// The smaller types that the application-delegate callbacks take and answer.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/runtime/Block.h"

// Bytes, such as a push-notification device token.
using NSData = std::vector<std::uint8_t>;

// The payload of a remote notification.
using NotificationPayload = std::map<std::string, Value>;

enum class UIApplicationState { Active, Inactive, Background };

enum class UIBackgroundFetchResult { NewData, NoData, Failed };

using UIInterfaceOrientationMask = std::uint32_t;
// Each orientation is one bit, bits 1 to 4, so masks combine with `|` and bit 0 is never set.
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortrait = 1u << 1;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortraitUpsideDown = 1u << 2;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeRight = 1u << 3;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeLeft = 1u << 4;
// Landscape is bit 4 | bit 3 = 16 + 8 = 24; AllButUpsideDown adds Portrait's 2 for 26, and All
// adds PortraitUpsideDown's 4 for 30.
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscape =
    UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAllButUpsideDown =
    UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAll =
    UIInterfaceOrientationMaskAllButUpsideDown | UIInterfaceOrientationMaskPortraitUpsideDown;

// A quick action chosen from the application's icon.
struct UIApplicationShortcutItem {
  std::string type;
  std::string localizedTitle;
};

using CompletionHandler = Block<void()>;
using FetchCompletionHandler = Block<void(UIBackgroundFetchResult)>;
using ShortcutCompletionHandler = Block<void(bool)>;
