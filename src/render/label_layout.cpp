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

// The half-extent of a rectangle along a unit direction.
double reach(const LabelBox& b, double dx, double dy) {
  double ux, uy, vx, vy;
  axes(b, ux, uy, vx, vy);
  return b.halfW * std::fabs(ux * dx + uy * dy) + b.halfH * std::fabs(vx * dx + vy * dy);
}

// No separating axis among the four edge directions of the two rectangles.
bool separatedAlong(const LabelBox& a, const LabelBox& b, double dx, double dy) {
  const double distance = std::fabs((b.cx - a.cx) * dx + (b.cy - a.cy) * dy);
  return distance > reach(a, dx, dy) + reach(b, dx, dy);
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

bool overlaps(const LabelBox& a, const LabelBox& b) {
  for (const LabelBox* r : {&a, &b}) {
    double ux, uy, vx, vy;
    axes(*r, ux, uy, vx, vy);
    if (separatedAlong(a, b, ux, uy) || separatedAlong(a, b, vx, vy)) return false;
  }
  return true;
}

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
  std::vector<LabelBox> taken = reserved;
  for (const LabelRequest& r : requests) {
    bool placed = false;
    for (double step : kLabelSteps) {
      const double scale = r.size * step;
      double w = 0, h = 0;
      measure(r.text, scale, w, h);
      if (!(w > 0 && h > 0)) break;
      for (const LabelSpot& s : r.spots) {
        LabelBox b;
        b.halfW = w / 2;
        b.halfH = h / 2;
        b.angle = s.angle;
        // Off the anchor by the gap plus the rectangle's own reach that way.
        const double off = (s.awayX != 0 || s.awayY != 0) ? gap + reach(b, s.awayX, s.awayY) : 0;
        b.cx = s.x + s.awayX * off;
        b.cy = s.y + s.awayY * off;
        if (!insideBox(b, box)) continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const LabelBox& t) { return overlaps(b, t); })) continue;
        taken.push_back(b);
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
