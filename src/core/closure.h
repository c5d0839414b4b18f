// How each lot closes, read one way by every output, and the texts of the
// map commands built on it: the gap, the perimeter and the area.
//
// A lot closes (its end lies on its point of beginning), is closed by a
// computed course (its "C" row's closing course brought it there: the deed's
// closing call, so it closes by construction and has no misclosure), or is
// open (it misses its point of beginning by its misclosure, which the bearing
// from its end back to the point of beginning closes). The window's Gap and
// Area, the closure analysis, quorvel-cli, the exports and the printed plat
// all take this reading.
//
// The figures are the ground traverse's, in ground units. The closing chord's
// direction is the drawing's, in drawing units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

// Direction angle (degrees, clockwise from east, y to the south) of the chord
// from the running point towards the point of beginning, by where the point of
// beginning lies: due east 0, due west 180, on it 0, due south 90, south-east
// 90 - a, south-west 90 + a, due north -90, north-east a - 90, north-west
// -a - 90, with a the angle from the north-south line.
double closingChordAngle(double dx, double dy);

enum class ClosureKind { Closes, ClosedByCourse, Open };

struct LotClosure {
  ClosureKind kind = ClosureKind::Closes;
  // ClosedByCourse: the lot's computed closing course.
  const GroundCourse* closingCourse = nullptr;
  // Open: the misclosure's length and components (the end minus the point of
  // beginning), and the azimuth that closes it, from the end to the point of
  // beginning. 0 otherwise.
  double misclosure = 0;
  double misclosureEast = 0, misclosureNorth = 0;
  double closingAzimuth = 0;
  // Open: the perimeter over the misclosure; none when the lot closes or has
  // no perimeter.
  std::optional<double> precision;
};

// What is left of a figure that closes in exact arithmetic is rounding: a
// misclosure of at most 1e-9 of the perimeter (of 1 ground unit, for a short
// one) counts as none.
bool misclosureIsRounding(double misclosure, double perimeter);

// The reading of one lot (core/ground_traverse.h).
LotClosure lotClosure(const GroundLot& lot);

// The lots that have a figure (a course after their point of beginning), in
// order; the others (a lot of ties alone, an empty lot) take no part in the
// figures of several lots.
std::vector<const GroundLot*> figureLots(const GroundTraverse& g);
// The lot's number, 1 for the first lot of the traverse.
int lotNumber(const GroundTraverse& g, const GroundLot& lot);

// The precision N of 1:N as every output shows it, rounded down as surveyors
// round it: to the whole number below 1,000, to the hundred below from 1,000
// on (44.9 is 44, 3,249 is 3,200).
double precisionRatio(double precision);
// "1:44", "1:3,200".
std::string precisionText(double precision);

// A length with its unit as the reports write it: "742.32 ft", "25.40 m",
// "7.00" for the unnamed unit.
std::string lengthWithUnit(double length, Unit unit);

// The computed closing course in the words of the reports: its bearing (of
// its chord for a curve) from its start to the point of beginning and its
// length: "N 49\xB025'49\" E 742.32 ft"; a curve adds what it is:
// "N 7\xB028'42\" E 742.32 ft (chord of a curve of radius 700.00 ft to the
// left, arc 782.41 ft)".
std::string closingCourseText(const GroundCourse& course, Unit unit);
// The same from its figures: the azimuth and length of its chord, and for a
// curve its radius, arc and side ('L' or 'R').
std::string closingCourseText(double azimuth, double chord, bool curve, double radius, double arc, char side,
                              Unit unit);
// "closed by a computed course " + closingCourseText.
std::string closedByText(const GroundCourse& course, Unit unit);

// The Gap command's text of one lot: "Gap = 0" when it closes; "Gap = 0.  Closed
// by a computed course N 7\xB0 28' 42'' E 742.32" when its "C" row closed it;
// else "Gap = 0.005 (0.00%)" when both components of its misclosure are under
// 0.01 ground units, or its length, the bearing from the end back to the
// point of beginning (to the second) and its share of the perimeter: "Gap =
// 26.99.  N 12\xB0 34' 56'' W (0.89%)". Throws CalcError ("Division by zero"
// for an open lot of no perimeter).
std::string lotGapText(const GroundLot& lot);

// The texts of the map commands for the whole traverse. One lot with a
// figure: its own text. Several: one piece per lot, "Lot 2: " before it, and
// for the perimeter and the area a last piece "Total: "; the result line
// joins the pieces with "; ". No lot with a figure: the traverse's own
// figures (the gap from its end, or from the start of its last closing
// course, back to the point of beginning; the perimeter since the last "B"
// row). Throw CalcError.
std::vector<std::string> gapParts(const GroundTraverse& g);
std::vector<std::string> perimeterParts(const GroundTraverse& g);

// Which area an area command reports: acres with square feet, or square
// metres with hectares. Feet converted to square metres and metres to square
// feet by the exact foot; the unnamed unit of "Other" is taken as it stands.
enum class AreaReport { Acres, Hectares };
std::vector<std::string> areaParts(const GroundTraverse& g, Unit unit, AreaReport report);

// The pieces as the result line shows them: joined by "; ".
std::string joinedParts(const std::vector<std::string>& parts);

std::string gapText(const GroundTraverse& g);
// "Perimeter = 4,000.00".
std::string perimeterText(const GroundTraverse& g);

// The area texts of one area in square ground units (never negative), as
// the unit holds it.
std::string areaText(double area, Unit unit, AreaReport report);
// The texts of an area in square feet and in square metres.
std::string acresText(double squareFeet);
std::string hectaresText(double squareMeters);

// The gap the area commands check before they run: the largest misclosure of
// a lot with a figure (a lot closed by its "C" row has none); without such a
// lot, the distance from the end of the traverse to its point of beginning.
double areaCheckGap(const GroundTraverse& g);

inline constexpr const char* kAcresRefusal =
    "Before you can calculate the acreage, please close the gap.  Click on Calc Gap button to see gap information.";
std::string hectaresRefusal(double gap);

}  // namespace quorvel
