#include "export/figure_check.h"

#include <algorithm>
#include <cmath>

#include "core/closure.h"
#include "core/lot_figure.h"

namespace quorvel {

namespace {

// A segment of the figure as straight pieces.
struct Piece {
  std::vector<GroundPoint> points;  // at least two
  double minE, minN, maxE, maxN;
  std::string name;
};

double cross(GroundPoint o, GroundPoint a, GroundPoint b) {
  return (a.east - o.east) * (b.north - o.north) - (a.north - o.north) * (b.east - o.east);
}

int sign(double v, double tolerance) { return v > tolerance ? 1 : v < -tolerance ? -1 : 0; }

// Whether two straight pieces cross or run over one another for a length,
// `tolerance` (an area, cross product of two lengths) telling a touch from a
// crossing.
bool straightCross(GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d, double tolerance) {
  const int o1 = sign(cross(a, b, c), tolerance), o2 = sign(cross(a, b, d), tolerance);
  const int o3 = sign(cross(c, d, a), tolerance), o4 = sign(cross(c, d, b), tolerance);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) return false;
  // On one line: they overlap when their extents along it share a length.
  const double dx = b.east - a.east, dy = b.north - a.north;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return false;
  auto along = [&](GroundPoint p) { return ((p.east - a.east) * dx + (p.north - a.north) * dy) / len2; };
  const double t0 = std::min(along(c), along(d)), t1 = std::max(along(c), along(d));
  const double overlap = std::min(1.0, t1) - std::max(0.0, t0);
  return overlap * std::sqrt(len2) > std::sqrt(tolerance);
}

// Whether two pieces cross; `adjacent` when the second follows the first (the
// end of one is the start of the other), where the shared vertex is no
// crossing.
bool piecesCross(const Piece& p, const Piece& q, bool pEndsAtQ, bool qEndsAtP, double tolerance) {
  const double slack = std::sqrt(tolerance);
  if (p.maxE < q.minE - slack || q.maxE < p.minE - slack || p.maxN < q.minN - slack || q.maxN < p.minN - slack)
    return false;
  const size_t np = p.points.size() - 1, nq = q.points.size() - 1;
  for (size_t i = 0; i < np; ++i) {
    for (size_t j = 0; j < nq; ++j) {
      const GroundPoint a = p.points[i], b = p.points[i + 1], c = q.points[j], d = q.points[j + 1];
      // The pieces that meet at the shared vertex may touch there: only a
      // run of one over the other counts.
      const bool shared = (pEndsAtQ && i == np - 1 && j == 0) || (qEndsAtP && j == nq - 1 && i == 0);
      if (shared) {
        if (sign(cross(a, b, c), tolerance) == 0 && sign(cross(a, b, d), tolerance) == 0 &&
            straightCross(a, b, c, d, tolerance))
          return true;
        continue;
      }
      if (straightCross(a, b, c, d, tolerance)) return true;
    }
  }
  return false;
}

std::string courseName(const GroundCourse* c, const CourseList& list, bool misclosure) {
  if (!c) return misclosure ? "the misclosure" : "the line from the point of beginning to the lot's start";
  const int number =
      c->row >= 0 && static_cast<size_t>(c->row) < list.size() ? list[static_cast<size_t>(c->row)].number : 0;
  return "course " + std::to_string(number) + " (row " + std::to_string(c->row + 1) + ")";
}

}  // namespace

std::vector<std::string> crossingWarnings(const GroundTraverse& ground, const CourseList& list) {
  std::vector<std::string> out;
  for (const LotFigure& f : lotFigures(ground)) {
    const std::vector<FigureVertex>& ring = f.ring;
    if (ring.size() < 3) continue;
    const bool open = lotClosure(*f.source).kind == ClosureKind::Open;
    double minE = ring[0].at.east, maxE = minE, minN = ring[0].at.north, maxN = minN;
    for (const FigureVertex& v : ring) {
      minE = std::min(minE, v.at.east);
      maxE = std::max(maxE, v.at.east);
      minN = std::min(minN, v.at.north);
      maxN = std::max(maxN, v.at.north);
    }
    const double extent = std::max({maxE - minE, maxN - minN, 1e-9});
    // Arcs followed to a ten-thousandth of the figure; a touch within a
    // billionth of it is no crossing.
    const double chordTolerance = extent * 1e-4, tolerance = extent * extent * 1e-18;

    std::vector<Piece> pieces;
    for (size_t i = 0; i < ring.size(); ++i) {
      const FigureVertex& v = ring[i];
      const GroundPoint to = ring[(i + 1) % ring.size()].at;
      Piece p;
      appendDensified(v.at, to, v.bulge, chordTolerance, p.points);
      p.points.push_back(to);
      p.minE = p.maxE = p.points[0].east;
      p.minN = p.maxN = p.points[0].north;
      for (const GroundPoint& q : p.points) {
        p.minE = std::min(p.minE, q.east);
        p.maxE = std::max(p.maxE, q.east);
        p.minN = std::min(p.minN, q.north);
        p.maxN = std::max(p.maxN, q.north);
      }
      // A segment that is no course: from the end of a lot that misses its
      // point of beginning, the misclosure; else the way from the point of
      // beginning back to a later lot's start.
      const bool misclosure = !v.course && open && v.at == f.source->end;
      p.name = courseName(v.course, list, misclosure);
      pieces.push_back(std::move(p));
    }
    const size_t n = pieces.size();
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        const bool iThenJ = j == i + 1, jThenI = i == 0 && j == n - 1;
        if (piecesCross(pieces[i], pieces[j], iThenJ, jThenI, tolerance))
          out.push_back("Lot " + std::to_string(f.lot) + " crosses itself: " + pieces[i].name + " and " +
                        pieces[j].name);
      }
    }
  }
  return out;
}

}  // namespace quorvel
