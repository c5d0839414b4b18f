#include "analysis/closure_analysis.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "analysis/blunder_finder.h"
#include "core/calc_error.h"
#include "core/closure.h"
#include "core/ground_traverse.h"
#include "core/number.h"

namespace quorvel {

namespace {

AnalysisCourse courseOf(const GroundCourse& c) {
  AnalysisCourse a;
  a.row = c.row;
  a.closing = c.closing;
  if (c.kind == CourseKind::Curve) {
    a.curve = true;
    a.azimuth = c.azimuth;
    a.distance = std::fabs(c.chord);
    a.arc = std::fabs(c.length);
    a.radius = std::fabs(c.radius);
    a.delta = c.delta;
    a.side = c.side;
  } else {
    // A negative distance walks backwards: the course runs the other way.
    a.azimuth = c.length < 0 ? std::fmod(c.azimuth + 180.0, 360.0) : c.azimuth;
    a.distance = std::fabs(c.length);
    a.arc = a.distance;
  }
  return a;
}

// A number as the walk reads it back exactly.
std::string exactText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The adjusted figure, walked by the ground traverse once more: its curves
// keep their radius and side over the adjusted chord, which gives their arcs
// and the figure's area by the same rules as every other figure. The walk
// starts at the point of beginning; a lot that starts elsewhere gets there
// by a tie tagged "O" and an "N" jump, so that its area closes as the lot's
// own does.
std::optional<AdjustedFigure> adjustedFigure(AdjustMethod method, const GroundLot& gl, const LotAnalysis& lot,
                                             const std::vector<GroundPoint>& points, const AnalysisOptions& options) {
  std::vector<double> lengths;
  for (const AnalysisCourse& c : lot.courses) lengths.push_back(c.arc);
  const GroundPoint pob = gl.pointOfBeginning;
  const std::vector<GroundPoint> adjusted = adjustTraverse(method, points, lengths, pob);

  CourseList list;
  if (adjusted.front() != pob) {
    CourseEntry tie;
    const double dE = adjusted.front().east - pob.east, dN = adjusted.front().north - pob.north;
    tie.groundAngle = azimuthOf(dE, dN) - 90.0;
    tie.angle = 0.0f;
    tie.distance = exactText(std::hypot(dE, dN));
    tie.tag = "O";
    list.push_back(tie);
    CourseEntry jump;
    jump.tag = "N";
    list.push_back(jump);
  }
  const size_t first = list.size();
  for (size_t i = 0; i < lot.courses.size(); ++i) {
    const AnalysisCourse& c = lot.courses[i];
    const double dE = adjusted[i + 1].east - adjusted[i].east, dN = adjusted[i + 1].north - adjusted[i].north;
    const double length = std::hypot(dE, dN);
    CourseEntry e;
    e.groundAngle = azimuthOf(dE, dN) - 90.0;
    e.angle = 0.0f;
    if (c.curve && length > 0 && length <= 2.0 * c.radius) {
      e.radius = exactText(c.radius);
      e.groundChord = length;
      e.chord = exactText(length);
      e.lr = std::string(1, c.side);
    } else {
      // A chord the correction made longer than its diameter has no arc
      // left: the adjusted figure runs straight there.
      e.distance = exactText(length);
    }
    list.push_back(e);
  }

  AdjustedFigure fig;
  fig.method = method;
  try {
    const GroundTraverse walked = groundTraverse(list);
    const GroundLot& wl = walked.lots.back();
    fig.area = wl.area();
    for (size_t i = 0; i < lot.courses.size(); ++i) {
      AnalysisCourse a = lot.courses[i];
      const double dE = adjusted[i + 1].east - adjusted[i].east, dN = adjusted[i + 1].north - adjusted[i].north;
      a.azimuth = azimuthOf(dE, dN);
      a.distance = std::hypot(dE, dN);
      a.arc = a.distance;
      if (a.curve) {
        a.delta = 0;
        for (const GroundCourse& w : wl.courses) {
          if (static_cast<size_t>(w.row) == first + i && w.kind == CourseKind::Curve) {
            a.arc = std::fabs(w.length);
            a.delta = w.delta;
          }
        }
      }
      fig.courses.push_back(a);
    }
  } catch (const CalcError&) {
    return std::nullopt;
  }
  for (size_t k = 0; k < adjusted.size(); ++k) {
    fig.points.push_back(
        {lot.points[k].row, adjusted[k].north + options.startNorth, adjusted[k].east + options.startEast});
  }
  return fig;
}

}  // namespace

ClosureAnalysis analyzeClosure(const CourseTable& table, const CourseList& list, const AnalysisOptions& options) {
  ClosureAnalysis out;
  GroundTraverse ground;
  try {
    ground = groundTraverse(list);
  } catch (const CalcError& e) {
    out.failure = e.what();
    return out;
  }
  const int lastRow = static_cast<int>(list.size()) - 1;

  // The "B" row of each lot, found by the same split into lots: a lot ends
  // after its "N" row.
  std::vector<int> pobRow(ground.lots.size(), -1);
  size_t lotIndex = 0;
  for (size_t i = 0; i < list.size() && lotIndex < pobRow.size(); ++i) {
    const std::string_view tag = trimmedView(list[i].tag);
    if (tag == "B") pobRow[lotIndex] = static_cast<int>(i);
    if (tag == "N") ++lotIndex;
  }

  for (size_t k = 0; k < ground.lots.size(); ++k) {
    const GroundLot& gl = ground.lots[k];
    LotAnalysis lot;
    lot.number = static_cast<int>(k) + 1;
    auto corner = [&](int row, GroundPoint p) {
      return CornerPoint{row, p.north + options.startNorth, p.east + options.startEast};
    };
    lot.pointOfBeginning = corner(pobRow[k], gl.pointOfBeginning);
    const GroundPoint first = pobRow[k] >= 0 ? gl.pointOfBeginning : gl.start;

    std::vector<GroundPoint> points{first};
    lot.points.push_back(corner(pobRow[k], first));
    const GroundCourse* closedBy = gl.closedBy();
    for (const GroundCourse& c : gl.courses) {
      if (&c == closedBy) lot.closingCourse = static_cast<int>(lot.courses.size());
      if (c.tie) {
        lot.ties.push_back(courseOf(c));
        lot.tiePoints.push_back(corner(c.row, c.end));
      } else {
        lot.courses.push_back(courseOf(c));
        lot.points.push_back(corner(c.row, c.end));
        points.push_back(c.end);
      }
    }

    lot.misclosureEast = gl.end.east - gl.pointOfBeginning.east;
    lot.misclosureNorth = gl.end.north - gl.pointOfBeginning.north;
    lot.misclosureLength = std::hypot(lot.misclosureEast, lot.misclosureNorth);
    lot.closingAzimuth = azimuthOf(-lot.misclosureEast, -lot.misclosureNorth);
    lot.perimeter = gl.perimeter;
    lot.area = gl.area();
    lot.closingFailure = gl.closingFailure;
    lot.closingFailureRow = gl.closingFailureRow;
    // The precision as every output reads the lot: none when it closes, to
    // the rounding of the arithmetic or by its computed closing course.
    lot.precision = lotClosure(gl).precision;

    if (options.adjust != AdjustMethod::None && !lot.courses.empty()) {
      lot.adjusted = adjustedFigure(options.adjust, gl, lot, points, options);
    }
    if (lot.precision && *lot.precision < kNoSuspectsPrecision) {
      lot.suspects = findSuspects(table, lastRow, ground, k, lot);
    }
    out.lots.push_back(std::move(lot));
  }
  return out;
}

}  // namespace quorvel
