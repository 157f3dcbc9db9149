/*
 * Reads one run's command line into an EventScript. Reader walks the arguments left to right,
 * looks each one up in KnownFlags, and takes the argument after it as its value only when the flag
 * has a value name and that argument does not start with "--". apply then sends each flag to a
 * step that appends an event, sets the screen size or gathers a launch option, and the first fault
 * ends the reading. Launch options build up in a separate map and go into the script only once
 * every argument has been read. The `qualified` state lets --source-app, --annotation,
 * --open-in-place and --webpage-url attach to the event read just before them.
 */
#include "platform/uikit/EventScript.h"

#include <array>
#include <utility>

#include "platform/foundation/Utf8.h"
#include "platform/uikit/PointsText.h"

namespace {

// One value per command-line option; apply's switch has a case for each.
enum class Flag {
  Help,
  LaunchURL,
  LaunchSource,
  LaunchActivity,
  LaunchEmpty,
  Screen,
  BecomeActive,
  ResignActive,
  EnterBackground,
  EnterForeground,
  MemoryWarning,
  OpenURL,
  SourceApp,
  Annotation,
  OpenInPlace,
  ContinueActivity,
  WebpageURL,
  BackgroundSession,
};

// valueName decides whether read consumes a following argument, and it names that value in the
// "needs its" message.
struct KnownFlag {
  std::string_view name;
  Flag flag;
  std::string_view valueName;  // empty for a flag that takes no value
};

// Order does not matter to lookup, because the names are distinct; the usage text is kept
// separately from this table.
constexpr std::array KnownFlags{
    KnownFlag{"--help", Flag::Help, ""},
    KnownFlag{"--launch-url", Flag::LaunchURL, "URL"},
    KnownFlag{"--launch-source", Flag::LaunchSource, "APP-ID"},
    KnownFlag{"--launch-activity", Flag::LaunchActivity, "TYPE"},
    KnownFlag{"--launch-empty", Flag::LaunchEmpty, ""},
    KnownFlag{"--screen", Flag::Screen, "WIDTHxHEIGHT"},
    KnownFlag{"--become-active", Flag::BecomeActive, ""},
    KnownFlag{"--resign-active", Flag::ResignActive, ""},
    KnownFlag{"--enter-background", Flag::EnterBackground, ""},
    KnownFlag{"--enter-foreground", Flag::EnterForeground, ""},
    KnownFlag{"--memory-warning", Flag::MemoryWarning, ""},
    KnownFlag{"--open-url", Flag::OpenURL, "URL"},
    KnownFlag{"--source-app", Flag::SourceApp, "APP-ID"},
    KnownFlag{"--annotation", Flag::Annotation, "TEXT"},
    KnownFlag{"--open-in-place", Flag::OpenInPlace, ""},
    KnownFlag{"--continue-activity", Flag::ContinueActivity, "TYPE"},
    KnownFlag{"--webpage-url", Flag::WebpageURL, "URL"},
    KnownFlag{"--background-session", Flag::BackgroundSession, "IDENTIFIER"},
};

// Checked at compile time, so a duplicated name fails the build, and findFlag's first match is the
// only match.
constexpr bool flagNamesAreDistinct() {
  for (std::size_t i = 0; i < KnownFlags.size(); ++i) {
    for (std::size_t j = i + 1; j < KnownFlags.size(); ++j) {
      if (KnownFlags[i].name == KnownFlags[j].name) {
        return false;
      }
    }
  }
  return true;
}
static_assert(flagNamesAreDistinct());

// Exact, case-sensitive match of the whole argument, so "--screen=390x844" is not found and gets
// "unknown option". The pointer refers into the static table.
const KnownFlag* findFlag(std::string_view name) {
  for (const KnownFlag& known : KnownFlags) {
    if (known.name == name) {
      return &known;
    }
  }
  return nullptr;
}

// Reads as the next flag, not as a value.
bool looksLikeFlag(std::string_view argument) {
  // Because of this, no value can itself begin with "--": "--launch-url --open-url" leaves
  // --launch-url without a value.
  return argument.starts_with("--");
}

// An argument as it appears in a message: quoted and cut short, between two
// characters. The error line escapes it.
std::string quote(std::string_view argument) {
  // Uses utf8Prefix to cut the text at a character boundary. The "..." is added whenever the kept
  // bytes are fewer than the argument's, and describeValue of the text supplies the quotes.
  constexpr std::size_t Shown = 80;
  std::string text(utf8Prefix(argument, Shown));
  if (text.size() < argument.size()) {
    text += "...";
  }
  return describeValue(Value(std::move(text)));
}

// parsePoints accepts only unsigned plain decimals, so this test in effect rejects zero: "0" or
// "0.0" give none.
std::optional<double> parsePositiveSize(std::string_view text) {
  const std::optional<double> value = parsePoints(text);
  if (!value || *value <= 0) {
    return std::nullopt;
  }
  return value;
}

// Splits at the first lower-case 'x': "390x844" gives 390 by 844. "390X844", "x844" and
// "390x844x2" give none, the last because its height "844x2" does not parse.
std::optional<CGSize> parseScreenSize(std::string_view text) {
  const std::size_t separator = text.find('x');
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<double> width = parsePositiveSize(text.substr(0, separator));
  const std::optional<double> height = parsePositiveSize(text.substr(separator + 1));
  if (!width || !height) {
    return std::nullopt;
  }
  return CGSize{*width, *height};
}

// The reading of one command line. Each step answers a fault, or none.
class Reader {
 public:
  // Keeps only a view of the arguments, so they must outlive the reader; parse uses it within one
  // call.
  explicit Reader(std::span<const std::string_view> commandLine) : arguments(commandLine) {}

