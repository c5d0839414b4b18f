// The units of old deeds in feet, by the program's own factors (the
// Conversions menu's, in core/units.h): chain 66 ft, link 0.66, rod = pole =
// perch 16.5, vara 2.7777778, yard 3, furlong 660, mile 5280, and the metre
// by the exact foot of 0.3048 m (1 / 0.3048 ft). Arpents are both a length
// and an area and are never converted.
#pragma once

#include <optional>
#include <string>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

// Feet in one unit; empty for arpents. A bare number counts as feet.
std::optional<double> feetPerUnit(LengthUnit unit);

// The length in feet, or in metres (metres stay as written, feet and the old
// units go through feet). Empty for arpents.
std::optional<double> lengthInFeet(const Length& length);
std::optional<double> lengthInMeters(const Length& length);

// "feet", "chains", ... as a deed would name them.
std::string unitName(LengthUnit unit);

}  // namespace quorvel::deedtext
