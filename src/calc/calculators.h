// The curve and angle calculators of the Conversions menu: arc from chord,
// chord from arc, central angle, chord-tangent angle and the complement of an
// angle. Each asks for its numbers in one input box and answers on the result
// line; arc and chord also put the bare number on the clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_outcome.h"

namespace quorvel {

enum class Calculator { Reciprocal, Arc, Chord, Angle, Tangent };

struct CalculatorInfo {
  Calculator kind;
  const char* name;     // quorvel-cli's word: "arc", "chord", "angle", "tangent", "reciprocal"
  const char* caption;  // the menu entry
  const char* title;    // the input box's title
  const char* prompt;   // the input box's prompt, lines joined by CR LF
};

// The arc and chord calculators' refusal, spelt as users and their scripts
// know it from every earlier version's message box.
inline constexpr const char* kInvlidEntry = "Invlid entry)";
inline constexpr const char* kInvalidEntryCalc = "Invalid entry";
inline constexpr const char* kChordTooLong = "Chord cannot be longer than 2 x radius";
inline constexpr const char* kArcTooLong = "Arc length cannot be longer than radius x pi";
inline constexpr const char* kIncorrectInput = "Incorrect Input";

// The five calculators in menu order.
const std::vector<CalculatorInfo>& calculators();
const CalculatorInfo& calculatorInfo(Calculator kind);
std::optional<Calculator> calculatorNamed(std::string_view name);

// The answer of the input box worked out. An answer empty after trimming
// gives a silent outcome.
//
// Arc, chord, angle and tangent take two numbers separated by blanks ("50
// 26.96"); an answer without a blank gets the calculator's message. A part
// that is not a number, or a value the computation cannot take, ends arc,
// chord and angle silently and empties the result line with a beep for the
// tangent.
//
// Reciprocal takes degrees, minutes and seconds, each up to the next blank;
// two numbers are degrees and minutes, one number degrees alone.
CalcOutcome calculate(Calculator kind, const std::string& answer);

}  // namespace quorvel
