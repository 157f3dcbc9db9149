#pragma once
// EventScript: what one run of the application is asked to go through, read
// from its command line: the launch options, the main screen's size, and the
// platform events to deliver after the launch, in the order given.
//
//   auto parsed = EventScript::parse(arguments);  // the arguments after the program name
//   if (const auto* error = std::get_if<EventScriptError>(&parsed)) { ... error->message ... }
//
// The events are an ordered sequence of repeatable flags, some qualified by
// the flags right after them (--open-url URL --source-app APP-ID), so the
// command line is read by hand, left to right. Everything is checked before
// a script is answered: a script is either whole or not made at all.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/LaunchOptions.h"
#include "platform/uikit/OpenURLOptions.h"

enum class LifecycleEvent {
  BecomeActive,
  ResignActive,
  EnterBackground,
  EnterForeground,
  MemoryWarning
};

// A URL opened with the application.
struct OpenURLEvent {
  URL url;
  OpenURLOptions options;
  friend bool operator==(const OpenURLEvent&, const OpenURLEvent&) = default;
};

// A user activity handed over to the application.
struct ContinueActivityEvent {
  std::string activityType;
  std::optional<URL> webpageURL;
  friend bool operator==(const ContinueActivityEvent&, const ContinueActivityEvent&) = default;
};

// Events for a background transfer session that finished while the
// application was not running.
struct BackgroundSessionEvent {
  std::string identifier;
  friend bool operator==(const BackgroundSessionEvent&, const BackgroundSessionEvent&) = default;
};

using PlatformEvent =
    std::variant<LifecycleEvent, OpenURLEvent, ContinueActivityEvent, BackgroundSessionEvent>;

// Why a command line cannot be used, without a prefix. Arguments quoted in it
// are as given, not escaped: whoever writes it out escapes it (errorLine).
struct EventScriptError {
  std::string message;
};

struct EventScript {
  // --help was asked for before any fault; nothing is to be run.
  bool helpRequested = false;
  // None when no launch flag was given; empty with --launch-empty.
  std::optional<LaunchOptions> launchOptions;
  // The main screen's size in points, when given.
  std::optional<CGSize> screenSize;
  std::vector<PlatformEvent> events;

  friend bool operator==(const EventScript&, const EventScript&) = default;

  // Reads `arguments` (without the program name) left to right; the first
  // fault, or --help, ends the reading.
  static std::variant<EventScript, EventScriptError> parse(
      std::span<const std::string_view> arguments);

  // The --help text, naming the program `programName`.
  static std::string usage(std::string_view programName);
};
