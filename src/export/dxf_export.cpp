#include "export/dxf_export.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/closure.h"
#include "core/lot_figure.h"
#include "export/dxf_buffer.h"
#include "export/dxf_sections.h"
#include "export/export_file.h"
#include "render/label_text.h"

namespace quorvel {

namespace {

constexpr char kBoundary[] = "BOUNDARY";
constexpr char kTies[] = "TIES";
constexpr char kMisclosure[] = "MISCLOSURE";
constexpr char kLabels[] = "LABELS";

struct Bounds {
  double minE = 0, minN = 0, maxE = 0, maxN = 0;
  bool any = false;
  void add(GroundPoint p) {
    if (!any) {
      minE = maxE = p.east;
      minN = maxN = p.north;
      any = true;
      return;
    }
    minE = std::min(minE, p.east);
    maxE = std::max(maxE, p.east);
    minN = std::min(minN, p.north);
    maxN = std::max(maxN, p.north);
  }
};

// Where a course's label goes: the middle of the line or of the arc, the
// direction of the course there (radians, counterclockwise from east) and the
// unit normal on its left.
struct Anchor {
  double e, n, angle, leftE, leftN;
};

Anchor anchorOf(const GroundCourse& c) {
  const double dE = c.end.east - c.start.east, dN = c.end.north - c.start.north;
  const double chord = std::hypot(dE, dN);
  Anchor a{(c.start.east + c.end.east) / 2.0, (c.start.north + c.end.north) / 2.0, std::atan2(dN, dE), 0, 0};
  if (chord > 0) {
    a.leftE = -dN / chord;
    a.leftN = dE / chord;
  }
  const double bulge = bulgeOf(c);
  if (bulge != 0) {
    // The arc's middle lies the sagitta off the chord, on the right of a
    // counterclockwise arc.
    const double sagitta = chord / 2.0 * bulge;
    a.e -= a.leftE * sagitta;
    a.n -= a.leftN * sagitta;
  }
  return a;
}

// Text reads from left to right: an angle turned into (-90, 90] degrees.
double readable(double radians) {
  while (radians > kGroundPi / 2 + 1e-12) radians -= kGroundPi;
  while (radians <= -kGroundPi / 2 + 1e-12) radians += kGroundPi;
  return radians;
}

class DxfWriter {
 public:
  DxfWriter(const GroundTraverse& ground, const CourseList& list, Unit unit)
      : ground_(ground), list_(list), unit_(unit), figures_(lotFigures(ground)) {
    for (const GroundLot& lot : ground.lots) {
      bounds_.add(lot.start);
      bounds_.add(lot.pointOfBeginning);
      for (const GroundCourse& c : lot.courses) {
        bounds_.add(c.start);
        bounds_.add(c.end);
        addArc(c);
      }
    }
    const double extent = std::max(bounds_.maxE - bounds_.minE, bounds_.maxN - bounds_.minN);
    height_ = dxfTextHeight(extent);
  }

  void write(DL_Dxf& dxf, DL_WriterA& dw) {
    header(dxf, dw);
    tables(dxf, dw);
    blocks(dxf, dw);
    dw.sectionEntities();
    entities(dxf, dw);
    dw.sectionEnd();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
  }

 private:
  // The extremes of a curve's arc beyond its ends: every quarter of the
  // circle (east, north, west, south of the centre) that the arc passes.
  void addArc(const GroundCourse& c) {
    const double bulge = bulgeOf(c);
    if (bulge == 0) return;
    const double r = std::hypot(c.start.east - c.center.east, c.start.north - c.center.north);
    const double sweep = 4.0 * std::atan(bulge);  // counterclockwise positive, radians
    const double a0 = std::atan2(c.start.north - c.center.north, c.start.east - c.center.east);
    const double twoPi = 2.0 * kGroundPi;
    for (int k = 0; k < 4; ++k) {
      const double quarter = k * kGroundPi / 2.0;
      // How far the quarter lies along the arc's own direction from its start.
      double t = sweep > 0 ? quarter - a0 : a0 - quarter;
      t = std::fmod(t, twoPi);
      if (t < 0) t += twoPi;
      if (t <= std::fabs(sweep))
        bounds_.add({c.center.east + r * std::cos(quarter), c.center.north + r * std::sin(quarter)});
    }
  }

  void header(DL_Dxf& dxf, DL_WriterA& dw) {
    writeDxfHeader(dxf, dw, unit_, DxfExtent{bounds_.minE, bounds_.minN, bounds_.maxE, bounds_.maxN}, height_);
  }

  void tables(DL_Dxf& dxf, DL_WriterA& dw) {
    writeDxfTables(dxf, dw, height_,
                   {{kBoundary, DL_Codes::black},
                    {kTies, 8, kDxfDashed},
                    {kMisclosure, DL_Codes::red},
                    {kLabels, DL_Codes::blue}});
  }

  void blocks(DL_Dxf& dxf, DL_WriterA& dw) { writeDxfBlocks(dxf, dw); }

