#include "core/lot_figure.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// Points closer than this (relative to their size) are one point: a ring
// that returns to its start within rounding has returned.
bool coincide(GroundPoint a, GroundPoint b) {
  const double scale = 1.0 + std::max({std::fabs(a.east), std::fabs(a.north), std::fabs(b.east), std::fabs(b.north)});
  return std::hypot(a.east - b.east, a.north - b.north) <= 1e-9 * scale;
}

// Arcs are split into at most this many chords, whatever their radius.
constexpr int kMostChords = 100000;

}  // namespace

double bulgeOf(const GroundCourse& course) {
  if (course.kind != CourseKind::Curve) return 0;
  double sign = course.side == 'L' ? 1.0 : -1.0;
  if (course.radius < 0) sign = -sign;
  return sign * std::tan(course.delta * (kGroundPi / 180.0) / 4.0);
}

std::vector<LotFigure> lotFigures(const GroundTraverse& ground) {
  std::vector<LotFigure> out;
  int number = 0;
  for (const GroundLot& lot : ground.lots) {
    LotFigure figure;
    figure.lot = ++number;
    figure.source = &lot;
    std::vector<FigureVertex>& ring = figure.ring;
    for (const GroundCourse& c : lot.courses) {
      if (c.tie) continue;
      // The courses of a lot follow on one another; should one ever start
      // elsewhere, the ring runs straight to its start.
      if (ring.empty() || !coincide(ring.back().at, c.start)) ring.push_back({c.start, 0});
      ring.back().bulge = bulgeOf(c);
      ring.back().course = &c;
      ring.push_back({c.end, 0});
    }
    if (!ring.empty()) {
      const GroundPoint first = ring.front().at;
      if (ring.size() > 1 && coincide(ring.back().at, first)) {
        ring.pop_back();
      } else if (!coincide(first, lot.pointOfBeginning) && !coincide(ring.back().at, lot.pointOfBeginning)) {
        ring.push_back({lot.pointOfBeginning, 0});
        figure.pobAdded = true;
      }
    }
    out.push_back(std::move(figure));
  }
  return out;
}

std::optional<SegmentArc> arcOfSegment(GroundPoint from, GroundPoint to, double bulge) {
  if (bulge == 0) return std::nullopt;
  const double dx = to.east - from.east, dy = to.north - from.north;
  const double chord = std::hypot(dx, dy);
  if (chord == 0) return std::nullopt;
  // Central angle and radius from the bulge; the centre lies on the chord's
  // perpendicular bisector, on the left of the chord for a counterclockwise
  // arc under 180 degrees.
  SegmentArc arc;
  arc.delta = 4.0 * std::atan(std::fabs(bulge));
  arc.radius = chord / (2.0 * std::sin(arc.delta / 2.0));
  const double toCentre = arc.radius * std::cos(arc.delta / 2.0);  // from the chord's midpoint
  arc.turn = bulge > 0 ? 1.0 : -1.0;
  arc.centre = {from.east + dx / 2.0 - arc.turn * dy / chord * toCentre,
                from.north + dy / 2.0 + arc.turn * dx / chord * toCentre};
  return arc;
}

void appendDensified(GroundPoint from, GroundPoint to, double bulge, double tolerance, std::vector<GroundPoint>& out) {
  out.push_back(from);
  const std::optional<SegmentArc> arc = arcOfSegment(from, to, bulge);
  if (!arc) return;
  const double radius = arc->radius, delta = arc->delta, side = arc->turn;
  const double cx = arc->centre.east, cy = arc->centre.north;

  // A chord over the angle t strays radius * (1 - cos(t / 2)) from its arc.
  // Against a radius some 1e16 times the tolerance 1 - tolerance / radius
  // is 1 and that step 0: the same stray as 2 radius sin^2(t / 4) still
  // gives the angle. The count is bounded before it becomes an integer, so
  // that an endless one (a radius of 1e15 and more) is kMostChords.
  double step = kGroundPi;
  if (tolerance < radius) step = 2.0 * std::acos(1.0 - tolerance / radius);
  if (!(step > 0)) step = 4.0 * std::asin(std::sqrt(tolerance / (2.0 * radius)));
  const double chords = std::ceil(delta / step);
  const int n = chords >= kMostChords ? kMostChords : chords > 1 ? static_cast<int>(chords) : 1;
  const double a0 = std::atan2(from.north - cy, from.east - cx);
  for (int k = 1; k < n; ++k) {
    const double a = a0 + side * delta * k / n;
    out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
}

std::vector<GroundPoint> densifiedRing(const std::vector<FigureVertex>& ring, double tolerance) {
  std::vector<GroundPoint> out;
  for (size_t i = 0; i < ring.size(); ++i) {
    const FigureVertex& v = ring[i];
    appendDensified(v.at, ring[(i + 1) % ring.size()].at, v.bulge, tolerance, out);
  }
  if (!out.empty()) out.push_back(out.front());
  return out;
}

double densifyTolerance(bool metres) { return metres ? 0.01 * kMetersPerFoot : 0.01; }

}  // namespace quorvel
