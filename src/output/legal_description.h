// The legal description of the course table: every course written out as a
// call in the wording surveyors use, lot after lot, each closed lot with its
// area.
//
//   Commencing at a point; thence North 89°12'08" East, a distance of 52.40
//   feet to the point of beginning; thence North 45°30'00" East, a distance
//   of 150.25 feet to a point; thence along a curve to the right having a
//   radius of 500.00 feet, a central angle of 11°27'33", an arc length of
//   100.00 feet, a chord bearing of North 51°13'46" East and a chord of 99.83
//   feet to a point; thence ... to the point of beginning, containing 2.31
//   acres (100,624 square feet), more or less.
//
// Every figure comes from the ground traverse of the CourseList
// (core/ground_traverse.h), so the description says what the map shows:
// - a straight course is written with its bearing and distance; rows that
//   hold no quadrant bearing of their own (an angle turned with "+" or "-",
//   a distance that goes on in the direction before it, "E" with minutes)
//   are written with the bearing the traverse works out for them. A turned
//   angle is not written as a deflection: after a curve the traverse turns
//   from the curve's chord, which a reader of a deflection would take for
//   its tangent, and a bearing reads the same wherever the call is quoted;
// - a curve is written with its radius, central angle, arc, chord bearing
//   and chord; one that does not start in the direction the course before it
//   ends (by more than a second) is a "non-tangent" curve;
// - a "C" row is its closing course, written out like any other course and
//   ending at the point of beginning;
// - courses before a lot's point of beginning are ties: the lot "commences"
//   where they start and the last of them runs "to the point of beginning";
// - a lot after an "N" row begins at the point of origin. A point that a
//   later lot starts from, or closes on, is named where the text first
//   reaches it ("to a point, hereinafter called Point A") and called by that
//   name afterwards, unless it is an earlier lot's point of beginning ("the
//   point of beginning of Lot 1"). With several lots each paragraph starts
//   with "Lot N:".
// Rows that walk no distance (a bearing with a distance of 0 that only sets
// the direction of the next curve, empty rows) make no call. A lot ends "to
// the point of beginning" when its last course ends within one ground unit of
// it (the gap the area commands accept); only then, and only when the lot
// begins at that point, is its area stated.
//
// Figures keep the digits the table holds: a distance, radius, arc or chord
// that was typed is written with as many decimals as its cell holds, at least
// two; computed ones with two, or more when the table's distances hold more.
// Bearings are written to the second (to the decimals of the row's seconds
// cell when it holds some), central angles to the second. A due bearing is
// written as its direction alone, of a course and of a chord alike ("thence
// North, a distance of", "a chord bearing of South", "TH E 1200.50 FT").
// The abbreviated style clips its words as records do ("COM AT", "TH", "ALG
// A CURVE TO THE RT, RAD ..., DELTA ..., ARC ..., CHD BRG ..., CHD ...").
// Lengths are in feet for Feet and Other (as the area texts count "Other"),
// in metres for Meters.
//
// Text is single-byte Windows-1252, as everywhere in the core: the degree
// sign is byte 176.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/course_table.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

enum class DescriptionStyle {
  Words,        // North 45 degrees 30 minutes 00 seconds East, a distance of 150.25 feet
  Symbols,      // North 45°30'00" East, a distance of 150.25 feet
  Abbreviated,  // N 45 DEG 30' 00" E 150.25 FT, in capitals, as abbreviated records write
};

inline constexpr const char* kNothingToDescribe = "There is no course to describe.";
inline constexpr const char* kCannotDescribe = "The legal description cannot be written: ";

struct LegalDescription {
  // One paragraph for each lot that holds a course, in table order, each
  // ending with its full stop.
  std::vector<std::string> lots;
  // Why nothing could be written (kNothingToDescribe, or kCannotDescribe
  // followed by the reason); empty when the paragraphs are there.
  std::string failure;
};

// The description of the courses of `list` (the CourseList of the last
// redraw of `table`); the table's cells tell how many digits each figure
// holds.
LegalDescription legalDescription(const CourseTable& table, const CourseList& list, Unit unit, DescriptionStyle style);

// The paragraphs one after another, each followed by `lineEnd`, with an empty
// line between two of them.
std::string descriptionText(const LegalDescription& description, std::string_view lineEnd);

}  // namespace quorvel
