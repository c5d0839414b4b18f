// The ground traverse: the CourseList of a redraw walked once more, in double
// precision and in ground units, by the rules of the drawing pass. It is the
// one source of every figure the program reports (the gap with its bearing
// and share, the perimeter, the area texts, the gap check of the area
// commands) and of the positions, bearings and areas that listings, exports
// and the closure analysis work from. The drawing itself stays on its scaled
// single-precision twips (render/drawMap.h); nothing here depends on the
// scale, the map box, the window or the unit.
//
// Conventions of this file:
// - Lengths and coordinates in ground units, as typed (feet, metres or the
//   unnamed unit of "Other"); areas in square ground units. Nothing converts.
// - Points are (east, north): east grows to the east, NORTH GROWS TO THE
//   NORTH (unlike the drawing's y, which grows to the south). The start of
//   the traverse, where the first row's course begins, is (0, 0).
// - Azimuths in degrees clockwise from north, in [0, 360): north 0, east 90,
//   south 180, west 270. The CourseList's direction angles (degrees from
//   east, clockwise on the map) turn into azimuths as angle + 90.
// - Central angles in degrees; pi is the double value kGroundPi (the short
//   3.14159265 of the drawing would move a small gap's bearing by seconds).
// - Signed areas follow the drawing's sign: positive when the figure runs
//   clockwise as seen on the map (north up).
// - Courses along the axes move by exactly 0 and +-1 times their length
//   (sinCosDegrees), so a square N, E, S, W closes exactly.
//
// The walk, entry by entry, as the drawing pass does it:
// - a "C" row is no course of its own: the closing course from the running
//   point back to the point of beginning, straight, or a curve of the row's
//   radius on the side of its LR ("R" right, anything else left); a closing
//   curve whose radius is shorter than half its chord cannot be formed: the
//   lot notes the failure (the map says "CANNOT CLOSE.") and the walk goes
//   on from where it stood. Where the drawing has decided (the entry's
//   ClosingFormed), the walk takes its decision: a radius a hair under half
//   the chord, which the drawing refuses, gives no arc here either;
// - any other row first walks its course: straight when its radius is 0,
//   else a curve over its chord (the shorter arc, on the side of its LR);
//   then "N" ends the lot and starts the next one at the point of origin,
//   "B" makes the running point the point of beginning (courses before it
//   are ties, outside the lot's figure, area and perimeter), "O" makes it the
//   point of origin.
// Texts are read as the drawing pass reads them: "" is 0, a text that is no
// number is a failure.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/traverse.h"

namespace quorvel {

// Sine and cosine of an angle in degrees, reduced to [-45, 45] degrees
// exactly before it turns into radians: whole multiples of 90 give exact 0
// and +-1, and angles that differ by a multiple of 90 give the same figures
// up to their signs (sin 135 is exactly sin 45).
void sinCosDegrees(double degrees, double& sine, double& cosine);

struct GroundPoint {
  double east = 0;
  double north = 0;
  bool operator==(const GroundPoint& o) const { return east == o.east && north == o.north; }
  bool operator!=(const GroundPoint& o) const { return !(*this == o); }
};

enum class CourseKind { Line, Curve };

// One course walked, in table order.
struct GroundCourse {
  int row = 0;  // CourseList index (the table row); for a closing course, its "C" row
  CourseKind kind = CourseKind::Line;
  bool closing = false;  // computed back to the point of beginning by a "C" row
  bool tie = false;      // before the lot's point of beginning: not part of the lot's figure
  GroundPoint start, end;
  // Line: its direction. Curve: the direction of its chord from start to end.
  double azimuth = 0;
  // Line: the distance as typed (a negative distance walks backwards).
  // Curve: the length of its arc, 2 R asin(chord / 2R), as the perimeter
  // counts it (negative with a negative radius).
  double length = 0;
  // Curves only (0 on lines).
  double radius = 0;  // as typed
  double chord = 0;   // typed, or computed from the arc
  double delta = 0;   // central angle, degrees, 0 to 180
  char side = 0;      // 'L' turning left or 'R' turning right, walking from start to end
  GroundPoint center;
};

// One lot: the courses from the start of the traverse, or from an "N" row,
// up to the next "N" row or the end. A lot may hold no course.
struct GroundLot {
  GroundPoint start;  // where its first course begins: (0,0), or the point of origin after "N"
  // The point of beginning the lot closes to: set by its last "B" row, else
  // the one in force when it started (the previous lot's).
  GroundPoint pointOfBeginning;
  std::vector<GroundCourse> courses;  // courses of no length are left out
  GroundPoint end;                    // the running point when the lot ends
  // end - pointOfBeginning: how far the lot misses its point of beginning.
  // A lot closed by its "C" row ends on its point of beginning and misses it
  // by nothing: its closing course is a course of the lot (closingCourse),
  // never a misclosure. The way back (the bearing that closes the lot) is
  // the opposite direction, from the end to the point of beginning.
  double misclosureEast = 0, misclosureNorth = 0;
  // The index in `courses` of the computed closing course that closed the
  // lot (its last course, a "C" row's, ending on the point of beginning);
  // -1 when none did.
  int closingCourse = -1;
  // Of the courses after the point of beginning, closing courses included.
  double perimeter = 0;
  // The figure from the lot's first course after its point of beginning (or
  // from its start when it sets none) along its courses and curves, closed
  // along the straight line from its last point to its point of beginning
  // and, for a lot that starts away from that point (a later lot), along the
  // line from there back to its start.
  double signedArea = 0;
  // "Error in curve" / "Error int curve" when a closing curve of this lot
  // could not be formed; empty otherwise. closingFailureRow: the "C" row of
  // that curve (the last one, when several failed); -1 without a failure.
  std::string closingFailure;
  int closingFailureRow = -1;

