#pragma once
// Value: what a platform dictionary holds under a key (launch options, open-URL
// options, notification payloads): a flag, a number, a text or a URL.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/foundation/URL.h"

using Value = std::variant<bool, std::int64_t, std::string, URL>;

// A short, human-readable form of the value: yes/no, the number, the text in
// double quotes, or the URL's text. The text is not escaped here: the writer
// of the line it goes on escapes it with the rest (see LineText.h).
std::string describeValue(const Value& value);

// "{Key: value, Key: value}" for a map whose keys carry their text as
// `rawValue`, in the map's order, each value as describeValue gives it; "{}"
// when empty.
template <class KeyedValues>
std::string describeKeyedValues(const KeyedValues& entries) {
  std::string text = "{";
  for (const auto& [key, value] : entries) {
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
