// The texts the labelled map and the exports write beside a course: its
// quadrant bearing and length, a curve's radius, arc length and central
// angle. Built from the ground traverse, so that every output says the same.
//
// Text is Windows-1252 (the degree sign is byte 176). Lengths are in ground
// units with two decimals; feet carry the foot mark ', metres " m", the
// unnamed unit of "Other" nothing.
#pragma once

#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/units.h"

namespace quorvel {

// A length with two decimals and the unit's mark: "100.00'", "25.40 m",
// "7.00".
std::string lengthText(double length, Unit unit);

// The call of a course as the map writes it along the course: a line's
// bearing (core/bearing_text.h) and length ("N 45\xB000'00\" E 100.00'"; a negative distance reads
// as the course actually runs), a curve's radius, arc length and central
// angle ("R=500.00' L=304.69' Delta=34\xB054'55\"").
std::string courseCallText(const GroundCourse& course, Unit unit);

// The tag of every course of the traverse, lots in turn and courses in
// order (ties and closing courses included): "L1", "L2", ... for the lines
// and "C1", "C2", ... for the curves, each numbered in course order. A
// course keeps its tag whatever else is labelled, so that the map, the
// printout and the exports name it alike.
std::vector<std::string> courseTags(const GroundTraverse& ground);

// The tables a course without room for its call is listed in.
inline constexpr const char* kLineTableTitle = "Line Table";
inline constexpr const char* kCurveTableTitle = "Curve Table";
// Their headings: the tag, then the cells of courseTableCells.
std::vector<std::string> lineTableHeading();
std::vector<std::string> curveTableHeading();
// A course's row after its tag: a line's bearing and distance; a curve's
// radius, arc length, central angle, chord bearing and chord.
std::vector<std::string> courseTableCells(const GroundCourse& course, Unit unit);

}  // namespace quorvel
