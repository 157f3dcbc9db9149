/*
 * Tests reading and writing point values as text. parsePoints takes only digits with at most one
 * point. It refuses signs, exponents, spaces, special values, integers past 2^53 and more than 22
 * decimals. formatPoints writes plain decimals that read back the same and uses a sign, an
 * exponent, inf or nan outside that form. A seeded random run checks the round trip on many
 * values.
 */
#include "platform/uikit/PointsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Decimal {
  const char* text;
  double value;
};

TEST(PointsTextTest, ReadsAndWritesPlainDecimals) {
  for (const Decimal& decimal : {
           Decimal{"390", 390},
           Decimal{"320.5", 320.5},
           Decimal{"0.1", 0.1},
           Decimal{"0.3", 0.3},
           Decimal{"1024.75", 1024.75},
           Decimal{"0.001", 0.001},
           Decimal{"123456789.125", 123456789.125},
           Decimal{"9007199254740992", 9007199254740992.0},
           Decimal{"0.1234567890123456", 0.1234567890123456},
       }) {
    EXPECT_EQ(parsePoints(decimal.text), decimal.value) << decimal.text;
    // Each text here is also the exact form written back, so these values have one canonical
    // spelling.
    EXPECT_EQ(formatPoints(decimal.value), decimal.text) << decimal.text;
  }
}

TEST(PointsTextTest, ReadsOtherSpellingsOfTheSameDecimal) {
  EXPECT_EQ(parsePoints("390.0"), 390);
  EXPECT_EQ(parsePoints("0390"), 390);
  EXPECT_EQ(parsePoints(".5"), 0.5);
  EXPECT_EQ(parsePoints("5."), 5);
  EXPECT_EQ(parsePoints("0"), 0);
  EXPECT_EQ(parsePoints("0.0000000000000000000001"), 1e-22);  // the most decimals read
}

TEST(PointsTextTest, RefusesWhatIsNotAnExactPlainDecimal) {
  for (const char* text : {"", ".", "-1", "+1", "1e3", "1.2.3", " 1", "1 ", "inf", "nan", "0x10",
                           "1,5", "9007199254740993", "99999999999999999999",
                           "1.00000000000000000000001", "0.00000000000000000000001"}) {
    // 9007199254740993 is 2^53 + 1, an integer a double cannot hold, and 23 decimals is one more
    // than the most read.
    EXPECT_EQ(parsePoints(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(PointsTextTest, EveryValueReadIsWrittenBackAsADecimalThatReadsTheSame) {
  // Decimals of up to 15 digits with up to 6 of them after the point.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 2000; ++i) {
    // A linear congruential step on 64 bits that wraps by unsigned overflow.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Taking the value mod 10^15 gives up to 15 digits with no leading zeros.
    std::string digits = std::to_string((state >> 14) % 1000000000000000ULL);
    // The decimal count is 0 to 6, capped at the digit count. For example, digits "42" with 5
    // decimals gives 2 and the text ".42".
    const std::size_t decimals = std::min<std::size_t>((state >> 8) % 7, digits.size());
    if (decimals > 0) {
      digits.insert(digits.size() - decimals, ".");
    }
    const std::optional<double> value = parsePoints(digits);
    ASSERT_TRUE(value) << digits;
    // Compares the values read, not the texts, so another spelling of the same value is allowed.
    EXPECT_EQ(parsePoints(formatPoints(*value)), value) << digits;
  }
}

TEST(PointsTextTest, WritesSignsAndValuesOutsideThePlainRange) {
  EXPECT_EQ(formatPoints(-2.5), "-2.5");
  // Negative zero is written as "0", with no sign.
  EXPECT_EQ(formatPoints(-0.0), "0");
  EXPECT_EQ(formatPoints(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(formatPoints(1e300), "1.0000000000000001e+300");
  EXPECT_EQ(formatPoints(1.0 / 0.0), "inf");
  EXPECT_EQ(formatPoints(0.0 / 0.0), "nan");
}

}  // namespace