  // Single use: `next` and the gathered state are never reset.
  std::variant<EventScript, EventScriptError> read() {
    while (next < arguments.size()) {
      // `next` moves past the flag before any value is taken, so value consumption and the loop
      // stay in step.
      const std::string_view argument = arguments[next++];
      const KnownFlag* known = findFlag(argument);
      if (known == nullptr) {
        return EventScriptError{looksLikeFlag(argument)
                                    ? "unknown option " + quote(argument) + " (see --help)"
                                    : "unexpected argument " + quote(argument) +
                                          " (options start with --)"};
      }
      // Help replaces everything read so far with a fresh script. Faults before it have already
      // returned, and arguments after it are never checked: "--help --bogus" gives help, while
      // "--bogus --help" gives an error.
      if (known->flag == Flag::Help) {
        EventScript help;
        help.helpRequested = true;
        return help;
      }
      // An absent value stays nullopt rather than empty text. Each step decides what that means:
      // --annotation accepts "" but not a missing value.
      std::optional<std::string_view> value;
      if (!known->valueName.empty() && next < arguments.size() && !looksLikeFlag(arguments[next])) {
        value = arguments[next++];
      }
      if (std::optional<std::string> fault = apply(*known, value)) {
        return EventScriptError{std::move(*fault)};
      }
    }
    // The two branches never both apply, because --launch-empty and the launch flags refuse each
    // other in either order. With neither given, launchOptions stays none.
    if (launchEmpty) {
      script.launchOptions.emplace();
    } else if (!launch.empty()) {
      script.launchOptions = std::move(launch);
    }
    return std::move(script);
  }

 private:
  // What the qualifier flags apply to: the event of the flag read just before.
  enum class Qualified { Nothing, OpenURL, ContinueActivity };

