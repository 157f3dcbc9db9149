#include "platform/foundation/LineText.h"

#include "platform/foundation/Utf8.h"

namespace {

constexpr char Backslash = '\\';
constexpr std::string_view HexDigits = "0123456789ABCDEF";

void appendEscapedByte(std::string& out, unsigned char byte) {
  out += Backslash;
  out += 'x';
  out += HexDigits[byte >> 4];
  out += HexDigits[byte & 0x0F];
}

// A two-byte character from U+0080 to U+009F.
bool isC1Control(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
         static_cast<unsigned char>(character[1]) < 0xA0;
}

int upperHexValue(char digit) {
  const std::size_t at = HexDigits.find(digit);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string escapeLineText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    // The run of bytes that stay as they are goes out in one append.
    std::size_t end = at;
    std::size_t length = 0;
    while (end < text.size()) {
      const auto byte = static_cast<unsigned char>(text[end]);
      if (byte >= 0x20 && byte < 0x7F && byte != Backslash) {
        ++end;
        continue;
      }
      length = byte < 0x80 ? 0 : utf8CharacterLength(text.substr(end));
      if (length == 0 || isC1Control(text.substr(end, length))) {
        break;
      }
      end += length;
    }
    out.append(text.substr(at, end - at));
    if (end == text.size()) {
      break;
    }
    // A backslash, a control character, or bytes of no character.
    if (text[end] == Backslash) {
      out += "\\\\";
      at = end + 1;
      continue;
    }
    const std::string_view escaped = text.substr(end, length == 0 ? 1 : length);
    for (const char part : escaped) {
      appendEscapedByte(out, static_cast<unsigned char>(part));
    }
    at = end + escaped.size();
  }
  return out;
}

std::optional<std::string> unescapeLineText(std::string_view escaped) {
  std::string text;
  text.reserve(escaped.size());
  for (std::size_t at = 0; at < escaped.size(); ++at) {
    if (escaped[at] != Backslash) {
      text += escaped[at];
      continue;
    }
    const std::string_view rest = escaped.substr(at + 1);
    if (rest.starts_with(Backslash)) {
      text += Backslash;
      at += 1;
    } else if (rest.size() >= 3 && rest[0] == 'x' && upperHexValue(rest[1]) >= 0 &&
               upperHexValue(rest[2]) >= 0) {
      text += static_cast<char>(upperHexValue(rest[1]) * 16 + upperHexValue(rest[2]));
      at += 3;
    } else {
      return std::nullopt;
    }
  }
  // Whatever the reading above let through that the escaped form would have
  // written otherwise (a raw newline, "\x41" for "A", a character split into
  // escaped and raw bytes) shows as a difference here.
  if (escapeLineText(text) != escaped) {
    return std::nullopt;
  }
  return text;
}
