// The one number reader and the one "is this a number" test of the program.
//
// Cell texts are single-byte Windows-1252 strings; "." is always the decimal
// point.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The number reading of a cell: blanks, tabs and line feeds anywhere in the text
// are ignored, then the longest leading decimal number (optional sign, digits
// with at most one ".", optional exponent) is taken. Text with no such part
// reads 0 ("12.5ft" -> 12.5, "1 000" -> 1000, "abc" -> 0). A number too large for
// a double reads as an infinity, which every store into single precision
// rejects as an overflow.
double readNumber(std::string_view text);

// True when the whole text is one number: optional blanks, an optional sign,
// digits with at most one decimal point and optional digit-group commas, an
// optional exponent, optional blanks ("1,000.5", " -2e3 ", "7."; not "", ".",
// "1/2", "12ft").
bool isNumber(std::string_view text);

// The strict conversion the drawing pass applies to list texts: "" is 0, a
// number text is its value (group commas dropped), anything else throws
// CalcError("Type mismatch").
double toNumberStrict(std::string_view text);

// True when the text is empty after removing leading and trailing blanks.
bool isBlank(std::string_view text);

// The text without leading and trailing blanks.
std::string trimmed(std::string_view text);
// The same as a view into the text, for comparing without a copy.
std::string_view trimmedView(std::string_view text);

}  // namespace quorvel
