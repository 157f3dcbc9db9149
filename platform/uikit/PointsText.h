#pragma once
// Lengths in points as text: how the platform reads them from a command line
// ("--screen 320.5x568") and writes them in the account ("window: 320.5x568").
// The text is a plain decimal: digits with at most one decimal point, no
// sign, no exponent.
//
//   parsePoints("320.5") == 320.5
//   formatPoints(320.5) == "320.5"
//
// Both directions are exact: parsePoints answers the double nearest to the
// decimal (std::from_chars), and formatPoints writes every value parsePoints
// can answer as a decimal that parsePoints reads back as that value. The
// writing is spelled out here rather than done with std::to_chars for
// doubles, whose tables measured about 125 KiB more peak memory at every
// start of the app (a tenth of an empty program's).

#include <optional>
#include <string>
#include <string_view>

// The double nearest to the decimal `text`, or none when `text` is not a plain
// decimal or carries more significant digits than a double holds exactly
// (about 15 to 16).
std::optional<double> parsePoints(std::string_view text);

// The shortest plain decimal with at most 2^53 as its digits that parsePoints
// reads back as `points` ("390", "0.1", "-2.5" with its sign). A value with no
// such decimal (beyond 2^53, or with 17 significant digits such as 0.1 + 0.2)
// is written as printf's "%.17g" writes it: still exact, but not always a
// plain decimal ("1e+300", "inf").
std::string formatPoints(double points);
