// The blunder finder's candidates: for one row of the table, the corrected
// calls that would explain the lot's misclosure - a distance with digits
// swapped or off by a round figure, a bearing with its quadrant, degrees or
// minutes mistyped (blunder_finder.h ranks and confirms them) - and the
// number texts the candidates and their bounds are written in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/blunder_finder.h"

namespace quorvel::blunder {

// Digits after the decimal point of a typed number ("218.45" has 2).
int decimalsOf(std::string_view text);
// `value` with `decimals` digits after the point.
std::string fixedText(double value, int decimals);

// The texts of a bearing suspect of `row` made without them.
void bearingTexts(const CourseRow& row, Suspect& s);
// A suspect that names no particular slip: the distance or the bearing off
// by what the misclosure says.
bool generic(SuspectKind k);
// The candidates of the distance and of the bearing, as asked; their texts
// only with `texts` (a search that tries thousands writes them for the few
// it lists, with bearingTexts).
std::vector<Suspect> candidatesOf(const CourseRow& row, int rowIndex, const GroundCourse& course, double mEast,
                                  double mNorth, bool texts, bool distance = true, bool bearing = true);

}  // namespace quorvel::blunder
