#include "render/map_overlay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/closure.h"
#include "core/number.h"
#include "core/number_format.h"
#include "render/label_text.h"

namespace quorvel {

namespace {

constexpr double kCorner = 120;       // twips from the box's corner to the arrow and the bar
constexpr double kArrowHeight = 420;  // the north arrow's shaft
constexpr double kArrowHead = 150;    // its head, along the shaft
constexpr double kArrowHalfWidth = 75;
constexpr double kTick = 60;           // the scale bar's end ticks
constexpr double kSmallestBox = 1500;  // narrower boxes get no arrow and no bar
// The map band of a printer page, as the print pass centres the map in it.
constexpr double kPrintLeft = 360, kPrintRight = 1080, kPrintTop = 1440, kPrintBottom = 4320;

struct Point {
  double x, y;
};

// A point of a course at a fraction of its way, and the course's direction
// there, on the surface.
void along(const GroundCourse& c, double t, double s, Point& p, double& dx, double& dy) {
  if (c.kind == CourseKind::Curve && c.delta > 0) {
    const double ce = c.start.east - c.center.east, cn = c.start.north - c.center.north;
    const double r = std::sqrt(ce * ce + cn * cn);
    const double a0 = std::atan2(cn, ce);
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
  const double len = std::sqrt(dx * dx + dy * dy);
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

// Twips a course's label keeps from the course's ends, and the radius of
// the marks the drawing puts at corners of the map (render/drawMap.cpp).
constexpr double kEndClear = 30;
constexpr double kMarkRadius = 30;

// Twips of a course on the surface: a line's length, a curve's arc.
double surfaceLength(const GroundCourse& c, double s) {
  if (c.kind == CourseKind::Curve && c.delta > 0) {
    const double r = std::hypot(c.start.east - c.center.east, c.start.north - c.center.north);
    return r * c.delta * kGroundPi / 180.0 * s;
  }
  return std::hypot(c.end.east - c.start.east, c.end.north - c.start.north) * s;
}

// Spots for a text `w` wide along a course, parallel to it (the map's
// lengths times `lengths`): first on the
// side seen on the left of the course's direction (north up) when
// `leftFirst`, else on its right, then on the other side; on each side the
// middle of the course first, then further towards its ends, the text
// never reaching past either end.
std::vector<LabelSpot> courseSpots(const GroundCourse& c, double s, double w, bool leftFirst, double lengths) {
  std::vector<LabelSpot> spots;
  const double length = surfaceLength(c, s);
  const double lo = w / 2 + kEndClear * lengths, hi = length - w / 2 - kEndClear * lengths;
  if (!(length > 0) || lo > hi) return spots;
  const double mid = length / 2, half = (hi - lo) / 2;
  std::vector<double> at = {mid};
  for (int k = 1; k <= 2; ++k) {
    at.push_back(mid - half * k / 2);
    at.push_back(mid + half * k / 2);
  }
  spots.resize(2 * at.size());
  const int first = leftFirst ? 1 : -1;
  // A line's direction is the same all along it.
  const bool curved = c.kind == CourseKind::Curve && c.delta > 0;
  Point p;
  double dx, dy;
  along(c, 0.5, s, p, dx, dy);
  double angle = readableAngle(dx, dy);
  for (size_t i = 0; i < at.size(); ++i) {
    along(c, at[i] / length, s, p, dx, dy);
    if (curved) angle = readableAngle(dx, dy);
    // Left of the direction as seen: (dy, -dx) with y downward.
    spots[i] = {p.x, p.y, angle, first * dy, -first * dx};
    spots[at.size() + i] = {p.x, p.y, angle, -first * dy, first * dx};
  }
  return spots;
}

// The arc of a curve on the surface.
ArcStroke arcOf(const GroundCourse& c, double s) {
  const double r = std::hypot(c.start.east - c.center.east, c.start.north - c.center.north);
  const double a0 = std::atan2(c.start.north - c.center.north, c.start.east - c.center.east);
  double ccw = c.side == 'L' ? 1.0 : -1.0;
  if (c.radius < 0) ccw = -ccw;
  const double sweep = c.delta * kGroundPi / 180.0;
  return {c.center.east * s, -c.center.north * s, r * s, ccw > 0 ? a0 : a0 - sweep, sweep};
}

LabelTarget courseTarget(const GroundCourse& c, double s) {
  return {c.start.east * s, -c.start.north * s, c.end.east * s, -c.end.north * s};
}

// A lot that closes, of itself or by its "C" row, has no misclosure to draw.
bool hasMisclosure(const GroundLot& lot) { return lotClosure(lot).kind == ClosureKind::Open; }

// Points of the surface a ground distance apart by rounding alone.
bool samePlace(GroundPoint a, GroundPoint b, double perimeter) {
  return std::hypot(a.east - b.east, a.north - b.north) <= 1e-9 * (1.0 + std::fabs(perimeter));
}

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
  return {surface.scaleLeft() + kLabelBorder, surface.scaleTop() + kLabelBorder,
          surface.scaleLeft() + surface.width() - kLabelBorder, surface.scaleTop() + surface.height() - kLabelBorder};
}

BoxRect printLabelBox(const DrawingSurface& printer) {
  return {printer.scaleLeft() + kPrintLeft, printer.scaleTop() + kPrintTop,
          printer.scaleLeft() + printer.width() - kPrintRight, printer.scaleTop() + printer.height() - kPrintBottom};
}

bool closedByCourse(const GroundLot& lot) {
  return !lot.courses.empty() && lot.courses.back().closing && lot.closingFailure.empty() &&
         samePlace(lot.end, lot.pointOfBeginning, lot.perimeter);
}

std::vector<OverlayLine> misclosureLines(const GroundTraverse& ground, double s) {
  std::vector<OverlayLine> out;
  for (const GroundLot& lot : ground.lots) {
    if (!hasMisclosure(lot) || closedByCourse(lot)) continue;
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

void mapStrokes(const GroundTraverse& ground, double s, LabelObstacles& out) {
  for (const GroundLot& lot : ground.lots) {
    for (const GroundCourse& c : lot.courses) {
      if (c.kind == CourseKind::Curve && c.delta > 0)
        out.arcs.push_back(arcOf(c, s));
      else
        out.lines.push_back({c.start.east * s, -c.start.north * s, c.end.east * s, -c.end.north * s});
    }
  }
  for (const OverlayLine& l : misclosureLines(ground, s)) out.lines.push_back({l.x1, l.y1, l.x2, l.y2});
}

namespace {

// Every course of the traverse in order, with what its labels need.
struct Course {
  const GroundCourse* c;
  bool left;  // the side its call tries first
  std::string tag;
  LabelTarget target;
  std::string call;
  double callWidth = 0, callHeight = 0;  // at the surface's font
};

// The middle of the lot's corners: a tie's call goes on its side away
// from it.
GroundPoint middleOf(const GroundLot& lot) {
  GroundPoint sum;
  int n = 0;
  for (const GroundCourse& c : lot.courses) {
    if (c.tie) continue;
    sum.east += c.end.east;
    sum.north += c.end.north;
    ++n;
  }
  if (n == 0) return lot.pointOfBeginning;
  return {sum.east / n, sum.north / n};
}

std::vector<Course> coursesOf(const OverlayInput& in) {
  std::vector<Course> out;
  const std::vector<std::string> tags = courseTags(in.ground);
  for (const GroundLot& lot : in.ground.lots) {
    // A lot running clockwise (north up) has its outside on the left.
    const bool outsideLeft = lot.signedArea >= 0;
    const GroundPoint middle = middleOf(lot);
    for (const GroundCourse& c : lot.courses) {
      bool left = outsideLeft;
      if (c.tie) {
        // The left of the tie's direction (east, north) is (-north, east).
        const double de = c.end.east - c.start.east, dn = c.end.north - c.start.north;
        const double me = (c.start.east + c.end.east) / 2 - middle.east;
        const double mn = (c.start.north + c.end.north) / 2 - middle.north;
        left = -dn * me + de * mn >= 0;
      }
      out.push_back({&c, left, tags[out.size()], courseTarget(c, in.scale), courseCallText(c, in.unit)});
    }
  }
  return out;
}

// Spots for a short text (a tag, a course number) beside the middle of a
// course: those along the course first, then beside its middle even where
// the text reaches past the course's ends (a short course), standing
// further off in turn.
std::vector<LabelSpot> shortTextSpots(const GroundCourse& c, double s, double w, bool leftFirst, double lengths) {
  std::vector<LabelSpot> spots = courseSpots(c, s, w, leftFirst, lengths);
  Point p;
  double dx, dy;
  along(c, 0.5, s, p, dx, dy);
  const double angle = readableAngle(dx, dy);
  for (double off : {0.0, 1.5 * kGap * lengths, 3 * kGap * lengths}) {
    for (int side : {leftFirst ? 1 : -1, leftFirst ? -1 : 1}) {
      const double ax = side * dy, ay = -side * dx;
      spots.push_back({p.x + ax * off, p.y + ay * off, angle, ax, ay});
    }
  }
  return spots;
}

double widthOf(const TextMeasure& measure, const std::string& text, double size, double* height = nullptr) {
  double w = 0, h = 0;
  measure(text, size, w, h);
  if (height) *height = h;
  return w;
}

}  // namespace

namespace {

// The one size of a map's course labels, of the surface's font: the largest
// of kCourseLabelSizes at which nearly as many calls fit along their
// courses as at the smallest.
double courseLabelSize(const OverlayInput& in, const std::vector<Course>& courses) {
  // How many calls fit along their courses at each size; a text's width
  // grows with its size.
  constexpr size_t kSizes = std::size(kCourseLabelSizes);
  size_t fits[kSizes] = {};
  for (const Course& k : courses) {
    const double room = surfaceLength(*k.c, in.scale) - 2 * kEndClear * in.lengths;
    for (size_t i = 0; i < kSizes; ++i) fits[i] += k.callWidth * kCourseLabelSizes[i] <= room ? 1 : 0;
  }
  // The smaller sizes are worth it only where they let clearly more calls
  // stand on the map.
  for (size_t i = 0; i < kSizes; ++i) {
    if (4 * fits[i] >= 3 * fits[kSizes - 1]) return kCourseLabelSizes[i];
  }
  return kCourseLabelSizes[kSizes - 1];
}

}  // namespace

LabelLayout layoutMapLabels(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved) {
  const double s = in.scale, L = in.lengths;
  LabelLayout out;
  std::vector<Course> courses = coursesOf(in);
  for (Course& k : courses) measure(k.call, 1, k.callWidth, k.callHeight);

  LabelObstacles obstacles;
  mapStrokes(in.ground, s, obstacles);
  obstacles.lines.insert(obstacles.lines.end(), in.moreLines.begin(), in.moreLines.end());
  obstacles.boxes = reserved;
  // The marks of the map: the circle at every point of beginning, the dots
  // a printout puts at the ends of its curves, and the red "x" at the end
  // of the traverse.
  auto mark = [&](GroundPoint p) {
    obstacles.arcs.push_back({p.east * s, -p.north * s, kMarkRadius * L, 0, 2 * kGroundPi});
  };
  for (const Course& k : courses) {
    if (k.c->kind != CourseKind::Curve) continue;
    mark(k.c->start);
    mark(k.c->end);
  }
  // Every "B" row draws its circle where the course before it ended (the
  // last of a lot's at the lot's point of beginning).
  for (size_t row = 0, next = 0; row < in.list.size(); ++row) {
    while (next < courses.size() && courses[next].c->row <= static_cast<int>(row)) ++next;
    if (trimmedView(in.list[row].tag) != "B") continue;
    mark(next > 0 ? courses[next - 1].c->end : GroundPoint{});
  }
  for (const GroundLot& lot : in.ground.lots) mark(lot.pointOfBeginning);
  if (in.endMarker) {
    double xh = 0;
    const double xw = widthOf(measure, "x", 1, &xh);
    const double ex = in.ground.end.east * s - kEndMarkerOffsetX, ey = -in.ground.end.north * s - kEndMarkerOffsetY;
    obstacles.boxes.push_back({ex + xw / 2, ey + xh / 2, xw / 2, xh / 2, 0});
  }
  LabelPlacer placer(in.box, obstacles, kLabelClearance * L, 3 * courses.size() + in.ground.lots.size(),
                     kLabelSpacing * L);
  const double size = courseLabelSize(in, courses);
  out.labelSize = size;
  auto put = [&](const std::string& text, const std::vector<LabelSpot>& spots, double w, double h) {
    auto p = placer.place(text, w, h, size, spots, kGap * L);
    if (p) out.placed.push_back(std::move(*p));
    return p.has_value();
  };

  // The calls of the lots' courses, then of the ties.
  std::vector<size_t> tabled;
  for (bool ties : {false, true}) {
    for (size_t i = 0; i < courses.size(); ++i) {
      const Course& k = courses[i];
      if (k.c->tie != ties) continue;
      const double w = k.callWidth * size, h = k.callHeight * size;
      if (!put(k.call, courseSpots(*k.c, s, w, k.left, L), w, h)) tabled.push_back(i);
    }
  }
  // "POB" at every point of beginning, where the calls leave room.
  std::vector<GroundPoint> pobs;
  for (const GroundLot& lot : in.ground.lots) {
    if (std::find(pobs.begin(), pobs.end(), lot.pointOfBeginning) == pobs.end()) pobs.push_back(lot.pointOfBeginning);
  }
  for (GroundPoint p : pobs) {
    double h = 0;
    const double w = widthOf(measure, "POB", size, &h);
    // Up to the right first, then round about it in sixteenths of a turn,
    // and further off where the lines meeting there leave no room close by.
    const double x = p.east * s, y = -p.north * s;
    std::vector<LabelSpot> spots;
    for (double off : {0.0, 2 * kGap * L, 5 * kGap * L}) {
      for (int k : {2, 6, 14, 10, 4, 12, 0, 8, 1, 3, 5, 7, 9, 11, 13, 15}) {
        const double a = k * kGroundPi / 8, ax = std::cos(a), ay = -std::sin(a);
        spots.push_back({x + ax * off, y + ay * off, 0, ax, ay});
      }
    }
    if (!put("POB", spots, w, h)) out.dropped.push_back({"POB", {x, y, x, y}});
  }

  // The tags of the courses whose call found no room, in course order.
  std::sort(tabled.begin(), tabled.end());
  for (size_t i : tabled) {
    const Course& k = courses[i];
    double h = 0;
    const double w = widthOf(measure, k.tag, size, &h);
    put(k.tag, shortTextSpots(*k.c, s, w, k.left, L), w, h);
    // The window still tells the call of a course under the pointer.
    out.dropped.push_back({k.tag + "  " + k.call, k.target});
  }

  // The course numbers, on the other side first.
  if (in.courseNumbers) {
    for (const Course& k : courses) {
      const int row = k.c->row;
      if (row < 0 || static_cast<size_t>(row) >= in.list.size()) continue;
      if (std::find(in.numberedRows.begin(), in.numberedRows.end(), row) != in.numberedRows.end()) continue;
      const std::string number = std::to_string(in.list[static_cast<size_t>(row)].number);
      double h = 0;
      const double w = widthOf(measure, number, size, &h);
      put(number, shortTextSpots(*k.c, s, w, !k.left, L), w, h);
    }
  }

  // The line table, then the curve table, rows in course order.
  TextTable lines{kLineTableTitle, lineTableHeading(), {}};
  TextTable curves{kCurveTableTitle, curveTableHeading(), {}};
  for (size_t i : tabled) {
    const Course& k = courses[i];
    std::vector<std::string> row = {k.tag};
    for (std::string& cell : courseTableCells(*k.c, in.unit)) row.push_back(std::move(cell));
    (k.c->kind == CourseKind::Curve ? curves : lines).rows.push_back(std::move(row));
  }
  for (TextTable* t : {&lines, &curves}) {
    if (!t->rows.empty()) out.tables.push_back(*t);
  }
  if (in.tablesOnMap) {
    // A table's box grows with its size: each is arranged once at the
    // labels' size, and at the place found.
    std::vector<std::pair<const TextTable*, BoxRect>> order;
    for (const TextTable& t : out.tables) order.push_back({&t, arrangeTable(t, measure, size, 0, 0).bounds});
    // The larger table first, while the box has the most room.
    auto area = [](const BoxRect& b) { return b.right * b.bottom; };
    if (order.size() == 2 && area(order[1].second) > area(order[0].second)) std::swap(order[0], order[1]);
    for (const auto& [t, unit] : order) {
      // Room for the table and kTableDrift around it, so that a zoom may
      // carry it (render/label_layout.h); in a box with no room for it at
      // the labels' size, smaller.
      for (double step : kTableSteps) {
        const auto at = placer.freeRect(unit.right * step + 2 * kTableDrift, unit.bottom * step + 2 * kTableDrift);
        if (!at) continue;
        out.tablesOnMap.push_back(
            arrangeTable(*t, measure, size * step, at->left + kTableDrift, at->top + kTableDrift));
        break;
      }
    }
  }
  return out;
}

void drawTable(DrawingSurface& surface, const PlacedTable& table) {
  SurfaceTable t;
  t.left = table.bounds.left;
  t.top = table.bounds.top;
  t.right = table.bounds.right;
  t.bottom = table.bounds.bottom;
  t.rules.reserve(table.rules.size());
  for (const Segment& r : table.rules) t.rules.push_back({r.x1, r.y1, r.x2, r.y2});
  t.texts.reserve(table.texts.size());
  for (const PlacedLabel& p : table.texts) t.texts.push_back({p.box.cx, p.box.cy, p.text, p.scale});
  drawTable(surface, t);
}

OverlayPlan planOverlay(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved) {
  OverlayPlan plan;
  if (in.misclosures) plan.misclosures = misclosureLines(in.ground, in.scale);
  ArrowAndBar corner;
  if (in.arrowAndScaleBar) corner = arrowAndBar(in.box, in.scale, in.unit, measure);
  plan.arrow = std::move(corner.lines);
  plan.labels.placed = std::move(corner.labels);
  for (const LabelBox& b : reserved) corner.reserved.push_back(b);
  LabelLayout laid = layoutMapLabels(in, measure, corner.reserved);
  for (PlacedLabel& p : laid.placed) plan.labels.placed.push_back(std::move(p));
  plan.labels.dropped = std::move(laid.dropped);
  plan.labels.tables = std::move(laid.tables);
  plan.labels.tablesOnMap = std::move(laid.tablesOnMap);
  plan.labels.labelSize = laid.labelSize;
  return plan;
}

void drawPlan(DrawingSurface& surface, const OverlayPlan& plan) {
  const float x = surface.currentX(), y = surface.currentY();
  const Rgb colour = surface.foreColor();
  const DrawStyle style = surface.drawStyle();
  surface.setDrawStyle(DrawStyle::Solid);
  surface.setForeColor(kRed);
  for (const OverlayLine& l : plan.misclosures) surface.line(l.x1, l.y1, l.x2, l.y2);
  surface.setForeColor(kBlack);
  for (const OverlayLine& l : plan.arrow) surface.line(l.x1, l.y1, l.x2, l.y2);
  for (const PlacedLabel& p : plan.labels.placed) surface.label(p.box.cx, p.box.cy, p.text, p.box.angle, p.scale);
  for (const PlacedTable& t : plan.labels.tablesOnMap) drawTable(surface, t);
  surface.setForeColor(colour);
  surface.setDrawStyle(style);
  setCurrent(surface, x, y);
}

TextMeasure measureOn(const DrawingSurface& surface) {
  return [&surface](const std::string& text, double scale, double& w, double& h) {
    w = surface.textWidth(text) * scale;
    h = surface.textHeight(text) * scale;
  };
}

LabelLayout drawOverlay(DrawingSurface& surface, const OverlayInput& in) {
  OverlayPlan plan = planOverlay(in, measureOn(surface));
  drawPlan(surface, plan);
  return std::move(plan.labels);
}

}  // namespace quorvel
