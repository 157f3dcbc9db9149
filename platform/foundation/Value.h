#pragma once
// Value: what a platform dictionary holds under a key (launch options, open-URL
// options, notification payloads): a flag, a number, a text or a URL.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/foundation/URL.h"

using Value = std::variant<bool, std::int64_t, std::string, URL>;

// A short, human-readable form of the value on one line: yes/no, the number,
// the text in double quotes (quotes, backslashes and control characters
// escaped), or the URL's text.
std::string describeValue(const Value& value);