  void entities(DL_Dxf& dxf, DL_WriterA& dw) {
    for (const LotFigure& f : figures_) {
      if (f.ring.size() < 2) continue;
      // A lot that closes (also by its computed closing course) is a closed
      // polyline; one that misses its point of beginning an open one along
      // its courses, its misclosure a line of its own below.
      const bool closed = lotClosure(*f.source).kind != ClosureKind::Open;
      std::vector<FigureVertex> vertices = f.ring;
      if (!closed) {
        if (f.pobAdded) vertices.pop_back();
        vertices.back().bulge = 0;
      }
      if (vertices.size() < 2) continue;
      dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(vertices.size()), 0, 0, closed ? 1 : 0), dxfOn(kBoundary));
      for (const FigureVertex& v : vertices) dxf.writeVertex(dw, DL_VertexData(v.at.east, v.at.north, 0.0, v.bulge));
      dxf.writePolylineEnd(dw);
    }

    std::vector<GroundPoint> pobs;
    for (const GroundLot& lot : ground_.lots) {
      if (std::find(pobs.begin(), pobs.end(), lot.pointOfBeginning) == pobs.end()) pobs.push_back(lot.pointOfBeginning);
    }
    for (GroundPoint p : pobs) dxf.writePoint(dw, DL_PointData(p.east, p.north, 0.0), dxfOn(kBoundary));

    for (const GroundLot& lot : ground_.lots) {
      for (const GroundCourse& c : lot.courses) {
        if (c.tie) tie(dxf, dw, c);
      }
    }

    for (const GroundLot& lot : ground_.lots) {
      // A lot that closes, of itself or by its "C" row, has no misclosure;
      // rounding alone leaves none worth a line.
      if (lotClosure(lot).kind != ClosureKind::Open) continue;
      dxf.writeLine(
          dw, DL_LineData(lot.end.east, lot.end.north, 0.0, lot.pointOfBeginning.east, lot.pointOfBeginning.north, 0.0),
          dxfOn(kMisclosure));
    }

    for (const GroundLot& lot : ground_.lots) {
      // A lot running clockwise has its outside on the left of its courses.
      const double outside = lot.signedArea >= 0 ? 1.0 : -1.0;
      for (const GroundCourse& c : lot.courses) {
        const Anchor a = anchorOf(c);
        const double side = c.tie ? 1.0 : outside;
        text(dxf, dw, a, side * 0.9 * height_, height_, courseCallText(c, unit_));
        const int row = c.row;
        if (row >= 0 && row < static_cast<int>(list_.size()))
          text(dxf, dw, a, -side * 0.9 * height_, 0.8 * height_,
               std::to_string(list_[static_cast<size_t>(row)].Number));
      }
    }
    for (GroundPoint p : pobs) {
      const Anchor a{p.east, p.north + 1.2 * height_, 0, 0, 0};
      text(dxf, dw, a, 0, height_, "POB");
    }
  }

  void tie(DL_Dxf& dxf, DL_WriterA& dw, const GroundCourse& c) {
    const double bulge = bulgeOf(c);
    if (bulge == 0) {
      dxf.writeLine(dw, DL_LineData(c.start.east, c.start.north, 0.0, c.end.east, c.end.north, 0.0), dxfOn(kTies));
      return;
    }
    // An ARC runs counterclockwise from its first angle to its second.
    const double a0 = std::atan2(c.start.north - c.center.north, c.start.east - c.center.east) * 180.0 / kGroundPi;
    const double a1 = std::atan2(c.end.north - c.center.north, c.end.east - c.center.east) * 180.0 / kGroundPi;
    const double r = std::hypot(c.start.east - c.center.east, c.start.north - c.center.north);
    if (bulge > 0)
      dxf.writeArc(dw, DL_ArcData(c.center.east, c.center.north, 0.0, r, a0, a1), dxfOn(kTies));
    else
      dxf.writeArc(dw, DL_ArcData(c.center.east, c.center.north, 0.0, r, a1, a0), dxfOn(kTies));
  }

  // A centred text `offset` off the anchor along its left normal.
  void text(DL_Dxf& dxf, DL_WriterA& dw, const Anchor& a, double offset, double height, const std::string& text) {
    const double e = a.e + a.leftE * offset, n = a.n + a.leftN * offset;
    dxf.writeText(dw,
                  DL_TextData(e, n, 0.0, e, n, 0.0, height, 1.0, 0, 1, 2, dxfText(text), "Standard", readable(a.angle)),
                  dxfOn(kLabels));
  }

  const GroundTraverse& ground_;
  const CourseList& list_;
  Unit unit_;
  std::vector<LotFigure> figures_;
  Bounds bounds_;
  double height_ = 1;
};

}  // namespace

double dxfTextHeight(double extent) {
  const double target = extent / 80.0;
  if (!(target > 0) || !std::isfinite(target)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(target)));
  double best = power;
  for (double step : {2.0, 2.5, 5.0, 10.0}) {
    if (std::fabs(std::log(target / (step * power))) < std::fabs(std::log(target / best))) best = step * power;
  }
  return best;
}

void drawDxf(const GroundTraverse& ground, const CourseList& list, Unit unit, DL_Dxf& dxf, DL_WriterA& dw) {
  DxfWriter(ground, list, unit).write(dxf, dw);
}

void writeDxf(const GroundTraverse& ground, const CourseList& list, Unit unit, const std::string& path) {
  // A drawing made as dxflib's out() makes one, for AutoCAD 2000, but into
  // memory: the file gets it in one write, whole or not at all. Its reals
  // carry the digits their doubles hold and no binary noise beyond them.
  DL_Dxf dxf;
  DxfBuffer dw(kDxfVersion, DxfBuffer::Reals::Shortest);
  drawDxf(ground, list, unit, dxf, dw);
  writeExportFile(path, dw.bytes());
}

}  // namespace quorvel
