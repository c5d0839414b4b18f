#include "export/dxf_export.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/closure.h"
#include "core/lot_figure.h"
#include "export/dxf_buffer.h"
#include "export/dxf_labels.h"
#include "export/dxf_sections.h"
#include "export/export_file.h"
#include "render/map_overlay.h"

namespace quorvel {

namespace {

constexpr char kBoundary[] = "BOUNDARY";
constexpr char kTies[] = "TIES";
constexpr char kMisclosure[] = "MISCLOSURE";
constexpr char kLabels[] = "LABELS";

struct Bounds {
  double minE = 0, minN = 0, maxE = 0, maxN = 0;
  // False until the first point sets both corners. Without it the zeros above would count as a
  // point and stretch the box of a distant drawing to the origin. With no points the box stays
  // zero in size.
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
    labels_ = dxfLabels(ground, list, unit, height_);
    if (!labels_.texts.empty()) {
      bounds_.add({labels_.minEast, labels_.minNorth});
      bounds_.add({labels_.maxEast, labels_.maxNorth});
    }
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

    // The labels as the labelled map places them (export/dxf_labels.h).
    for (const DxfLabelText& t : labels_.texts) {
      dxf.writeText(dw,
                    DL_TextData(t.east, t.north, 0.0, t.east, t.north, 0.0, t.height, 1.0, 0, 1, 2, dxfText(t.text),
                                "Standard", t.angle),
                    dxfOn(kLabels));
    }
    for (const DxfLabelLine& l : labels_.lines)
      dxf.writeLine(dw, DL_LineData(l.east1, l.north1, 0.0, l.east2, l.north2, 0.0), dxfOn(kLabels));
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

  const GroundTraverse& ground_;
  const CourseList& list_;
  Unit unit_;
  std::vector<LotFigure> figures_;
  Bounds bounds_;
  double height_ = 1;
  DxfLabels labels_;
};

}  // namespace

double dxfTextHeight(double extent) {
  const double target = extent / 80.0;
  // Written as a negation so that NaN is caught along with zero, as for a drawing of no size;
  // log10 below needs a positive finite value.
  if (!(target > 0) || !std::isfinite(target)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(target)));
  double best = power;
  for (double step : {2.0, 2.5, 5.0, 10.0}) {
    // Nearness is judged by ratio, not difference. An extent of 584 gives a target of 7.3, and 10
    // wins over 5 because 10 / 7.3 = 1.37 is less than 7.3 / 5 = 1.46. Step 10 lets the result
    // reach the next power of ten.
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
