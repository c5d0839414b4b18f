#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "sheet/sheet_report.h"

namespace quorvel::sheet {

namespace {

// The angle from a's direction to b's, degrees in (-180, 180].
double turnBetween(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

struct Segment {
  int deed;
  const PlacedCourse* course;
  Box box;
};

// Whether the two courses describe one line; its figures when they do.
std::optional<CommonLine> sameLine(const Segment& sa, const Segment& sb, double offset) {
  const GroundCourse& a = sa.course->course;
  const GroundCourse& b = sb.course->course;
  if ((a.kind == CourseKind::Curve) != (b.kind == CourseKind::Curve)) return std::nullopt;
  double turn = turnBetween(a.azimuth, b.azimuth);
  const bool reversed = std::fabs(turn) > 90.0;
  if (reversed) turn = turnBetween(a.azimuth, b.azimuth + 180.0);
  if (std::fabs(turn) > kCommonLineDegrees) return std::nullopt;

  const double ax = a.end.east - a.start.east, ay = a.end.north - a.start.north;
  const double bx = b.end.east - b.start.east, by = b.end.north - b.start.north;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (!(la > 0) || !(lb > 0)) return std::nullopt;
  // The middle of each within `offset` of the other's line.
  const GroundPoint ma{(a.start.east + a.end.east) / 2, (a.start.north + a.end.north) / 2};
  const GroundPoint mb{(b.start.east + b.end.east) / 2, (b.start.north + b.end.north) / 2};
  if (std::fabs(cross(a.start, a.end, mb)) / la > offset) return std::nullopt;
  if (std::fabs(cross(b.start, b.end, ma)) / lb > offset) return std::nullopt;
  // Side by side along a's line.
  auto along = [&](GroundPoint p) { return ((p.east - a.start.east) * ax + (p.north - a.start.north) * ay) / la; };
  const double b0 = along(b.start), b1 = along(b.end);
  const double shared = std::min(la, std::max(b0, b1)) - std::max(0.0, std::min(b0, b1));
  if (shared < kCommonLineShare * std::max(la, lb)) return std::nullopt;
  if (a.kind == CourseKind::Curve) {
    if (std::hypot(a.center.east - b.center.east, a.center.north - b.center.north) > offset) return std::nullopt;
    if (std::fabs(std::fabs(a.radius) - std::fabs(b.radius)) > offset) return std::nullopt;
  }
  CommonLine line;
  line.a = CourseRef{sa.deed, sa.course->row};
  line.b = CourseRef{sb.deed, sb.course->row};
  line.bearingDifferenceSeconds = turn * 3600.0;
  line.lengthDifference = std::fabs(b.length) - std::fabs(a.length);
  line.curve = a.kind == CourseKind::Curve;
  line.from = a.start;
  line.to = a.end;
  return line;
}

}  // namespace

std::vector<CommonLine> commonLines(const SheetLayout& layout) {
  const double offset = kCommonLineOffsetFeet * unitFeet(layout.unit);
  std::vector<Segment> segments;
  for (size_t d = 0; d < layout.deeds.size(); ++d) {
    const PlacedDeed& deed = layout.deeds[d];
    if (!deed.drawn) continue;
    for (const PlacedCourse& c : deed.courses) {
      Segment s{static_cast<int>(d), &c, Box{}};
      s.box.add(c.course.start);
      s.box.add(c.course.end);
      segments.push_back(s);
    }
  }
  // A sweep from west to east: only courses whose boxes meet are compared.
  std::sort(segments.begin(), segments.end(),
            [](const Segment& x, const Segment& y) { return x.box.minEast < y.box.minEast; });
  std::vector<CommonLine> out;
  for (size_t i = 0; i < segments.size(); ++i) {
    for (size_t j = i + 1; j < segments.size() && segments[j].box.minEast <= segments[i].box.maxEast + offset; ++j) {
      if (segments[i].deed == segments[j].deed || !segments[i].box.overlaps(segments[j].box, offset)) continue;
      const bool iFirst = segments[i].deed < segments[j].deed ||
                          (segments[i].deed == segments[j].deed && segments[i].course->row < segments[j].course->row);
      const Segment& a = iFirst ? segments[i] : segments[j];
      const Segment& b = iFirst ? segments[j] : segments[i];
      if (std::optional<CommonLine> line = sameLine(a, b, offset)) out.push_back(*line);
    }
  }
  std::sort(out.begin(), out.end(), [](const CommonLine& x, const CommonLine& y) {
    if (x.a.deed != y.a.deed) return x.a.deed < y.a.deed;
    if (x.a.row != y.a.row) return x.a.row < y.a.row;
    if (x.b.deed != y.b.deed) return x.b.deed < y.b.deed;
    return x.b.row < y.b.row;
  });
  return out;
}

}  // namespace quorvel::sheet
