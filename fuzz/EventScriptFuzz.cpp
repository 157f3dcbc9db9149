// libFuzzer harness for the command-line reader: the input is a command line
// with its arguments separated by NUL bytes, which no argument can hold.
//
// Besides not crashing, a reading must keep its promises: a refusal is one
// line of printable text once escaped, and a script carries only URLs that
// read as URLs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/LineText.h"
#include "platform/uikit/EventScript.h"

namespace {

std::vector<std::string_view> splitArguments(std::string_view input) {
  std::vector<std::string_view> arguments;
  if (input.empty()) {
    return arguments;
  }
  std::size_t start = 0;
  for (std::size_t end = input.find('\0'); end != std::string_view::npos;
       end = input.find('\0', start)) {
    arguments.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  arguments.push_back(input.substr(start));
  return arguments;
}

void check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool isURL(const URL& url) {
  return URL::fromString(url.absoluteString()) == url;
}

void checkValue(const Value& value) {
  if (const URL* url = std::get_if<URL>(&value)) {
    check(isURL(*url));
  }
}

void checkScript(const EventScript& script, std::size_t argumentCount) {
  check(script.events.size() <= argumentCount);
  if (script.launchOptions) {
    for (const auto& [key, value] : *script.launchOptions) {
      checkValue(value);
    }
  }
  if (script.screenSize) {
    check(script.screenSize->width > 0 && script.screenSize->height > 0);
  }
  for (const PlatformEvent& event : script.events) {
    if (const auto* open = std::get_if<OpenURLEvent>(&event)) {
      check(isURL(open->url));
      for (const auto& [key, value] : open->options) {
        checkValue(value);
      }
    } else if (const auto* activity = std::get_if<ContinueActivityEvent>(&event)) {
      check(!activity->activityType.empty());
      check(!activity->webpageURL || isURL(*activity->webpageURL));
    } else if (const auto* session = std::get_if<BackgroundSessionEvent>(&event)) {
      check(!session->identifier.empty());
    }
  }
}

// A refusal goes to standard error as one line, through the escaped form the
// error line is written in: no byte of the message may break that line.
void checkError(const EventScriptError& error) {
  check(!error.message.empty());
  for (const char c : escapeLineText(error.message)) {
    const auto byte = static_cast<unsigned char>(c);
    check(byte >= 0x20 && byte != 0x7f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> arguments = splitArguments(input);
  const auto parsed = EventScript::parse(arguments);
  if (const auto* error = std::get_if<EventScriptError>(&parsed)) {
    checkError(*error);
  } else {
    const EventScript& script = std::get<EventScript>(parsed);
    checkScript(script, arguments.size());
    // Reading is a function of the arguments alone.
    const auto again = EventScript::parse(arguments);
    check(std::holds_alternative<EventScript>(again) && std::get<EventScript>(again) == script);
  }
  return 0;
}
