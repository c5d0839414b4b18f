// What a sheet reports about its descriptions, all from their ground
// traverses as the layout placed them (sheet/sheet_layout.h):
//
// - overlaps: every pair of lots of different descriptions whose areas
//   intersect, each piece of their intersection with its area and outline;
// - gaps: the areas enclosed by the lots of the sheet and covered by none of
//   them (the holes of their union), with area and outline;
// - common lines: pairs of courses of different descriptions that describe
//   the same line, with the difference of their bearings and lengths.
//
// The polygons are the lots' figures with their curves densified so that no
// chord strays more than 0.01 ft from its arc, as the exports densify them,
// and their arithmetic is GEOS's, on a grid far finer than a deed's figures
// and far coarser than the rounding of the traverses (so that corners the
// deeds share meet exactly). The area of a piece is
// that of its chords corrected by the exact circular segment between every
// chord that lies on a curve of a lot and its arc.
//
// Pieces thinner on average than 0.01 ft (twice their area over their
// perimeter) are not reported: the deeds' own precision is a hundredth of a
// foot, and two densifications of one curve may differ by as much.
//
// Common lines: two straight courses, or two curves, describe the same line
// when their directions (of the chords, for curves) differ by at most one
// degree, either way along the line; the middle of each lies within one
// foot of the other's line; and they run side by side for at least three
// quarters of the longer one's length (curves also: centres and radii within
// one foot). Neighbours' deeds of one line commonly differ by minutes of
// bearing (surveys of different dates) and by tenths of a foot; beyond a
// degree or a foot two courses are more likely two lines than one line
// described twice, and a course that runs along only part of another is the
// corner of a third lot, not the same line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sheet/sheet_layout.h"

namespace quorvel::sheet {

inline constexpr double kCommonLineDegrees = 1.0;
inline constexpr double kCommonLineOffsetFeet = 1.0;
inline constexpr double kCommonLineShare = 0.75;
inline constexpr double kThinnestFeet = 0.01;

// A lot of a description: the index of the description in the sheet and
// the lot's number (from 1).
struct LotRef {
  int deed = 0;
  int lot = 1;
  bool operator==(const LotRef& o) const { return deed == o.deed && lot == o.lot; }
};

// A course of a description by its table row (rows from 0).
struct CourseRef {
  int deed = 0;
  int row = 0;
};

// A polygon of the report: its outer ring (not closed: the first point is
// not repeated), counterclockwise, and its holes, if any.
struct Piece {
  std::vector<GroundPoint> outline;
  std::vector<std::vector<GroundPoint>> holes;
  double area = 0;  // curves by their true segments
  Box box;
};

struct Overlap {
  LotRef a, b;  // a of the earlier description of the sheet
  Piece piece;
};

struct SheetGap {
  Piece piece;
};

struct CommonLine {
  CourseRef a, b;  // a of the earlier description
  // b's bearing less a's, with b's taken in a's direction of travel,
  // seconds; b's length less a's (arcs for curves), ground units.
  double bearingDifferenceSeconds = 0;
  double lengthDifference = 0;
  bool curve = false;
  // Where a's course runs, to show the line.
  GroundPoint from, to;
};

struct SheetReport {
  std::vector<Overlap> overlaps;
  std::vector<SheetGap> gaps;
  std::vector<CommonLine> commonLines;
  // Why there are no overlaps and gaps (GEOS cannot be loaded, or failed);
  // the common lines are found all the same.
  std::string failure;
  bool hasOverlapsOrGaps() const { return !overlaps.empty() || !gaps.empty(); }
};

SheetReport reportSheet(const SheetLayout& layout);

// Reports of one sheet as it changes (a description dragged across it): the
// polygons of the lots that did not change, the overlaps of pairs of them
// and the union of those that did not move lately are kept from one report
// to the next. The reports are those reportSheet gives. One cache serves one
// thread.
class ReportCache {
 public:
  ReportCache();
  ~ReportCache();
  ReportCache(const ReportCache&) = delete;
  ReportCache& operator=(const ReportCache&) = delete;
  SheetReport report(const SheetLayout& layout);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The common lines alone (no polygon arithmetic).
std::vector<CommonLine> commonLines(const SheetLayout& layout);

// The length of a foot in the ground units of `unit`.
double unitFeet(Unit unit);

// The cross product of (a - o) and (b - o): positive when o, a, b turn
// counterclockwise.
double cross(GroundPoint o, GroundPoint a, GroundPoint b);

// The area of a closed ring of points (counterclockwise positive); the ring
// may or may not repeat its first point.
double signedArea(const std::vector<GroundPoint>& ring);

// Whether a point lies inside a ring (closed or not), by the even-odd rule.
bool ringContains(const std::vector<GroundPoint>& ring, GroundPoint p);

// Whether a point lies inside the piece (in its outline, not in a hole).
bool pieceContains(const Piece& piece, GroundPoint p);

// The distance of a point from the segment a-b.
double segmentDistance(GroundPoint p, GroundPoint a, GroundPoint b);

// A point inside the piece for its label: the middle of its box when that
// lies inside, else the middle of a diagonal of its outline that does.
GroundPoint pieceLabelPoint(const Piece& piece);

// How thick a piece is on average: twice its area over its perimeter.
double pieceThickness(const Piece& piece);

}  // namespace quorvel::sheet
