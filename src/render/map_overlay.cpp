#include "render/map_overlay.h"

#include <algorithm>
#include <cmath>

#include "core/closure.h"
#include "core/number_format.h"
#include "render/label_text.h"

namespace quorvel {

namespace {

constexpr double kCallSize = 0.85;    // calls and "POB", of the surface's font
constexpr double kNumberSize = 0.75;  // course numbers
constexpr double kCorner = 120;       // twips from the box's corner to the arrow and the bar
constexpr double kArrowHeight = 420;  // the north arrow's shaft
constexpr double kArrowHead = 150;    // its head, along the shaft
constexpr double kArrowHalfWidth = 75;
constexpr double kTick = 60;           // the scale bar's end ticks
constexpr double kSmallestBox = 1500;  // narrower boxes get no arrow and no bar
// The map band of a printer page, as the print pass centres the map in it.
constexpr double kPrintLeft = 360, kPrintRight = 1080, kPrintTop = 1440, kPrintBottom = 4320;

const double kAlong[] = {0.5, 0.3, 0.7, 0.15, 0.85};

struct Point {
  double x, y;
};

// A point of a course at a fraction of its way, and the course's direction
// there, on the surface.
void along(const GroundCourse& c, double t, double s, Point& p, double& dx, double& dy) {
  if (c.kind == CourseKind::Curve && c.delta > 0) {
    const double r = std::hypot(c.start.east - c.center.east, c.start.north - c.center.north);
    const double a0 = std::atan2(c.start.north - c.center.north, c.start.east - c.center.east);
    double ccw = c.side == 'L' ? 1.0 : -1.0;
    if (c.radius < 0) ccw = -ccw;
    const double a = a0 + ccw * c.delta * kGroundPi / 180.0 * t;
    p = {(c.center.east + r * std::cos(a)) * s, -(c.center.north + r * std::sin(a)) * s};
    // The tangent in ground terms, then y turned downward.
    dx = -std::sin(a) * ccw;
    dy = -std::cos(a) * ccw;
    return;
  }
  p = {(c.start.east + (c.end.east - c.start.east) * t) * s, -(c.start.north + (c.end.north - c.start.north) * t) * s};
  dx = c.end.east - c.start.east;
  dy = -(c.end.north - c.start.north);
  const double len = std::hypot(dx, dy);
  if (len > 0) {
    dx /= len;
    dy /= len;
  }
}

// The text's angle for a direction on the surface: along it, reading from
// left to right.
double readableAngle(double dx, double dy) {
  double a = std::atan2(-dy, dx) * 180.0 / kGroundPi;
  if (a > 90) a -= 180;
  if (a <= -90) a += 180;
  return a;
}

// Spots along a course on one side, then the other. `left` is the side seen
// on the left of the course's direction (north up) to try first.
std::vector<LabelSpot> courseSpots(const GroundCourse& c, double s, bool leftFirst) {
  std::vector<LabelSpot> spots;
  for (double t : kAlong) {
    Point p;
    double dx, dy;
    along(c, t, s, p, dx, dy);
    const double angle = readableAngle(dx, dy);
    // Left of the direction as seen: (dy, -dx) with y downward.
    for (int side : {leftFirst ? 1 : -1, leftFirst ? -1 : 1}) spots.push_back({p.x, p.y, angle, side * dy, -side * dx});
  }
  return spots;
}

LabelTarget courseTarget(const GroundCourse& c, double s) {
  return {c.start.east * s, -c.start.north * s, c.end.east * s, -c.end.north * s};
}

// A lot that closes, of itself or by its "C" row, has no misclosure to draw.
bool hasMisclosure(const GroundLot& lot) { return lotClosure(lot).kind == ClosureKind::Open; }

std::string scaleBarText(double length, Unit unit) {
  const std::string n = formatNumber(length, "#.##");
  const std::string text = n.back() == '.' ? n.substr(0, n.size() - 1) : n;
  return text + unitSuffix(unit);
}

LabelBox boxOf(double cx, double cy, double w, double h) { return {cx, cy, w / 2, h / 2, 0}; }

}  // namespace

std::vector<char> tieEntries(const GroundTraverse& ground, size_t entries) {
  std::vector<char> out(entries, 0);
  for (const GroundLot& lot : ground.lots) {
    for (const GroundCourse& c : lot.courses) {
      if (c.tie && c.row >= 0 && static_cast<size_t>(c.row) < entries) out[static_cast<size_t>(c.row)] = 1;
    }
  }
  return out;
}

double scaleBarLength(double scale, double width) {
  if (!(scale > 0) || !(width > 0)) return 0;
  const double most = width / 4 / scale;
  double power = std::pow(10.0, std::floor(std::log10(most)));
  double best = power;
  for (double step : {2.0, 5.0}) {
    if (step * power <= most) best = step * power;
  }
  return best;
}

BoxRect screenLabelBox(const DrawingSurface& surface) {
  return {surface.ScaleLeft() + kLabelBorder, surface.ScaleTop() + kLabelBorder,
          surface.ScaleLeft() + surface.Width() - kLabelBorder, surface.ScaleTop() + surface.Height() - kLabelBorder};
}

BoxRect printLabelBox(const DrawingSurface& printer) {
  return {printer.ScaleLeft() + kPrintLeft, printer.ScaleTop() + kPrintTop,
          printer.ScaleLeft() + printer.Width() - kPrintRight, printer.ScaleTop() + printer.Height() - kPrintBottom};
}

std::vector<OverlayLine> misclosureLines(const GroundTraverse& ground, double s) {
  std::vector<OverlayLine> out;
  for (const GroundLot& lot : ground.lots) {
    if (!hasMisclosure(lot)) continue;
    out.push_back(
        {lot.end.east * s, -lot.end.north * s, lot.pointOfBeginning.east * s, -lot.pointOfBeginning.north * s});
  }
  return out;
}

ArrowAndBar arrowAndBar(const BoxRect& b, double s, Unit unit, const TextMeasure& measure) {
  ArrowAndBar out;
  if (b.right - b.left < kSmallestBox || b.bottom - b.top < kSmallestBox) return out;
  // The north arrow in the top right corner: its letter, then the head and
  // the shaft below it.
  double nw = 0, nh = 0;
  measure("N", 1, nw, nh);
  const double ax = b.right - kCorner - kArrowHalfWidth, top = b.top + kCorner;
  const LabelBox letter = boxOf(ax, top + nh / 2, nw, nh);
  out.labels.push_back({"N", letter, 1, letter.cx, letter.cy});
  const double tip = top + nh + 30, foot = tip + kArrowHeight;
  out.lines.push_back({ax, tip, ax, foot});
  out.lines.push_back({ax, tip, ax - kArrowHalfWidth, tip + kArrowHead});
  out.lines.push_back({ax, tip, ax + kArrowHalfWidth, tip + kArrowHead});
  out.lines.push_back({ax - kArrowHalfWidth, tip + kArrowHead, ax + kArrowHalfWidth, tip + kArrowHead});
  out.reserved.push_back(letter);
  out.reserved.push_back(boxOf(ax, (tip + foot) / 2, 2 * kArrowHalfWidth + 30, foot - tip + 30));

  // The scale bar in the bottom left corner, its length above it.
  const double length = scaleBarLength(s, b.right - b.left);
  if (length > 0) {
    const double x0 = b.left + kCorner, y = b.bottom - kCorner, x1 = x0 + length * s;
    out.lines.push_back({x0, y, x1, y});
    out.lines.push_back({x0, y, x0, y - kTick});
    out.lines.push_back({x1, y, x1, y - kTick});
    const std::string text = scaleBarText(length, unit);
    double tw = 0, th = 0;
    measure(text, 1, tw, th);
    const LabelBox caption = boxOf((x0 + x1) / 2, y - kTick / 2 - th / 2 - 15, tw, th);
    if (insideBox(caption, b)) out.labels.push_back({text, caption, 1, caption.cx, caption.cy});
    out.reserved.push_back(caption);
    out.reserved.push_back(boxOf((x0 + x1) / 2, y - kTick / 2, x1 - x0 + 30, kTick + 30));
  }
  return out;
}

namespace {

std::vector<LabelRequest> labelRequests(const OverlayInput& in) {
  const double s = in.scale;
  std::vector<LabelRequest> requests;
  // "POB" at every point of beginning, then the calls, then the numbers.
  std::vector<GroundPoint> pobs;
  for (const GroundLot& lot : in.ground.lots) {
    if (std::find(pobs.begin(), pobs.end(), lot.pointOfBeginning) == pobs.end()) pobs.push_back(lot.pointOfBeginning);
  }
  for (GroundPoint p : pobs) {
    LabelRequest r;
    r.text = "POB";
    r.size = kCallSize;
    const double x = p.east * s, y = -p.north * s, d = std::sqrt(0.5);
    for (auto [ax, ay] :
         {std::pair{d, -d}, {-d, -d}, {d, d}, {-d, d}, {0.0, -1.0}, {0.0, 1.0}, {1.0, 0.0}, {-1.0, 0.0}})
      r.spots.push_back({x, y, 0, ax, ay});
    r.target = {x, y, x, y};
    requests.push_back(std::move(r));
  }
  std::vector<LabelRequest> numbers;
  for (const GroundLot& lot : in.ground.lots) {
    // A lot running clockwise (north up) has its outside on the left.
    const bool outsideLeft = lot.signedArea >= 0;
    for (const GroundCourse& c : lot.courses) {
      const bool left = c.tie ? true : outsideLeft;
      LabelRequest call;
      call.text = courseCallText(c, in.unit);
      call.size = kCallSize;
      call.spots = courseSpots(c, s, left);
      call.target = courseTarget(c, s);
      requests.push_back(std::move(call));
      if (in.courseNumbers && c.row >= 0 && static_cast<size_t>(c.row) < in.list.size()) {
        LabelRequest number;
        number.text = std::to_string(in.list[static_cast<size_t>(c.row)].Number);
        number.spots = courseSpots(c, s, !left);
        number.target = call.target;
        number.size = kNumberSize;
        numbers.push_back(std::move(number));
      }
    }
  }
  for (LabelRequest& n : numbers) requests.push_back(std::move(n));
  return requests;
}

}  // namespace

LabelLayout layoutMapLabels(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved) {
  return layoutLabels(labelRequests(in), in.box, measure, kGap, reserved);
}

OverlayPlan planOverlay(const OverlayInput& in, const TextMeasure& measure) {
  OverlayPlan plan;
  if (in.misclosures) plan.misclosures = misclosureLines(in.ground, in.scale);
  ArrowAndBar corner;
  if (in.arrowAndScaleBar) corner = arrowAndBar(in.box, in.scale, in.unit, measure);
  plan.arrow = std::move(corner.lines);
  plan.labels.placed = std::move(corner.labels);
  LabelLayout laid = layoutMapLabels(in, measure, corner.reserved);
  for (PlacedLabel& p : laid.placed) plan.labels.placed.push_back(std::move(p));
  plan.labels.dropped = std::move(laid.dropped);
  return plan;
}

void drawPlan(DrawingSurface& surface, const OverlayPlan& plan) {
  const float x = surface.CurrentX(), y = surface.CurrentY();
  const Rgb colour = surface.ForeColor();
  const DrawStyle style = surface.drawStyle();
  surface.setDrawStyle(DrawStyle::Solid);
  surface.setForeColor(kRed);
  for (const OverlayLine& l : plan.misclosures) surface.Line(l.x1, l.y1, l.x2, l.y2);
  surface.setForeColor(kBlack);
  for (const OverlayLine& l : plan.arrow) surface.Line(l.x1, l.y1, l.x2, l.y2);
  for (const PlacedLabel& p : plan.labels.placed) surface.Label(p.box.cx, p.box.cy, p.text, p.box.angle, p.scale);
  surface.setForeColor(colour);
  surface.setDrawStyle(style);
  surface.setCurrent(x, y);
}

TextMeasure measureOn(const DrawingSurface& surface) {
  return [&surface](const std::string& text, double scale, double& w, double& h) {
    w = surface.TextWidth(text) * scale;
    h = surface.TextHeight(text) * scale;
  };
}

LabelLayout drawOverlay(DrawingSurface& surface, const OverlayInput& in) {
  OverlayPlan plan = planOverlay(in, measureOn(surface));
  drawPlan(surface, plan);
  return std::move(plan.labels);
}

}  // namespace quorvel
