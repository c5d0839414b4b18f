// The traverse: the list of courses a redraw builds and the state the drawing
// passes share.
//
// Conventions (the whole program's): drawing coordinates in twips, x to the
// east, y to the SOUTH. Direction angles in degrees from east, clockwise as
// seen on the map (east 0, south 90, west 180 or -180, north -90). A ground
// length L is L * ScaleFactor drawing units. Coordinates, angles and sums are
// kept in single precision; arithmetic between two stores is double.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/units.h"  // kPi

namespace quorvel {

// cos and sin of a direction angle in degrees, with theta = angle * kPi / 180.
// Angles that are whole multiples of 90 degrees (due north, east, south,
// west) give exact 0 and +-1: with the traverse's short pi the plain formula
// would leave a few millionths of a twip of sideways drift on every due
// course, and a closed square would not report a gap of exactly 0.
void directionCosSin(double angleDegrees, double& c, double& s);

struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF& o) const { return x == o.x && y == o.y; }
  bool operator!=(const PointF& o) const { return !(*this == o); }
};

// One entry per table row of the last redraw (the index is the row index).
struct CourseEntry {
  std::optional<float> angle;  // direction angle; empty for a row without course
  std::string distance;        // the row's Distance, or the arc computed from the chord
  std::string radius;
  std::string lr;
  std::string chord;  // the row's Chord, or the chord computed from the arc
  std::string tag;
  std::string description;  // the course text of the row (course description builder)
  int number = 0;           // course number, printed as reference point

  // The same course once more in double precision, for the figures (the
  // ground traverse, core/ground_traverse.h); the drawing never reads them.
  // GroundAngle: Angle computed in double with the double pi, empty exactly
  // when Angle is. GroundChord: set only when the row pass computed the chord
  // from the arc, which the Chord text holds only to single precision. A list
  // built without the row pass may leave both empty: the ground traverse then
  // reads Angle and the Chord text.
  std::optional<double> groundAngle;
  std::optional<double> groundChord;
  // A "C" row with a radius: whether the last drawing could form its closing
  // curve (false where the map says "CANNOT CLOSE."). The ground traverse
  // follows the drawing's decision, so that the figures never include an arc
  // the map does not show; empty before a drawing, and then the ground
  // traverse decides by itself.
  std::optional<bool> closingFormed;
};

using CourseList = std::vector<CourseEntry>;

struct TraverseState {
  float scaleFactor = 0;
  float previousAngle = 0;
  PointF runningPoint;
  PointF pointOfBeginning;
  PointF pointOfOrigin;
  PointF closingStart;  // (0,0): no closing course was computed
  bool closingPending = false;
  float closingRadius = 0;
  std::string closingSide;
  // The drawing pass's own sums, in drawing units. The figures the program
  // reports come from the ground traverse (core/ground_traverse.h), which
  // does not depend on the scale.
  PointF areaPoint;
  float areaSum = 0;
  double perimeterSum = 0;
  bool areaRequested = false;
  bool perimeterRequested = false;
  bool printPass = false;
  bool lotsPresent = false;
  int courseLabel = 0;
  PointF balanceCorrection;
  int balanceCount = 0;
  // Every closing curve the last drawing tried: its entry and whether it
  // could be formed (recordClosingCurves hands them to the CourseList).
  std::vector<std::pair<int, bool>> closingCurves;
};

}  // namespace quorvel
