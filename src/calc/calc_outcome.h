// What a conversion or a calculator leaves behind once it has its answer: a
// result line, a clipboard text, a message, a beep, or nothing at all. The
// calculators only compute it from the input box's answer; the window's
// commands show it (app/conversion_commands.h) and quorvel-cli prints it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/notices.h"

namespace quorvel {

struct CalcOutcome {
  // The clipboard is cleared and given this text (the bare result number).
  std::optional<std::string> clipboard;
  // The result line (Acresbox) is set to this text; "" empties it.
  std::optional<std::string> resultLine;
  // Message boxes with the exclamation icon and the program's title.
  Notices notices;
  bool beep = false;

  // Nothing to show: the answer was empty or could not be worked with.
  bool silent() const { return !clipboard && !resultLine && notices.empty() && !beep; }
};

// A number as the calculators take it from an input box: blanks and tabs
// around it, an optional sign, digits with at most one "." and an optional
// exponent. Digit-group commas are refused rather than guessed at (a decimal
// comma would otherwise read as a thousand times the value), and so is a
// value too large for a double. Nothing when the text is not such a number.
std::optional<double> readDecimal(std::string_view text);

// A single-precision value in its shortest decimal text that reads back as
// the same value ("13.64", "15.5", "0", "-2").
std::string formatSingle(float value);

// Formats of the results.
inline constexpr const char* kResultFormat = "##0.0###";

}  // namespace quorvel
