#include "render/label_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/units.h"

namespace quorvel {

namespace {

void axes(const LabelBox& b, double& ux, double& uy, double& vx, double& vy) {
  // The text runs along u; v is across it. On the surface y grows downward,
  // so an angle counterclockwise as seen turns u towards -y.
  const double a = b.angle * kGroundPi / 180.0;
  ux = std::cos(a);
  uy = -std::sin(a);
  vx = -uy;
  vy = ux;
}

// A rectangle with its axes worked out once: the layout tests each
// candidate against every label placed before it.
struct Oriented {
  LabelBox box;
  double ux, uy, vx, vy;
  double radius;  // of the circle around it

  explicit Oriented(const LabelBox& b) : box(b) {
    axes(b, ux, uy, vx, vy);
    radius = std::hypot(b.halfW, b.halfH);
  }
  // The same box at another place and size, its angle (and so its axes)
  // as o's.
  Oriented(const LabelBox& b, const Oriented& o) : box(b), ux(o.ux), uy(o.uy), vx(o.vx), vy(o.vy) {
    radius = std::hypot(b.halfW, b.halfH);
  }
  double reachAlong(double dx, double dy) const {
    return box.halfW * std::fabs(ux * dx + uy * dy) + box.halfH * std::fabs(vx * dx + vy * dy);
  }
};

// The corners of the box, in order around it (as LabelBox::corners).
void cornersOf(const Oriented& o, double xs[4], double ys[4]) {
  const double su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    xs[i] = o.box.cx + su[i] * o.box.halfW * o.ux + sv[i] * o.box.halfH * o.vx;
    ys[i] = o.box.cy + su[i] * o.box.halfW * o.uy + sv[i] * o.box.halfH * o.vy;
  }
}

bool cornersInside(const double xs[4], const double ys[4], const BoxRect& box) {
  // Rounding of a turned corner lying on the edge does not put it outside.
  constexpr double kSlack = 1e-6;
  for (int i = 0; i < 4; ++i) {
    if (!(xs[i] >= box.left - kSlack && xs[i] <= box.right + kSlack && ys[i] >= box.top - kSlack &&
          ys[i] <= box.bottom + kSlack))
      return false;
  }
  return true;
}

bool meets(const Oriented& a, const Oriented& b) {
  const double cx = b.box.cx - a.box.cx, cy = b.box.cy - a.box.cy;
  // Circles apart: the rectangles are too.
  if (cx * cx + cy * cy > (a.radius + b.radius) * (a.radius + b.radius)) return false;
  const double axesOf[4][2] = {{a.ux, a.uy}, {a.vx, a.vy}, {b.ux, b.uy}, {b.vx, b.vy}};
  for (const auto& d : axesOf) {
    if (std::fabs(cx * d[0] + cy * d[1]) > a.reachAlong(d[0], d[1]) + b.reachAlong(d[0], d[1])) return false;
  }
  return true;
}

double segmentDistance(const LabelTarget& t, double x, double y) {
  const double dx = t.bx - t.ax, dy = t.by - t.ay;
  const double len2 = dx * dx + dy * dy;
  double s = len2 > 0 ? ((x - t.ax) * dx + (y - t.ay) * dy) / len2 : 0;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(x - (t.ax + s * dx), y - (t.ay + s * dy));
}

}  // namespace

void LabelBox::corners(double xs[4], double ys[4]) const { cornersOf(Oriented(*this), xs, ys); }

bool overlaps(const LabelBox& a, const LabelBox& b) { return meets(Oriented(a), Oriented(b)); }

bool insideBox(const LabelBox& a, const BoxRect& box) {
  double xs[4], ys[4];
  a.corners(xs, ys);
  return cornersInside(xs, ys, box);
}

