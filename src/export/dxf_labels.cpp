#include "export/dxf_labels.h"

#include <algorithm>
#include <cmath>

#include "render/map_overlay.h"

namespace quorvel {

namespace {

// The map's lengths (gap, clearance, marks) are set for a screen font about
// this many twips tall; the drawing's are as much of its own text height.
constexpr double kScreenTextTwips = 195;
// Room around the drawing for the labels, in text heights.
constexpr double kLabelRoom = 12;

}  // namespace

DxfLabels dxfLabels(const GroundTraverse& ground, const CourseList& list, Unit unit, double textHeight) {
  DxfLabels out;
  // The surface: one unit to a ground unit, y to the south.
  double minE = 0, minN = 0, maxE = 0, maxN = 0;
  bool any = false;
  for (const GroundLot& lot : ground.lots) {
    for (const GroundCourse& c : lot.courses) {
      for (GroundPoint p : {c.start, c.end}) {
        minE = any ? std::min(minE, p.east) : p.east;
        maxE = any ? std::max(maxE, p.east) : p.east;
        minN = any ? std::min(minN, p.north) : p.north;
        maxN = any ? std::max(maxN, p.north) : p.north;
        any = true;
      }
    }
  }
  // The largest size of the course labels makes texts textHeight tall.
  const double fontHeight = textHeight / kCourseLabelSizes[0];
  const double room = kLabelRoom * textHeight;
  OverlayInput in{ground, list, unit, 1.0, BoxRect{minE - room, -maxN - room, maxE + room, -minN + room}};
  in.arrowAndScaleBar = false;
  in.tablesOnMap = false;
  in.endMarker = false;
  in.lengths = fontHeight / kScreenTextTwips;
  const TextMeasure measure = [fontHeight](const std::string& text, double scale, double& w, double& h) {
    h = fontHeight * scale;
    w = kDxfCharWidth * h * static_cast<double>(text.size());
  };
  const LabelLayout laid = layoutMapLabels(in, measure, {});

  auto reach = [&](double e, double n) {
    out.minEast = std::min(out.minEast, e);
    out.maxEast = std::max(out.maxEast, e);
    out.minNorth = std::min(out.minNorth, n);
    out.maxNorth = std::max(out.maxNorth, n);
  };
  out.minEast = out.maxEast = (minE + maxE) / 2;
  out.minNorth = out.maxNorth = (minN + maxN) / 2;
  auto text = [&](const PlacedLabel& p) {
    out.texts.push_back({p.box.cx, -p.box.cy, fontHeight * p.scale, p.box.angle * kGroundPi / 180.0, p.text});
    double xs[4], ys[4];
    p.box.corners(xs, ys);
    for (int i = 0; i < 4; ++i) reach(xs[i], -ys[i]);
  };
  for (const PlacedLabel& p : laid.placed) text(p);

  // The tables beside the drawing, right of the room the labels had, one
  // under the other.
  double top = in.box.top;
  for (const TextTable& t : laid.tables) {
    const PlacedTable placed = arrangeTable(t, measure, laid.labelSize, in.box.right + 2 * textHeight, top);
    for (const PlacedLabel& p : placed.texts) text(p);
    for (const Segment& s : placed.rules) out.lines.push_back({s.x1, -s.y1, s.x2, -s.y2});
    top = placed.bounds.bottom + 2 * textHeight;
  }
  return out;
}

}  // namespace quorvel
