// Fuzzes the escaped line form (LineText.h) with arbitrary bytes: the escaped
// form must be safe on a line (well-formed UTF-8 with no C0 or C1 control
// character and no DEL, so never a newline or carriage return) and must read
// back to exactly the bytes it was made from. Any breach stops the run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/LineText.h"

namespace {

// The length of the well-formed UTF-8 character `text` starts with, or 0;
// written here from the standard's table rather than taken from the code
// under test.
std::size_t wellFormedLength(std::string_view text) {
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (text.size() < length || at(1) < low || at(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

bool isSafeOnALine(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = wellFormedLength(text);
    if (length == 0) {
      return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x20 || lead == 0x7F) {
      return false;
    }
    if (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      return false;  // U+0080 to U+009F
    }
    text.remove_prefix(length);
  }
  return true;
}

void check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string escaped = escapeLineText(text);
  check(isSafeOnALine(escaped));
  check(escaped.find('\n') == std::string::npos);
  check(escaped.find('\r') == std::string::npos);
  const std::optional<std::string> back = unescapeLineText(escaped);
  check(back.has_value() && *back == text);
  // Read as an escaped form itself, the input is refused or reads back to a
  // text whose escaped form it is.
  if (const std::optional<std::string> read = unescapeLineText(text)) {
    check(escapeLineText(*read) == text);
  }
  return 0;
}
