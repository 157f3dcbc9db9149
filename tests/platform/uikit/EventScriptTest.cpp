/*
 * Tests the command-line reader that turns arguments into an event script: launch options, a
 * screen size, a help request and an ordered list of platform events, or one error message. Small
 * helpers build expected scripts with a single part set, and each case compares the whole script
 * by equality. The good cases cover every flag, including modifiers that attach to the --open-url
 * or --continue-activity before them. The bad cases fix the exact message text, including how long
 * or non-UTF-8 arguments are shortened; further checks cover screen sizes and the usage text.
 */
#include "platform/uikit/EventScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string_view>;

// Dereferences with no check, so it must only be given texts that parse as URLs.
URL url(std::string_view text) {
  return *URL::fromString(text);
}

std::variant<EventScript, EventScriptError> parse(const Arguments& arguments) {
  return EventScript::parse(arguments);
}

// Starts from a default script, so every field not set here must stay at its default for equality
// to hold.
EventScript withEvents(std::vector<PlatformEvent> events) {
  EventScript script;
  script.events = std::move(events);
  return script;
}

EventScript withLaunchOptions(std::optional<LaunchOptions> options) {
  EventScript script;
  script.launchOptions = std::move(options);
  return script;
}

TEST(EventScriptTest, GoodCommandLinesGiveTheirScripts) {
  EventScript screen;
  screen.screenSize = CGSize{320.5, 568};
  EventScript help;
  help.helpRequested = true;
  // A path of 64 KiB checks that a long URL is accepted whole; length only shortens error
  // messages.
  const std::string longURL = "https://x.example/" + std::string(64 * 1024, 'a');

  // --launch-empty gives an options dictionary with no keys, which differs from the empty argument
  // list with no options at all. Activity types are kept as the text given, not mapped to
  // constants. Lifecycle flags may repeat and keep their order. --open-in-place, --source-app and
  // --annotation attach to the --open-url before them, and an empty annotation is kept as empty
  // text. --webpage-url attaches to the --continue-activity before it. Later URLs and activities
  // start with no options.
  const std::pair<Arguments, EventScript> cases[] = {
      {{}, EventScript{}},
      {{"--launch-empty"}, withLaunchOptions(LaunchOptions{})},
      {{"--launch-url", "quarvel://start", "--launch-source", "com.example.mail",
        "--launch-activity", "NSUserActivityTypeBrowsingWeb"},
       withLaunchOptions(LaunchOptions{
           {UIApplicationLaunchOptionsURLKey, url("quarvel://start")},
           {UIApplicationLaunchOptionsSourceApplicationKey, std::string("com.example.mail")},
           {UIApplicationLaunchOptionsUserActivityTypeKey,
            std::string("NSUserActivityTypeBrowsingWeb")}})},
      {{"--screen", "320.5x568"}, screen},
      {{"--become-active", "--resign-active", "--enter-background", "--enter-foreground",
        "--memory-warning", "--become-active"},
       withEvents({LifecycleEvent::BecomeActive, LifecycleEvent::ResignActive,
                   LifecycleEvent::EnterBackground, LifecycleEvent::EnterForeground,
                   LifecycleEvent::MemoryWarning, LifecycleEvent::BecomeActive})},
      {{"--open-url", "https://x.example/a", "--open-in-place", "--source-app", "com.example.b",
        "--annotation", "", "--open-url", "quarvel://b"},
       withEvents({OpenURLEvent{url("https://x.example/a"),
                                {{UIApplicationOpenURLOptionsOpenInPlaceKey, true},
                                 {UIApplicationOpenURLOptionsSourceApplicationKey,
                                  std::string("com.example.b")},
                                 {UIApplicationOpenURLOptionsAnnotationKey, std::string()}}},
                   OpenURLEvent{url("quarvel://b"), {}}})},
      {{"--open-url", longURL}, withEvents({OpenURLEvent{url(longURL), {}}})},
      {{"--continue-activity", "NSUserActivityTypeBrowsingWeb", "--webpage-url",
        "https://x.example/u", "--continue-activity", "com.example.page"},
       withEvents(
           {ContinueActivityEvent{"NSUserActivityTypeBrowsingWeb", url("https://x.example/u")},
            ContinueActivityEvent{"com.example.page", std::nullopt}})},
      {{"--background-session", "com.example.transfer", "--memory-warning"},
       withEvents({BackgroundSessionEvent{"com.example.transfer"}, LifecycleEvent::MemoryWarning})},
      // --help ends the reading: what follows is not looked at.
      {{"--become-active", "--help", "--no-such-flag"}, help},
  };
  for (const auto& [arguments, expected] : cases) {
    const auto parsed = parse(arguments);
    const auto* script = std::get_if<EventScript>(&parsed);
    // On failure the parser's message is printed, so a refused case shows why.
    ASSERT_NE(script, nullptr) << std::get<EventScriptError>(parsed).message;
    // Each case is labelled by its first argument, or "(none)" for the empty line.
    EXPECT_EQ(*script, expected) << (arguments.empty() ? "(none)" : arguments.front());
  }
}

