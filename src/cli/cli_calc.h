// quorvel-cli's calculator commands: the single unit conversions and the curve
// and angle calculators of the Conversions menu, answered from the command
// line instead of an input box.
//
//   quorvel-cli convert ENTRY VALUE
//   quorvel-cli calc arc|chord|angle|tangent|reciprocal "ANSWER"
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quorvel::cli {

// True for the words that start a calculator command: "convert" and "calc".
bool isCalcCommand(const std::string& word);

// Runs the command in `args` (its word first). Prints the result line and
// returns 0; prints a refusal as "message: TEXT" and returns 1; an answer the
// calculator cannot work with prints one line on `err` and returns 1; bad
// arguments print one line on `err` and return 2.
int runCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The part of the tool's help that describes these commands.
std::string calcHelpText();

}  // namespace quorvel::cli
