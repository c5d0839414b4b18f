// Closing courses, the misclosure report, and the area and perimeter texts.
// The texts are built from the ground traverse, in ground units; the closing
// chord's direction is the drawing's, in drawing units.
#pragma once

#include <string>

#include "core/ground_traverse.h"
#include "core/traverse.h"

namespace quorvel {

// Direction angle (degrees, clockwise from east, y to the south) of the chord
// from the running point towards the point of beginning, by where the point of
// beginning lies: due east 0, due west 180, on it 0, due south 90, south-east
// 90 - a, south-west 90 + a, due north -90, north-east a - 90, north-west
// -a - 90, with a the angle from the north-south line.
double closingChordAngle(double dx, double dy);

// The misclosure report: "Gap = 0" when the gap is exactly 0, "Gap = 0.005
// (0.00%)" when both of its components are under 0.01 ground units, else its
// length, the bearing from the open end back to the point of beginning (the
// exact arctangent of the components, to the second) and its share of the
// perimeter. Throws CalcError ("Division by zero" for a perimeter of 0).
std::string gapText(const GroundTraverse& g);

// "Perimeter = 4,000.00".
std::string perimeterText(const GroundTraverse& g);

// The area texts from an area in square ground units (never negative).
std::string acresText(double area);
std::string hectaresText(double area);

inline constexpr const char* kAcresRefusal =
    "Before you can calculate the acreage, please close the gap.  Click on Calc Gap button to see gap information.";
std::string hectaresRefusal(double gap);

}  // namespace quorvel
