#include "platform/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, CharacterLengthFollowsWellFormedUtf8) {
  const struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"a", 1},
      {std::string_view("\0", 1), 1},
      {"\x7F", 1},
      {"\xC2\x80", 2},
      {"\xDF\xBF", 2},
      {"\xE0\xA0\x80", 3},
      {"\xED\x9F\xBF", 3},  // the last before the surrogates
      {"\xEF\xBF\xBF", 3},
      {"\xF0\x90\x80\x80", 4},
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
      {"\xC3\xA9z", 2},         // only the first character counts
      {"\x80", 0},              // a continuation byte
      {"\xC0\x80", 0},          // overlong forms
      {"\xC1\xBF", 0},
      {"\xE0\x9F\xBF", 0},
      {"\xF0\x8F\xBF\xBF", 0},
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xFF", 0},
      {"\xC3", 0},  // truncated
      {"\xE2\x82", 0},
      {"\xE2\x82z", 0},
      {"\xF0\x9F\x98", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8CharacterLength(c.text), c.length) << testing::PrintToString(std::string(c.text));
  }
}

TEST(Utf8Test, PrefixEndsBetweenCharacters) {
  const struct {
    std::string_view text;
    std::size_t maxBytes;
    std::string_view prefix;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", 3, ""},
      {"\xFF\xFE\xFD", 2, "\xFF\xFE"},  // a byte of no character is one of its own
      {"a\xE2\x82z", 2, "a\xE2"},       // so is the lead of a truncated one
      {"\x80\xC3\xA9", 2, "\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Prefix(c.text, c.maxBytes), c.prefix)
        << testing::PrintToString(std::string(c.text)) << " within " << c.maxBytes;
  }
}

}  // namespace
