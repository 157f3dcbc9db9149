#include "platform/uikit/PointsText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace {

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> ExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// Integers up to here are exact doubles.
constexpr std::uint64_t ExactIntegerLimit = std::uint64_t{1} << 53;

constexpr std::size_t MaxFormattedDecimals = 17;

// Whether `text` is a plain decimal whose digits a double holds exactly:
// digits with at most one decimal point, at least one digit, the digits
// (point left out) at most 2^53, fewer decimals than ExactPowersOfTen has.
bool isExactPlainDecimal(std::string_view text) {
  std::uint64_t digits = 0;
  std::size_t decimals = 0;
  bool seenPoint = false;
  bool seenDigit = false;
  for (const char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') {
      return false;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (digits > ExactIntegerLimit || (seenPoint && ++decimals >= ExactPowersOfTen.size())) {
      return false;
    }
    seenDigit = true;
  }
  return seenDigit;
}

// mantissa / 10^decimals with both operands exact: IEEE division rounds the
// quotient correctly, so this is the double nearest to the decimal.
double decimalValue(std::uint64_t mantissa, std::size_t decimals) {
  return static_cast<double>(mantissa) / ExactPowersOfTen[decimals];
}

std::string mantissaText(std::uint64_t mantissa, std::size_t decimals) {
  std::array<char, 24> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), mantissa).ptr;
  std::string text(digits.data(), end);
  if (decimals == 0) {
    return text;
  }
  if (text.size() <= decimals) {
    text.insert(0, decimals + 1 - text.size(), '0');
  }
  text.insert(text.size() - decimals, 1, '.');
  return text;
}

}  // namespace

std::optional<double> parsePoints(std::string_view text) {
  if (!isExactPlainDecimal(text)) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::string formatPoints(double points) {
  if (points != points) {
    return "nan";
  }
  if (points < 0) {
    return "-" + formatPoints(-points);
  }
  if (points <= static_cast<double>(ExactIntegerLimit)) {
    // The fewest decimal places whose nearest decimal reads back exactly.
    for (std::size_t decimals = 0; decimals <= MaxFormattedDecimals; ++decimals) {
      const double scaled = points * ExactPowersOfTen[decimals];
      if (scaled >= static_cast<double>(ExactIntegerLimit)) {
        break;
      }
      const auto mantissa = static_cast<std::uint64_t>(scaled + 0.5);
      if (decimalValue(mantissa, decimals) == points) {
        return mantissaText(mantissa, decimals);
      }
    }
  }
  // Beyond 2^53 (infinity included), or more digits than a plain decimal here holds.
  std::array<char, 32> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.17g", points);
  return std::string(text.data(), static_cast<std::size_t>(length));
}
