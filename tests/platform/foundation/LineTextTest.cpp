/*
 * Tests escapeLineText and unescapeLineText in three ways. A table with one case per class of byte
 * checks the exact escaped form and that it reads back. A sweep over every single byte and every
 * byte pair checks that the escaped text is well-formed UTF-8 with no control character, and that
 * it reads back. A list of escaped texts that escaping never produces checks that unescapeLineText
 * refuses them with nullopt. In the cases shown, printable and well-formed non-control characters
 * stay as they are, a backslash is doubled, and any other byte becomes \x with two upper-case hex
 * digits.
 */
#include "platform/foundation/LineText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Utf8.h"

namespace {

using namespace std::string_literals;

// Well-formed UTF-8 without a C0 or C1 control character or DEL.
bool isSafeOnALine(std::string_view text) {
  // utf8CharacterLength answers 0 for ill-formed input, so the same test that steps through the
  // text also refuses it.
  while (!text.empty()) {
    const std::size_t length = utf8CharacterLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    // C1 controls U+0080 to U+009F are encoded as C2 80 through C2 9F, so a C2 lead followed by a
    // byte below A0 is one of them. text[1] exists here because a nonzero length for a C2 lead
    // means two bytes.
    if (length == 0 || lead < 0x20 || lead == 0x7F ||
        (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

// name becomes the gtest parameter name, so each one must be unique and usable in a test name.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string escaped;
};

// One case per class of byte; each is read back exactly.
const EscapeCase EscapeCases[] = {
    {"EmptyText", "", ""},
    {"PrintableAscii", "launch: options {Key: \"v\"} -> handled",
     "launch: options {Key: \"v\"} -> handled"},
    {"Backslash", R"(a\b\\c)", R"(a\\b\\\\c)"},
    {"TextThatLooksEscaped", R"(\x0A)", R"(\\x0A)"},
    {"Newline", "id\nevent: terminate", R"(id\x0Aevent: terminate)"},
    {"CarriageReturn", "a\rb", R"(a\x0Db)"},
    {"Tab", "a\tb", R"(a\x09b)"},
    {"Nul", "a\0b"s, R"(a\x00b)"},
    {"TerminalTitleSequence", "\x1B]0;title\x07", R"(\x1B]0;title\x07)"},
    {"Delete", "a\x7F", R"(a\x7F)"},
    {"FirstAndLastC1", "\xC2\x80\xC2\x9F", R"(\xC2\x80\xC2\x9F)"},
    {"C1ControlSequenceIntroducer",
     "\xC2\x9B"
     "31m",
     R"(\xC2\x9B31m)"},
    {"TwoByteCharacters", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},  // no-break space, e-acute
    {"ThreeAndFourByteCharacters", "\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"StrayContinuationByte", "a\x80", R"(a\x80)"},
    {"BytesOfNoCharacter", "\xC0\xC1\xF5\xFF", R"(\xC0\xC1\xF5\xFF)"},
    {"OverlongSlash", "\xC0\xAF", R"(\xC0\xAF)"},
    {"OverlongThreeByte", "\xE0\x80\xAF", R"(\xE0\x80\xAF)"},
    {"Surrogate", "\xED\xA0\x80", R"(\xED\xA0\x80)"},
    {"AboveLargestCodePoint", "\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"},
    {"TruncatedCharacterBeforeAscii", "\xE2\x82(", R"(\xE2\x82()"},
    {"TruncatedCharacterAtTheEnd", "a\xF0\x9F\x98", R"(a\xF0\x9F\x98)"},
    {"TruncatedCharacterBeforeAWholeOne", "\xC3\xC3\xA9", "\\xC3\xC3\xA9"},
};

// Each parameter is checked in both directions, so escaping must be exact and also the only
// escaped form that reads back.
class LineTextTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(LineTextTest, EscapesAndReadsBackExactly) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(escapeLineText(c.text), c.escaped);
  EXPECT_EQ(unescapeLineText(c.escaped), c.text);
}

// The name generator shows failures as, for example,
// Bytes/LineTextTest.EscapesAndReadsBackExactly/Newline.
INSTANTIATE_TEST_SUITE_P(Bytes, LineTextTest, testing::ValuesIn(EscapeCases),
                         [](const testing::TestParamInfo<EscapeCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// The value -1 of second stands for a lone byte, so the loops check 256 × 257 = 65,792 texts,
// including pairs that split or join multi-byte characters.
TEST(LineTextTest, EveryByteAloneAndEveryPairRoundTripsIntoSafeText) {
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second >= 0) {
        text += static_cast<char>(second);
      }
      const std::string escaped = escapeLineText(text);
      // ASSERT stops at the first failing text rather than flooding the output with thousands of
      // failures.
      ASSERT_TRUE(isSafeOnALine(escaped)) << testing::PrintToString(escaped);
      ASSERT_EQ(unescapeLineText(escaped), text) << testing::PrintToString(escaped);
    }
  }
}

// unescapeLineText accepts only what escapeLineText would write. For example, escaping "A" gives
// "A", never \x41, so \x41 is refused, and each escaped text then has exactly one reading.
TEST(LineTextTest, TextThatNoTextEscapesToIsRefused) {
  const struct {
    const char* why;
    std::string escaped;
  } cases[] = {
      {"a lone backslash at the end", R"(a\)"},
      {"an unknown escape", R"(\n)"},
      {"too few hex digits", R"(\x0)"},
      {"lower-case hex digits", R"(\x0a)"},
      {"not hex digits", R"(\xGG)"},
      {"a raw newline", "a\nb"},
      {"a raw escape character", "\x1B["},
      {"a raw C1 character", "\xC2\x9B"},
      {"raw ill-formed UTF-8", "\xFF"},
      {"a printable byte written escaped", R"(\x41)"},
      {"a backslash written escaped", R"(\x5C)"},
      {"a whole character written escaped", R"(\xC3\xA9)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unescapeLineText(c.escaped), std::nullopt) << c.why;
  }
}

}  // namespace
