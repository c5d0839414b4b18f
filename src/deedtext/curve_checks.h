// A curve call completed from what the deed gives and checked: the part of
// the assembly that knows circular curves.
//
// Completion: a radius from the degree of curve (arc definition, R = 18000 /
// (pi D), about 5729.58 / D, unless the deed says chord definition, R = 50 / sin(D/2)) or from the
// distance to the radius point, the arc from the stations at its ends (the
// first may be where the call before ends: "to a point of curve station
// 530+38.69") or from the call's own unlabelled length, the side from "concave
// to the north" with the direction of travel or from the chord against the
// course before, and where a non-tangent curve starts (its chord turned back
// by half the central angle, or square to a radial bearing).
//
// Checks, one row each in a table: the chord no longer than the diameter,
// the arc no longer than half the circle, arc, chord, radius, central angle,
// tangent length and degree of curve agreeing with each other within
// 0.05 ft + 0.01 %. A failed check, a guessed value or a missing one makes the
// call uncertain with its reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

struct CurveData {
  std::optional<char> side;
  bool sideConflict = false;
  std::optional<double> concave;  // the azimuth the curve is concave toward
  std::optional<Length> radius, arc, chord, tangentLength;
  std::optional<Bearing> chordBearing;
  std::optional<Angle> delta;
  std::optional<double> degreeOfCurve;
  bool chordDefinition = false;        // the degree of curve on a 100-foot chord, not arc
  std::optional<double> startStation;  // "a point of curve station 530+38.69"
  int tangency = 0;                    // 0 not said, 1 tangent, 2 non-tangent
  std::optional<Bearing> radial;
  bool radialPointToCentre = false;
  std::optional<Length> radialLength;
  bool any() const {
    return side || concave || radius || arc || chord || chordBearing || delta || degreeOfCurve || radial ||
           startStation || tangency != 0;
  }
};

// What a curve call gave: its labelled data, and what it said without a
// label (a length, a bearing, the stations at its ends, a general direction).
struct CurveFacts {
  CurveData data;
  std::optional<Length> length;
  std::optional<Bearing> bearing;
  bool bearingUnknown = false;
  std::vector<double> stations;
  std::optional<double> travelHint;
  bool moreOrLess = false;
};

// Fills the curve fields of `call` and its doubts. `prevEnd`: the direction
// at the end of the course before, if known; `prevailing`: the unit of bare
// numbers. `endDir` becomes the direction at the curve's end, if known.
void finishCurve(DeedCall& call, const CurveFacts& facts, std::optional<double> prevEnd, LengthUnit prevailing,
                 std::optional<double>& endDir);

}  // namespace quorvel::deedtext
