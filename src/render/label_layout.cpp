#include "render/label_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  double reachAlong(double dx, double dy) const {
    return box.halfW * std::fabs(ux * dx + uy * dy) + box.halfH * std::fabs(vx * dx + vy * dy);
  }
};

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

void LabelBox::corners(double xs[4], double ys[4]) const {
  double ux, uy, vx, vy;
  axes(*this, ux, uy, vx, vy);
  const double su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    xs[i] = cx + su[i] * halfW * ux + sv[i] * halfH * vx;
    ys[i] = cy + su[i] * halfW * uy + sv[i] * halfH * vy;
  }
}

bool overlaps(const LabelBox& a, const LabelBox& b) { return meets(Oriented(a), Oriented(b)); }

bool insideBox(const LabelBox& a, const BoxRect& box) {
  double xs[4], ys[4];
  a.corners(xs, ys);
  // Rounding of a turned corner lying on the edge does not put it outside.
  constexpr double kSlack = 1e-6;
  for (int i = 0; i < 4; ++i) {
    if (!(xs[i] >= box.left - kSlack && xs[i] <= box.right + kSlack && ys[i] >= box.top - kSlack &&
          ys[i] <= box.bottom + kSlack))
      return false;
  }
  return true;
}

LabelLayout layoutLabels(const std::vector<LabelRequest>& requests, const BoxRect& box, const TextMeasure& measure,
                         double gap, const std::vector<LabelBox>& reserved) {
  LabelLayout out;
  std::vector<Oriented> taken(reserved.begin(), reserved.end());
  for (const LabelRequest& r : requests) {
    bool placed = false;
    // Measured once: a text's box grows with its scale.
    double fullW = 0, fullH = 0;
    measure(r.text, r.size, fullW, fullH);
    for (double step : kLabelSteps) {
      const double scale = r.size * step;
      const double w = fullW * step, h = fullH * step;
      if (!(w > 0 && h > 0)) break;
      for (const LabelSpot& s : r.spots) {
        LabelBox b;
        b.halfW = w / 2;
        b.halfH = h / 2;
        b.angle = s.angle;
        Oriented o(b);
        // Off the anchor by the gap plus the rectangle's own reach that way.
        const double off = (s.awayX != 0 || s.awayY != 0) ? gap + o.reachAlong(s.awayX, s.awayY) : 0;
        b.cx = s.x + s.awayX * off;
        b.cy = s.y + s.awayY * off;
        o.box = b;
        if (!insideBox(b, box)) continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const Oriented& t) { return meets(o, t); })) continue;
        taken.push_back(o);
        out.placed.push_back({r.text, b, scale});
        placed = true;
        break;
      }
      if (placed) break;
    }
    if (!placed) out.dropped.push_back({r.text, r.target});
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