  std::optional<std::string> apply(const KnownFlag& known, std::optional<std::string_view> value) {
    // Every flag clears `qualified`, and only the steps that set it again keep a chain going.
    // "--open-url u --become-active --source-app a" therefore fails, because --become-active
    // cleared it.
    const Qualified before = std::exchange(qualified, Qualified::Nothing);
    switch (known.flag) {
      case Flag::Help:
        return std::nullopt;  // handled by read()
      case Flag::LaunchURL:
        return addLaunchURL(known, value);
      case Flag::LaunchSource:
        // An empty APP-ID such as "" counts as missing.
        if (!value || value->empty()) {
          return missing(known);
        }
        return addLaunchOption(known, UIApplicationLaunchOptionsSourceApplicationKey,
                               std::string(*value));
      case Flag::LaunchActivity:
        if (!value || value->empty()) {
          return std::string(known.name) + ": an activity without a type";
        }
        return addLaunchOption(known, UIApplicationLaunchOptionsUserActivityTypeKey,
                               std::string(*value));
      case Flag::LaunchEmpty:
        // One half of the mutual exclusion: a launch option given first is caught here, and
        // addLaunchOption catches the reverse order.
        if (launchEmpty) {
          return givenTwice(known);
        }
        if (!launch.empty()) {
          return cannotCombineWithLaunchEmpty();
        }
        launchEmpty = true;
        return std::nullopt;
      case Flag::Screen:
        return setScreen(known, value);
      case Flag::BecomeActive:
        return addLifecycle(LifecycleEvent::BecomeActive);
      case Flag::ResignActive:
        return addLifecycle(LifecycleEvent::ResignActive);
      case Flag::EnterBackground:
        return addLifecycle(LifecycleEvent::EnterBackground);
      case Flag::EnterForeground:
        return addLifecycle(LifecycleEvent::EnterForeground);
      case Flag::MemoryWarning:
        return addLifecycle(LifecycleEvent::MemoryWarning);
      case Flag::OpenURL:
        return addOpenURL(known, value);
      case Flag::SourceApp:
        if (!value || value->empty()) {
          return missing(known);
        }
        return qualifyOpenURL(known, before, UIApplicationOpenURLOptionsSourceApplicationKey,
                              std::string(*value));
      case Flag::Annotation:
        if (!value) {
          return missing(known);
        }
        return qualifyOpenURL(known, before, UIApplicationOpenURLOptionsAnnotationKey,
                              std::string(*value));
      case Flag::OpenInPlace:
        // Takes no value; it stores true under its key.
        return qualifyOpenURL(known, before, UIApplicationOpenURLOptionsOpenInPlaceKey, true);
      case Flag::ContinueActivity:
        if (!value || value->empty()) {
          return std::string(known.name) + ": an activity without a type";
        }
        // The web page URL stays unset until a --webpage-url right after it fills it in.
        script.events.emplace_back(ContinueActivityEvent{std::string(*value), std::nullopt});
        qualified = Qualified::ContinueActivity;
        return std::nullopt;
      case Flag::WebpageURL:
        return qualifyContinueActivity(known, before, value);
      case Flag::BackgroundSession:
        if (!value || value->empty()) {
          return missing(known);
        }
        // It does not set `qualified`, so any qualifier right after it is refused.
        script.events.emplace_back(BackgroundSessionEvent{std::string(*value)});
        return std::nullopt;
    }
    // Reached only for a Flag value that none of the cases names.
    return std::nullopt;
  }

  static std::string missing(const KnownFlag& known) {
    // For example "--screen needs its WIDTHxHEIGHT".
    return std::string(known.name) + " needs its " + std::string(known.valueName);
  }

  static std::string givenTwice(const KnownFlag& known) {
    return std::string(known.name) + " given twice";
  }

  static std::string cannotCombineWithLaunchEmpty() {
    return "--launch-empty cannot be combined with other launch options";
  }

  // The URL in `value`, or the fault that says which text and why not.
  static std::variant<URL, std::string> readURL(const KnownFlag& known,
                                                std::optional<std::string_view> value) {
    if (!value) {
      return missing(known);
    }
    // validationError gives the reason for bad text; the dereference below relies on
    // URL::fromString succeeding whenever it finds none.
    if (std::optional<std::string> why = URL::validationError(*value)) {
      return std::string(known.name) + " " + quote(*value) + " is not a URL: " + *why;
    }
    return *URL::fromString(*value);
  }

  std::optional<std::string> addLaunchURL(const KnownFlag& known,
                                          std::optional<std::string_view> value) {
    std::variant<URL, std::string> url = readURL(known, value);
    if (auto* fault = std::get_if<std::string>(&url)) {
      return std::move(*fault);
    }
    return addLaunchOption(known, UIApplicationLaunchOptionsURLKey, std::get<URL>(std::move(url)));
  }

  std::optional<std::string> addLaunchOption(const KnownFlag& known,
                                             UIApplicationLaunchOptionsKey key, Value value) {
    if (launchEmpty) {
      return cannotCombineWithLaunchEmpty();
    }
    // emplace leaves the map unchanged and reports false when the key is already present, so a
    // second --launch-url is refused rather than replacing the first.
    if (!launch.emplace(key, std::move(value)).second) {
      return givenTwice(known);
    }
    return std::nullopt;
  }

  std::optional<std::string> setScreen(const KnownFlag& known,
                                       std::optional<std::string_view> value) {
    if (!value) {
      return missing(known);
    }
    // Tested before parsing, so a second --screen is refused even when its text is valid.
    if (script.screenSize) {
      return givenTwice(known);
    }
    script.screenSize = parseScreenSize(*value);
    if (!script.screenSize) {
      return std::string(known.name) + " " + quote(*value) +
             " is not a size: expected WIDTHxHEIGHT in points, both above zero";
    }
    return std::nullopt;
  }

