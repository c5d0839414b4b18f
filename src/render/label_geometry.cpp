#include "render/label_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace quorvel {

namespace {

constexpr double kTwoPiG = 2 * kGroundPi;

// The angle a, turned into [0, 2 pi).
double wrapped(double a) {
  a = std::fmod(a, kTwoPiG);
  return a < 0 ? a + kTwoPiG : a;
}

// Whether the angle a lies on the arc's sweep. A hair of slack keeps a
// crossing found exactly at an end of the arc.
bool onSweep(const ArcStroke& arc, double a) {
  if (arc.sweep >= kTwoPiG) return true;
  constexpr double kSlack = 1e-12;
  const double d = wrapped(a - arc.start);
  return d <= arc.sweep + kSlack || d >= kTwoPiG - kSlack;
}

void pointAt(const ArcStroke& arc, double a, double& x, double& y) {
  x = arc.cx + arc.r * std::cos(a);
  y = arc.cy - arc.r * std::sin(a);
}

void grow(BoxRect& b, double x, double y) {
  b.left = std::min(b.left, x);
  b.right = std::max(b.right, x);
  b.top = std::min(b.top, y);
  b.bottom = std::max(b.bottom, y);
}

}  // namespace

OrientedBox::OrientedBox(const LabelBox& b) : box(b) {
  // The text runs along u; v is across it. On the surface y grows downward,
  // so an angle counterclockwise as seen turns u towards -y.
  const double a = b.angle * kGroundPi / 180.0;
  ux = std::cos(a);
  uy = -std::sin(a);
  vx = -uy;
  vy = ux;
  radius = std::sqrt(b.halfW * b.halfW + b.halfH * b.halfH);
}

OrientedBox::OrientedBox(const LabelBox& b, const OrientedBox& axesOf)
    : box(b),
      ux(axesOf.ux),
      uy(axesOf.uy),
      vx(axesOf.vx),
      vy(axesOf.vy),
      radius(std::sqrt(b.halfW * b.halfW + b.halfH * b.halfH)) {}

void OrientedBox::corners(double xs[4], double ys[4]) const {
  const double su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    xs[i] = box.cx + su[i] * box.halfW * ux + sv[i] * box.halfH * vx;
    ys[i] = box.cy + su[i] * box.halfW * uy + sv[i] * box.halfH * vy;
  }
}

bool OrientedBox::meets(const OrientedBox& b) const {
  const double cx = b.box.cx - box.cx, cy = b.box.cy - box.cy;
  // Circles apart: the rectangles are too.
  if (cx * cx + cy * cy > (radius + b.radius) * (radius + b.radius)) return false;
  // Separated along one of the four axes, or not at all.
  const double axes[4][2] = {{ux, uy}, {vx, vy}, {b.ux, b.uy}, {b.vx, b.vy}};
  for (const auto& d : axes) {
    if (std::fabs(cx * d[0] + cy * d[1]) > reachAlong(d[0], d[1]) + b.reachAlong(d[0], d[1])) return false;
  }
  return true;
}

