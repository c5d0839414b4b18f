// The texts the labelled map and the exports write beside a course: its
// quadrant bearing and length, a curve's radius, arc length and central
// angle. Built from the ground traverse, so that every output says the same.
//
// Text is Windows-1252 (the degree sign is byte 176). Lengths are in ground
// units with two decimals; feet carry the foot mark ', metres " m", the
// unnamed unit of "Other" nothing.
#pragma once

#include <string>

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

}  // namespace quorvel