  std::optional<std::string> addLifecycle(LifecycleEvent event) {
    script.events.emplace_back(event);
    return std::nullopt;
  }

  std::optional<std::string> addOpenURL(const KnownFlag& known,
                                        std::optional<std::string_view> value) {
    std::variant<URL, std::string> url = readURL(known, value);
    if (auto* fault = std::get_if<std::string>(&url)) {
      return std::move(*fault);
    }
    // Starts with no options, and sets `qualified` so the qualifier flags that follow can attach
    // to it.
    script.events.emplace_back(OpenURLEvent{std::get<URL>(std::move(url)), {}});
    qualified = Qualified::OpenURL;
    return std::nullopt;
  }

  std::optional<std::string> qualifyOpenURL(const KnownFlag& known, Qualified before,
                                            UIApplicationOpenURLOptionsKey key, Value value) {
    // When `before` is OpenURL, the last event is the OpenURLEvent that set it, since any other
    // flag would have cleared it. That makes the std::get below succeed.
    if (before != Qualified::OpenURL) {
      return std::string(known.name) + " must follow an --open-url URL";
    }
    OpenURLOptions& options = std::get<OpenURLEvent>(script.events.back()).options;
    if (!options.emplace(key, std::move(value)).second) {
      return std::string(known.name) + " given twice for one --open-url";
    }
    // Restored so that qualifiers chain: "--open-url u --source-app a --open-in-place" fills both
    // keys into one event.
    qualified = Qualified::OpenURL;
    return std::nullopt;
  }

  std::optional<std::string> qualifyContinueActivity(const KnownFlag& known, Qualified before,
                                                     std::optional<std::string_view> value) {
    // As with qualifyOpenURL, passing this check means the last event is the
    // ContinueActivityEvent.
    if (before != Qualified::ContinueActivity) {
      return std::string(known.name) + " must follow a --continue-activity TYPE";
    }
    std::variant<URL, std::string> url = readURL(known, value);
    if (auto* fault = std::get_if<std::string>(&url)) {
      return std::move(*fault);
    }
    std::optional<URL>& webpage = std::get<ContinueActivityEvent>(script.events.back()).webpageURL;
    // Tested after the URL is read, so a bad URL is reported before a repeat would be.
    if (webpage) {
      return std::string(known.name) + " given twice for one --continue-activity";
    }
    webpage = std::get<URL>(std::move(url));
    qualified = Qualified::ContinueActivity;
    return std::nullopt;
  }

  const std::span<const std::string_view> arguments;
  std::size_t next = 0;
  EventScript script;
  // Kept apart from `script` so that read can tell "no launch flag" from an empty map.
  LaunchOptions launch;
  bool launchEmpty = false;
  Qualified qualified = Qualified::Nothing;
};

}  // namespace

// Makes a fresh Reader for each call, since a Reader cannot be reused.
std::variant<EventScript, EventScriptError> EventScript::parse(
    std::span<const std::string_view> arguments) {
  return Reader(arguments).read();
}

// Inserts programName as given, and the text ends with a newline.
std::string EventScript::usage(std::string_view programName) {
  std::string text = "usage: ";
  text += programName;
  text += R"( [option...]

Runs the application: launches it, delivers the events below in the order
given, then ends it.

Launch:
  --launch-url URL          launched to open URL
  --launch-source APP-ID    launched at the request of the application APP-ID
  --launch-activity TYPE    launched to continue a user activity of TYPE
  --launch-empty            launch options present but empty
                            (without any of these: no launch options at all)
  --screen WIDTHxHEIGHT     the main screen's size in points (default 390x844)

Events:
  --become-active  --resign-active  --enter-background  --enter-foreground
  --memory-warning
  --open-url URL            a URL opened with the application, qualified by
                            the flags right after it:
    --source-app APP-ID       the application that opened it
    --annotation TEXT         a value the opener attached
    --open-in-place           the file is to be opened in place
  --continue-activity TYPE  a user activity handed over, qualified by:
    --webpage-url URL         its web page URL
  --background-session IDENTIFIER
                            events of a finished background transfer session

  --help                    this text

Exit status: 0 after a complete run, 64 for a command line that cannot be
used, 70 when the application or its delegate cannot be made or the run
fails, 71 when memory runs out, 74 when the output cannot be written.
)";
  return text;
}