  double misclosure() const { return std::hypot(misclosureEast, misclosureNorth); }
  double area() const { return std::fabs(signedArea); }
  // Whether the lot has a figure: a course after its point of beginning.
  bool hasFigure() const;
  // The closing course that closed the lot; null when none did.
  const GroundCourse* closedBy() const {
    return closingCourse < 0 ? nullptr : &courses[static_cast<size_t>(closingCourse)];
  }
  // The lot's start followed by the end of each course.
  std::vector<GroundPoint> points() const;
};

// The whole traverse and the figures the window reports.
struct GroundTraverse {
  std::vector<GroundLot> lots;   // at least one
  GroundPoint end;               // where the traverse ends (the red "x")
  GroundPoint pointOfBeginning;  // in force at the end
  // The open end of the gap report: the start of the last closing course,
  // unless an "N" row came after it or it started exactly at (0,0); else the
  // end. gap = openEnd - pointOfBeginning.
  GroundPoint openEnd;
  double gapEast = 0, gapNorth = 0;
  // The courses since the last "B" row (all of them without one), every lot
  // and closing course included, as the perimeter and gap commands count.
  double perimeter = 0;
  // The area the acreage and hectare commands report: accumulated from the
  // last "B" row (the start without one) along every course drawn, the jump
  // of an "N" row not moving it, and closed along the straight line from its
  // last point to the point of beginning. For one lot this is that lot's area.
  double signedArea = 0;

  double gap() const { return std::hypot(gapEast, gapNorth); }
  double area() const { return std::fabs(signedArea); }
  // The gap checked before the area commands: from the end of the traverse
  // to the point of beginning.
  double precheckGap() const {
    return std::hypot(end.east - pointOfBeginning.east, end.north - pointOfBeginning.north);
  }
};

// Walks every entry of the list. A pure function of the list. Throws
// RowError (core/row_error.h), naming the row and the field, where the
// drawing pass fails too: a text that is no number ("Row 3, Distance: "abc"
// is not a number."), a curve whose chord is longer than its diameter, a
// figure beyond double precision.
GroundTraverse groundTraverse(const CourseList& list);

// The step the walk takes for one entry other than a "C" row, exactly as
// the walk takes it.
struct CourseStep {
  GroundPoint by;      // east and north
  bool moves = false;  // false for a curve of no chord: the running point stays
  // Where the step takes the running point from p; throws CalcError
  // ("Overflow") where the walk does.
  GroundPoint from(GroundPoint p) const;
};

// The step of entry `e` (a row other than "C"). Nothing when its curve
// cannot be formed (the walk fails there); throws CalcError for a text that
// is no number.
std::optional<CourseStep> courseStep(const CourseEntry& e);

// Azimuth of the direction from a point to another, [0, 360); 0 when they
// coincide.
double azimuthOf(double dEast, double dNorth);

}  // namespace quorvel
