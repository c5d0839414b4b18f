// The one formatter for the program's named number patterns.
//
// Patterns: "Standard" (also "standard": thousands separators, exactly two
// decimals), "Percent" (x 100, two decimals, "%"), and digit patterns built of
// '#', '0', ',' and '.', such as "###" (whole number, empty for 0), "##0",
// "0.0##", "##0.0###", "#.##" (at most two decimals, no leading zero, the point
// always kept), "##.###", "0.00". A '0' is a digit always shown, a '#' a digit
// shown only when significant, a ',' in the whole part asks for thousands
// separators. Rounding is half away from zero on the value's 15-significant-
// digit decimal form, so 2.5 shows as 3 and 1.005 as 1.01. The decimal point is
// "." and the separator ",", whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::string formatNumber(double value, std::string_view pattern);

// A number as the program writes it in plain text: up to 15 significant digits,
// no separators, no trailing zeros ("1000", "0.5", "-2.25").
std::string formatGeneral(double value);

// A number with the place of its sign in front: a blank for 0 and positive
// values, "-" otherwise (" 1500", "-5").
std::string formatSigned(double value);

}  // namespace quorvel
