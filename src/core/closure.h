// Closing courses, the misclosure report, and the area and perimeter texts.
// Drawing units are twips; ground units are drawing units / ScaleFactor.
#pragma once

#include <string>

#include "core/traverse.h"

namespace quorvel {

// Direction angle (degrees, clockwise from east, y to the south) of the chord
// from the running point towards the point of beginning, by where the point of
// beginning lies: due east 0, due west 180, on it 0, due south 90, south-east
// 90 - a, south-west 90 + a, due north -90, north-east a - 90, north-west
// -a - 90, with a the angle from the north-south line.
double closingChordAngle(double dx, double dy);

// The misclosure report after a redraw that accumulated the perimeter:
// "Gap = 0", "Gap = 0.05 (0.01%)" for tiny gaps, else the length, the bearing
// from the open end back to the point of beginning and the share of the
// perimeter. Throws CalcError ("Division by zero" for a zero perimeter).
std::string gapText(const TraverseState& st);

// "Perimeter = 4,000.00" from the accumulated perimeter.
std::string perimeterText(const TraverseState& st);

// The area texts from the accumulated (signed) area in drawing units squared.
std::string acresText(float areaSum, float scaleFactor);
std::string hectaresText(float areaSum, float scaleFactor);

// The gap checked before the area commands: the distance from the end of the
// last drawing to the point of beginning, in ground units.
double precheckGap(PointF end, PointF pointOfBeginning, float scaleFactor);

inline constexpr const char* kAcresRefusal =
    "Before you can calculate the acreage, please close the gap.  Click on Calc Gap button to see gap information.";
std::string hectaresRefusal(double gap);

}  // namespace quorvel
