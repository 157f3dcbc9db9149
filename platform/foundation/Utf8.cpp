#include "platform/foundation/Utf8.h"

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8CharacterLength(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto byteAt = [&text](std::size_t index) {
    return static_cast<unsigned char>(text[index]);
  };
  const unsigned char lead = byteAt(0);
  if (lead < 0x80) {
    return 1;
  }
  // The length a lead byte announces, and the range its second byte must be
  // in: the narrow ranges are what rule out overlong forms (E0, F0),
  // surrogates (ED) and code points above U+10FFFF (F4).
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (inRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) {
      secondLow = 0xA0;
    } else if (lead == 0xED) {
      secondHigh = 0x9F;
    }
  } else if (inRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) {
      secondLow = 0x90;
    } else if (lead == 0xF4) {
      secondHigh = 0x8F;
    }
  } else {
    return 0;  // a continuation byte, or a lead byte no character has (C0, C1, F5-FF)
  }
  if (text.size() < length || !inRange(byteAt(1), secondLow, secondHigh)) {
    return 0;
  }
  for (std::size_t index = 2; index < length; ++index) {
    if (!inRange(byteAt(index), 0x80, 0xBF)) {
      return 0;
    }
  }
  return length;
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  std::size_t end = 0;
  while (end < maxBytes) {
    const std::size_t length = utf8CharacterLength(text.substr(end));
    const std::size_t step = length == 0 ? 1 : length;
    if (end + step > maxBytes) {
      break;
    }
    end += step;
  }
  return text.substr(0, end);
}