namespace {

// The labels placed so far, by the cells of a grid over the box that their
// circles reach: a candidate is held against those sharing a cell with it
// instead of against every one. A candidate lies inside the box, so any
// label that meets it does so at a point inside the box, in a cell both
// reach: the answer is the same as against every one.
class Taken {
 public:
  // A twip around the box takes in the rounding a candidate may reach out
  // by (insideBox's slack).
  Taken(const BoxRect& box, size_t expected) : box_{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1} {
    const double w = box_.right - box_.left, h = box_.bottom - box_.top;
    if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return;
    // About as many cells as labels, none smaller than a label is tall.
    const double side = std::max(std::sqrt(w * h / std::max(static_cast<double>(expected), 1.0)), 150.0);
    columns_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, 256.0));
    rows_ = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, 256.0));
    cellW_ = w / columns_;
    cellH_ = h / rows_;
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  }

  void add(const Oriented& o) {
    all_.push_back(o);
    const int index = static_cast<int>(all_.size()) - 1;
    int c0, c1, r0, r1;
    cellsOf(o, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cells_[static_cast<size_t>(r * columns_ + c)].push_back(index);
  }

  // Whether any label taken meets `o`, which lies inside the box.
  bool meetsAny(const Oriented& o) const {
    if (cells_.empty()) return std::any_of(all_.begin(), all_.end(), [&](const Oriented& t) { return meets(o, t); });
    int c0, c1, r0, r1;
    cellsOf(o, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        for (int i : cells_[static_cast<size_t>(r * columns_ + c)]) {
          if (meets(o, all_[static_cast<size_t>(i)])) return true;
        }
      }
    }
    return false;
  }

 private:
  // The cells the circle around o reaches, within the grid (none when it
  // lies wholly off it).
  void cellsOf(const Oriented& o, int& c0, int& c1, int& r0, int& r1) const {
    c0 = r0 = 0;
    c1 = r1 = -1;
    if (cells_.empty()) return;
    const double x0 = (o.box.cx - o.radius - box_.left) / cellW_, x1 = (o.box.cx + o.radius - box_.left) / cellW_;
    const double y0 = (o.box.cy - o.radius - box_.top) / cellH_, y1 = (o.box.cy + o.radius - box_.top) / cellH_;
    if (!(x1 >= 0 && y1 >= 0 && x0 < columns_ && y0 < rows_)) return;
    c0 = static_cast<int>(std::max(x0, 0.0));
    r0 = static_cast<int>(std::max(y0, 0.0));
    c1 = static_cast<int>(std::min(x1, columns_ - 1.0));
    r1 = static_cast<int>(std::min(y1, rows_ - 1.0));
  }

  BoxRect box_;
  int columns_ = 0, rows_ = 0;
  double cellW_ = 1, cellH_ = 1;
  std::vector<Oriented> all_;
  std::vector<std::vector<int>> cells_;
};

}  // namespace

LabelLayout layoutLabels(const std::vector<LabelRequest>& requests, const BoxRect& box, const TextMeasure& measure,
                         double gap, const std::vector<LabelBox>& reserved) {
  LabelLayout out;
  Taken taken(box, requests.size() + reserved.size());
  for (const LabelBox& b : reserved) taken.add(Oriented(b));
  for (const LabelRequest& r : requests) {
    bool placed = false;
    // Measured once: a text's box grows with its scale.
    double fullW = 0, fullH = 0;
    measure(r.text, r.size, fullW, fullH);
    // The axes of the last angle tried: a course's spots mostly share one.
    std::optional<Oriented> turned;
    for (double step : kLabelSteps) {
      const double scale = r.size * step;
      const double w = fullW * step, h = fullH * step;
      if (!(w > 0 && h > 0)) break;
      for (const LabelSpot& s : r.spots) {
        LabelBox b;
        b.halfW = w / 2;
        b.halfH = h / 2;
        b.angle = s.angle;
        if (!turned || turned->box.angle != s.angle) turned.emplace(b);
        Oriented o(b, *turned);
        // Off the anchor by the gap plus the rectangle's own reach that way.
        const double off = (s.awayX != 0 || s.awayY != 0) ? gap + o.reachAlong(s.awayX, s.awayY) : 0;
        b.cx = s.x + s.awayX * off;
        b.cy = s.y + s.awayY * off;
        o.box = b;
        double xs[4], ys[4];
        cornersOf(o, xs, ys);
        if (!cornersInside(xs, ys, box)) continue;
        if (taken.meetsAny(o)) continue;
        taken.add(o);
        out.placed.push_back({r.text, b, scale, s.x, s.y});
        placed = true;
        break;
      }
      if (placed) break;
    }
    if (!placed) out.dropped.push_back({r.text, r.target});
  }
  return out;
}

double spreadLimit(const LabelLayout& layout) {
  double farthest = 0;
  for (const PlacedLabel& p : layout.placed)
    farthest = std::max(farthest, std::hypot(p.box.cx - p.anchorX, p.box.cy - p.anchorY));
  return farthest > 0 ? 1 + kLabelDrift / farthest : HUGE_VAL;
}

LabelLayout spread(const LabelLayout& layout, double factor) {
  LabelLayout out = layout;
  for (PlacedLabel& p : out.placed) {
    p.box.cx *= factor;
    p.box.cy *= factor;
    p.anchorX *= factor;
    p.anchorY *= factor;
  }
  for (DroppedLabel& d : out.dropped) {
    d.target.ax *= factor;
    d.target.ay *= factor;
    d.target.bx *= factor;
    d.target.by *= factor;
  }
  return out;
}

const DroppedLabel* droppedLabelAt(const LabelLayout& layout, double x, double y, double reachTwips) {
  const DroppedLabel* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const DroppedLabel& d : layout.dropped) {
    const double distance = segmentDistance(d.target, x, y);
    if (distance <= reachTwips && distance < bestDistance) {
      best = &d;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace quorvel
