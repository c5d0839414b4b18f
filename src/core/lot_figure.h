// The figure of each lot as the exports and the sheets draw it: a closed ring
// of vertices in ground units, each with the bulge of the segment that leaves
// it, so that curves stay true arcs; and the same ring densified into straight
// chords for formats and polygon arithmetic that know no arcs.
//
// Ring of a lot (from the ground traverse, core/ground_traverse.h): the start
// of its first course after the point of beginning (the point of beginning
// itself, or the lot's start when a later lot sets none of its own), then the
// end of every such course in order. The last vertex is left out only when it
// coincides with the first, so the ring's closing segment is the deed's
// misclosure. A later lot that starts away from the point of beginning it
// closes to, and does not end on it, gets the point of beginning as its last
// vertex: the figure then runs from its last point to the point of beginning
// and on to its start, as the lot's area does. Tie courses (before the point
// of beginning) are not part of any ring.
#pragma once

#include <optional>
#include <vector>

#include "core/ground_traverse.h"

namespace quorvel {

// A vertex of a ring and the bulge of the segment from it to the next vertex
// (the first after the last): tan(delta / 4) of an arc, positive when the arc
// runs counterclockwise (as seen with north up), 0 for a straight segment.
struct FigureVertex {
  GroundPoint at;
  double bulge = 0;
  // The course the segment from this vertex runs along; null for a segment
  // that is none (the misclosure, or a later lot's way from the point of
  // beginning back to its start).
  const GroundCourse* course = nullptr;
};

struct LotFigure {
  int lot = 0;  // 1 for the first lot of the traverse
  const GroundLot* source = nullptr;
  std::vector<FigureVertex> ring;  // empty when the lot has no course after its point of beginning
  // The point of beginning was added as the ring's last vertex (a later lot
  // that starts away from it and does not end on it).
  bool pobAdded = false;
};

// One entry per lot of the traverse, in order (lots without a figure
// included, with an empty ring). The entries point into `ground`.
std::vector<LotFigure> lotFigures(const GroundTraverse& ground);

// The bulge of a course: tan(delta / 4) of a curve, signed by the side it
// turns to (left counterclockwise, positive; a negative radius turns the
// other way), 0 for a line.
double bulgeOf(const GroundCourse& course);

// The circle of a segment from `from` to `to` with `bulge`: its centre and
// radius, the central angle delta (radians, 0 to 2 pi) and the turn, +1
// counterclockwise (a positive bulge), -1 clockwise. None for a straight
// segment and for one of no length.
struct SegmentArc {
  GroundPoint centre;
  double radius = 0;
  double delta = 0;
  double turn = 0;
};
std::optional<SegmentArc> arcOfSegment(GroundPoint from, GroundPoint to, double bulge);

// The points along a segment from `from` to `to` with `bulge`, `to`
// excluded: `from` alone for a straight segment; for an arc, enough points
// that no chord between two of them strays more than `tolerance` (ground
// units) from the arc.
void appendDensified(GroundPoint from, GroundPoint to, double bulge, double tolerance, std::vector<GroundPoint>& out);

// The ring as straight chords, closed (the last point repeats the first).
// Empty when the ring is.
std::vector<GroundPoint> densifiedRing(const std::vector<FigureVertex>& ring, double tolerance);

// 0.01 ft in ground units: the largest gap allowed between a chord of a
// densified curve and its arc (0.003048 with metres; "Other" counts as feet).
double densifyTolerance(bool metres);

}  // namespace quorvel