TEST(EventScriptTest, LaunchFlagsAfterEventsStillMakeLaunchOptions) {
  // Launch flags go into the launch options wherever they stand, even after events, and never into
  // the event list.
  const auto parsed = parse({"--become-active", "--launch-source", "com.example.mail"});
  const auto& script = std::get<EventScript>(parsed);
  EXPECT_EQ(script.launchOptions, (LaunchOptions{{UIApplicationLaunchOptionsSourceApplicationKey,
                                                  std::string("com.example.mail")}}));
  EXPECT_EQ(script.events, std::vector<PlatformEvent>{LifecycleEvent::BecomeActive});
}

TEST(EventScriptTest, BadCommandLinesGiveOneLineSayingWhichAndWhy) {
  const std::pair<Arguments, std::string> cases[] = {
      {{"--frobnicate"}, R"(unknown option "--frobnicate" (see --help))"},
      {{"start"}, R"(unexpected argument "start" (options start with --))"},
      {{"--become-active", "--help=yes"}, R"(unknown option "--help=yes" (see --help))"},
      {{"--open-url"}, "--open-url needs its URL"},
      {{"--open-url", "--become-active"}, "--open-url needs its URL"},
      {{"--open-url", "x.example/a"}, R"(--open-url "x.example/a" is not a URL: it has no scheme)"},
      {{"--open-url", "https://x.example/a b"},
       R"(--open-url "https://x.example/a b" is not a URL: a space at position 19)"},
      {{"--open-url", "https://x.example/%zz"},
       R"(--open-url "https://x.example/%zz" is not a URL: bad percent-encoding at position 18)"},
      // Arguments are quoted as given; the error line escapes them.
      {{"--open-url", "https://x.example/\n"},
       "--open-url \"https://x.example/\n\" is not a URL: a control character at position 18"},
      {{"--open-url", ""}, R"(--open-url "" is not a URL: it is empty)"},
      {{"--launch-url", "quarvel"}, R"(--launch-url "quarvel" is not a URL: it has no scheme)"},
      {{"--source-app", "com.example.b"}, "--source-app must follow an --open-url URL"},
      {{"--open-url", "quarvel://a", "--become-active", "--open-in-place"},
       "--open-in-place must follow an --open-url URL"},
      {{"--continue-activity", "t", "--annotation", "x"},
       "--annotation must follow an --open-url URL"},
      {{"--open-url", "quarvel://a", "--source-app", "a", "--source-app", "b"},
       "--source-app given twice for one --open-url"},
      {{"--open-url", "quarvel://a", "--source-app"}, "--source-app needs its APP-ID"},
      {{"--open-url", "quarvel://a", "--source-app", ""}, "--source-app needs its APP-ID"},
      {{"--continue-activity"}, "--continue-activity: an activity without a type"},
      {{"--continue-activity", ""}, "--continue-activity: an activity without a type"},
      {{"--continue-activity", "--webpage-url", "https://x.example"},
       "--continue-activity: an activity without a type"},
      {{"--launch-activity", "--become-active"}, "--launch-activity: an activity without a type"},
      {{"--webpage-url", "https://x.example"},
       "--webpage-url must follow a --continue-activity TYPE"},
      {{"--continue-activity", "t", "--webpage-url", "x"},
       R"(--webpage-url "x" is not a URL: it has no scheme)"},
      {{"--continue-activity", "t", "--webpage-url", "https://a.example", "--webpage-url",
        "https://b.example"},
       "--webpage-url given twice for one --continue-activity"},
      {{"--background-session"}, "--background-session needs its IDENTIFIER"},
      {{"--launch-url", "quarvel://a", "--launch-url", "quarvel://b"}, "--launch-url given twice"},
      {{"--launch-empty", "--launch-empty"}, "--launch-empty given twice"},
      {{"--launch-empty", "--launch-url", "quarvel://a"},
       "--launch-empty cannot be combined with other launch options"},
      {{"--launch-source", "a", "--launch-empty"},
       "--launch-empty cannot be combined with other launch options"},
      {{"--screen"}, "--screen needs its WIDTHxHEIGHT"},
      {{"--screen", "390x844", "--screen", "1x1"}, "--screen given twice"},
  };
  for (const auto& [arguments, message] : cases) {
    const auto parsed = parse(arguments);
    const auto* error = std::get_if<EventScriptError>(&parsed);
    // Every case has at least one argument, so front() is always valid here.
    ASSERT_NE(error, nullptr) << arguments.front();
    EXPECT_EQ(error->message, message);
  }
}

TEST(EventScriptTest, ScreenSizeMustBeTwoPositiveNumbers) {
  // Each text breaks one rule: a single number, a missing side, zero, a negative, a third part, a
  // capital X, a letter, a space, inf or nan.
  for (const char* size : {"390", "390x", "x844", "0x844", "390x-1", "390x844x2", "390X844",
                           "ax844", "390 x844", "infx844", "nanx844"}) {
    const auto parsed = parse({"--screen", size});
    const auto* error = std::get_if<EventScriptError>(&parsed);
    ASSERT_NE(error, nullptr) << size;
    // Only the shared part of the message is checked, so this passes whatever text precedes it.
    EXPECT_NE(error->message.find("is not a size: expected WIDTHxHEIGHT"), std::string::npos)
        << error->message;
  }
}

TEST(EventScriptTest, LongTextsAreCutShortInMessages) {
  const std::string text = "no-scheme/" + std::string(1000, 'a');
  // The argument is 1010 bytes: the message must stay under 200 bytes and end the shown part with
  // "...".
  const auto parsed = parse({"--open-url", text});
  const std::string& message = std::get<EventScriptError>(parsed).message;
  EXPECT_LT(message.size(), 200u);
  EXPECT_NE(message.find("...\" is not a URL: it has no scheme"), std::string::npos) << message;
}

TEST(EventScriptTest, LongTextsAreCutBetweenCharacters) {
  // Each text is longer than the 80 bytes shown; the cut falls before the
  // character that would cross the 80th byte.
  const std::string a79(79, 'a');
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {std::string(81, 'a'), std::string(80, 'a')},
      {a79 + "\u00e9", a79},                                               // 2 bytes, over by 1
      {a79.substr(1) + "\u20ac", a79.substr(1)},                           // 3 bytes, over by 1
      {a79.substr(2) + "\U0001F600", a79.substr(2)},                       // 4 bytes, over by 1
      {a79.substr(3) + "\U0001F600" + "a", a79.substr(3) + "\U0001F600"},  // ends at 80
      {a79 + "\xFF\xFF", a79 + "\xFF"},  // bytes of no character are cut one by one
      {a79 + "\xE2\x82", a79 + "\xE2"},  // a truncated character is no character
  };
  // For example, a79 plus "é" is 81 bytes, and "é" takes bytes 79 and 80 of the text counted from
  // zero. Keeping it would go one byte past the 80 shown, so only the 79 a's remain. With
  // "\xFF\xFF", each stray byte counts alone, so the first fits as byte 80.
  for (const auto& c : cases) {
    const auto parsed = parse({"--open-url", c.text});
    const auto* error = std::get_if<EventScriptError>(&parsed);
    ASSERT_NE(error, nullptr);
    // The shown part is quoted raw and followed by "..."; escaping is left to the error line.
    EXPECT_EQ(error->message, "--open-url \"" + c.shown + "...\" is not a URL: it has no scheme");
  }
}

TEST(EventScriptTest, UsageNamesTheProgramAndEveryFlag) {
  const std::string usage = EventScript::usage("Quarvel");
  // The usage text opens with the program name given, not a fixed one.
  EXPECT_TRUE(usage.starts_with("usage: Quarvel [option...]\n"));
  for (const char* flag :
       {"--help", "--launch-url", "--launch-source", "--launch-activity", "--launch-empty",
        "--screen", "--become-active", "--resign-active", "--enter-background",
        "--enter-foreground", "--memory-warning", "--open-url", "--source-app", "--annotation",
        "--open-in-place", "--continue-activity", "--webpage-url", "--background-session"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
