// The closure analysis of a description: per lot, the corners and courses
// in ground units, the misclosure with its precision 1:N, the perimeter and
// the area, an adjusted figure (compass or transit rule) and the calls that
// most likely hold a blunder.
//
// Every position comes from the ground traverse (core/ground_traverse.h),
// walked over the CourseList of the last redraw; its conventions hold here:
// ground units as typed, azimuths in degrees clockwise from north, points as
// north and east. The start of the traverse is moved to the start point the
// caller gives (north 0, east 0 by default); nothing else depends on it.
//
// A lot is what the ground traverse calls one: the courses from the start,
// or from an "N" row, to the next "N" row or the end. Its tie courses (those
// before its point of beginning) are listed apart and are no part of its
// figure. A "C" row's closing course is a course of the lot like any other:
// a lot that ends with one is closed by that computed course and closes on
// its point of beginning, as every output reads it (core/closure.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/adjustment.h"
#include "core/course_table.h"
#include "core/traverse.h"

namespace quorvel {

// A corner: where a course ends (or the lot's first point), with the table
// row of that course (of the "B" row for a point of beginning; -1 for a
// first point that no row set).
struct CornerPoint {
  int row = -1;
  double north = 0, east = 0;
};

struct AnalysisCourse {
  int row = 0;  // the table row (CourseList index)
  bool curve = false;
  bool closing = false;  // computed back to the point of beginning by a "C" row
  double azimuth = 0;    // line: the direction walked; curve: its chord's
  double distance = 0;   // line: the length walked; curve: the chord
  // Curves only: the arc (for lines the same as distance), the radius as
  // typed, the central angle in degrees and the side it turns to, 'L' or
  // 'R', walking from its start to its end.
  double arc = 0;
  double radius = 0;
  double delta = 0;
  char side = 0;
};

// The figure after the adjustment: its points (same shape as the lot's),
// its courses (bearing and distance between the adjusted points; a curve
// keeps its radius and side over the adjusted chord) and its area.
struct AdjustedFigure {
  AdjustMethod method = AdjustMethod::None;
  std::vector<CornerPoint> points;
  std::vector<AnalysisCourse> courses;
  double area = 0;
};

// What a suspect says was mistyped.
enum class SuspectKind {
  DistanceOff,     // a distance (or chord, or arc) off by the misclosure along the course
  DistanceDigits,  // two neighbouring digits of the distance transposed
  NorthSouth,      // N and S swapped
  EastWest,        // E and W swapped
  DegreeDigits,    // the two digits of the degrees transposed
  DegreesMinutes,  // degrees and minutes swapped
  BearingOff,      // the angle of the bearing off
  TurnSwapped,     // an angle turned to the wrong side ("+" for "-")
};

enum class SuspectField { Distance, Bearing };

// One call that, changed alone, explains most of a lot's misclosure.
struct Suspect {
  int row = 0;  // the table row
  SuspectField field = SuspectField::Distance;
  SuspectKind kind = SuspectKind::DistanceOff;
  int column = Distance;  // the column the call is read from: Distance or Chord, or NS for a bearing
  bool curve = false;     // the row is a curve (its Distance is an arc)
  // The cells the corrected call writes: (field number, text).
  std::vector<std::pair<int, std::string>> cells;
  // The call as the program reads it: a distance as typed ("218.45"; the
  // walk takes no other), a bearing as typed when its cells are plain
  // numbers ("N 37°15'20" E"), else well formed from what the number
  // reading makes of them (core/bearing_text.h).
  std::string original;
  std::string corrected;  // the corrected call in the same form
  double change = 0;      // DistanceOff: corrected minus typed; BearingOff: degrees turned
  double misclosureAfter = 0;
};

struct LotAnalysis {
  int number = 1;  // lots counted from 1
  std::vector<AnalysisCourse> ties;
  std::vector<CornerPoint> tiePoints;  // the end of each tie course
  std::vector<AnalysisCourse> courses;
  // The lot's first point (its point of beginning; for a later lot that sets
  // none of its own, the point of origin it starts from), then the end of
  // each course.
  std::vector<CornerPoint> points;
  CornerPoint pointOfBeginning;
  // The lot's end minus its point of beginning: how far it misses.
  double misclosureNorth = 0, misclosureEast = 0;
  double misclosureLength = 0;
  // The direction that closes the misclosure, from the lot's end back to its
  // point of beginning (the direction of the Gap command's bearing).
  double closingAzimuth = 0;
  double perimeter = 0;  // arcs by their length
  // Perimeter / misclosure length; none when the lot closes (to the
  // rounding of the arithmetic), also by its computed closing course.
  std::optional<double> precision;
  // The index in `courses` of the computed closing course that closed the
  // lot (its "C" row's); -1 when none did.
  int closingCourse = -1;
  // Closed along the misclosure, as the area commands close it.
  double area = 0;
  // "Error in curve" when the lot's closing curve could not be formed, and
  // the "C" row of that curve (-1 without one).
  std::string closingFailure;
  int closingFailureRow = -1;
  std::optional<AdjustedFigure> adjusted;
  // Best first. Empty when the lot closes to 1:5,000 or better, and when no
  // single call explains most of the misclosure.
  std::vector<Suspect> suspects;
  bool closes() const { return !precision; }
  const AnalysisCourse* closedBy() const {
    return closingCourse < 0 ? nullptr : &courses[static_cast<size_t>(closingCourse)];
  }
};

struct ClosureAnalysis {
  std::vector<LotAnalysis> lots;
  // The failure of the walk, naming the row when a row caused it ("Row 3,
  // Distance: "abc" is not a number."); no lots then.
  std::string failure;
};

struct AnalysisOptions {
  double startNorth = 0, startEast = 0;
  AdjustMethod adjust = AdjustMethod::None;
};

// Precision at or above which a lot has no suspects.
inline constexpr double kNoSuspectsPrecision = 5000;
// A suspect must leave at most this share of the misclosure.
inline constexpr double kSuspectShare = 0.2;
// At most this many suspects per lot.
inline constexpr int kMaxSuspects = 10;

// The analysis of `list`, the CourseList of the last redraw of `table`
// (entry i is table row i). The blunder finder changes one call of the
// table at a time and walks the result again; `table` itself is not
// changed.
ClosureAnalysis analyzeClosure(const CourseTable& table, const CourseList& list, const AnalysisOptions& options = {});

}  // namespace quorvel