bool OrientedBox::meets(const Segment& s) const {
  // The segment in the rectangle's own axes, clipped to it (Liang-Barsky):
  // it meets the rectangle when a piece of it is left.
  const double px = (s.x1 - box.cx) * ux + (s.y1 - box.cy) * uy;
  const double py = (s.x1 - box.cx) * vx + (s.y1 - box.cy) * vy;
  const double dx = (s.x2 - s.x1) * ux + (s.y2 - s.y1) * uy;
  const double dy = (s.x2 - s.x1) * vx + (s.y2 - s.y1) * vy;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {px + box.halfW, box.halfW - px, py + box.halfH, box.halfH - py};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to that side and outside it
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

bool OrientedBox::meets(const ArcStroke& a) const {
  // The arc in the rectangle's own axes. u and v have the surface's
  // handedness, so the arc keeps its form there with its angles less the
  // rectangle's: its point at angle t is (c + r cos t, c - r sin t).
  const double cu = (a.cx - box.cx) * ux + (a.cy - box.cy) * uy;
  const double cv = (a.cx - box.cx) * vx + (a.cy - box.cy) * vy;
  const double turn = box.angle * kGroundPi / 180.0;
  const ArcStroke local{cu, cv, a.r, a.start - turn, a.sweep};
  const double hw = box.halfW, hh = box.halfH;
  auto inside = [&](double x, double y) { return std::fabs(x) <= hw && std::fabs(y) <= hh; };

  // The circle's nearest point to the rectangle is too far: apart.
  const double nearX = std::max(std::fabs(cu) - hw, 0.0), nearY = std::max(std::fabs(cv) - hh, 0.0);
  if (nearX * nearX + nearY * nearY > a.r * a.r) return false;
  // Every corner inside the circle: the rectangle lies in it, clear of it.
  const double farX = std::fabs(cu) + hw, farY = std::fabs(cv) + hh;
  if (farX * farX + farY * farY < a.r * a.r) return false;

  // An end of the arc in the rectangle; else the arc meets it only by
  // crossing one of its sides.
  double x, y;
  pointAt(local, local.start, x, y);
  if (inside(x, y)) return true;
  pointAt(local, local.start + local.sweep, x, y);
  if (inside(x, y)) return true;
  if (!(a.r > 0)) return false;
  for (double side : {-hw, hw}) {
    // x = side: cos t = (side - cu) / r.
    const double k = (side - cu) / a.r;
    if (std::fabs(k) > 1) continue;
    const double t = std::acos(k);
    for (double tt : {t, -t}) {
      if (std::fabs(cv - a.r * std::sin(tt)) <= hh && onSweep(local, tt)) return true;
    }
  }
  for (double side : {-hh, hh}) {
    // y = side: sin t = (cv - side) / r.
    const double k = (cv - side) / a.r;
    if (std::fabs(k) > 1) continue;
    const double t = std::asin(k);
    for (double tt : {t, kGroundPi - t}) {
      if (std::fabs(cu + a.r * std::cos(tt)) <= hw && onSweep(local, tt)) return true;
    }
  }
  return false;
}

void LabelBox::corners(double xs[4], double ys[4]) const { OrientedBox(*this).corners(xs, ys); }

LabelBox grown(const LabelBox& b, double margin) {
  LabelBox g = b;
  g.halfW += margin;
  g.halfH += margin;
  return g;
}

bool overlaps(const LabelBox& a, const LabelBox& b) { return OrientedBox(a).meets(OrientedBox(b)); }

namespace {

bool cornersWithin(const double xs[4], const double ys[4], const BoxRect& box) {
  // Rounding of a turned corner lying on the edge does not put it outside.
  constexpr double kSlack = 1e-6;
  for (int i = 0; i < 4; ++i) {
    if (!(xs[i] >= box.left - kSlack && xs[i] <= box.right + kSlack && ys[i] >= box.top - kSlack &&
          ys[i] <= box.bottom + kSlack))
      return false;
  }
  return true;
}

}  // namespace

bool insideBox(const LabelBox& a, const BoxRect& box) {
  double xs[4], ys[4];
  a.corners(xs, ys);
  return cornersWithin(xs, ys, box);
}

bool insideBox(const OrientedBox& o, const BoxRect& box) {
  double xs[4], ys[4];
  o.corners(xs, ys);
  return cornersWithin(xs, ys, box);
}

bool crosses(const LabelBox& box, const Segment& s) { return OrientedBox(box).meets(s); }
bool crosses(const LabelBox& box, const ArcStroke& a) { return OrientedBox(box).meets(a); }

BoxRect boundsOf(const LabelBox& b) {
  double xs[4], ys[4];
  b.corners(xs, ys);
  BoxRect r{xs[0], ys[0], xs[0], ys[0]};
  for (int i = 1; i < 4; ++i) grow(r, xs[i], ys[i]);
  return r;
}

BoxRect boundsOf(const Segment& s) {
  return {std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
}

BoxRect boundsOf(const ArcStroke& a) {
  double x, y;
  pointAt(a, a.start, x, y);
  BoxRect r{x, y, x, y};
  pointAt(a, a.start + a.sweep, x, y);
  grow(r, x, y);
  // The points of the circle farthest east, north, west and south, where
  // the arc passes them.
  for (int k = 0; k < 4; ++k) {
    const double t = k * kGroundPi / 2;
    if (!onSweep(a, t)) continue;
    pointAt(a, t, x, y);
    grow(r, x, y);
  }
  return r;
}

}  // namespace quorvel
