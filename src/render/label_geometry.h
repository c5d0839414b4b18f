// The geometry of map labels: a label is a rectangle of text turned about its
// centre, and it must keep clear of the strokes of the map (straight lines
// and circular arcs) and of every other label. Plain arithmetic, no font and
// no surface: the layout (render/label_layout.h) and its tests work on
// these alone.
//
// Coordinates are the user coordinates of a surface (twips, y DOWN); angles
// are counterclockwise AS SEEN (towards -y). A label's angle is in degrees,
// as its text's baseline runs; an arc's angles are in radians, as
// DrawingSurface::Arc takes them.
#pragma once

#include <cmath>

namespace quorvel {

struct BoxRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A rectangle turned about its centre.
struct LabelBox {
  double cx = 0, cy = 0;        // centre
  double halfW = 0, halfH = 0;  // half its width along the text, half its height
  double angle = 0;             // degrees, counterclockwise as seen

  // The four corners, in order around the rectangle.
  void corners(double xs[4], double ys[4]) const;
};

// A straight stroke from (x1, y1) to (x2, y2).
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A circular stroke: the part of the circle around (cx, cy) of radius r from
// the angle `start`, counterclockwise as seen through `sweep` radians (0 to
// 2 pi); its point at angle a is (cx + r cos a, cy - r sin a).
struct ArcStroke {
  double cx = 0, cy = 0, r = 0;
  double start = 0, sweep = 0;
};

// The same rectangle, `margin` larger on every side.
LabelBox grown(const LabelBox& b, double margin);

// True when the two rectangles share any point (touching counts).
bool overlaps(const LabelBox& a, const LabelBox& b);
// True when the rectangle lies wholly inside the box.
bool insideBox(const LabelBox& a, const BoxRect& box);
// True when the stroke has a point in the rectangle or on its edge.
bool crosses(const LabelBox& box, const Segment& s);
bool crosses(const LabelBox& box, const ArcStroke& a);

// The upright rectangles that hold each figure.
BoxRect boundsOf(const LabelBox& b);
BoxRect boundsOf(const Segment& s);
BoxRect boundsOf(const ArcStroke& a);

// A rectangle with its axes worked out once, for the layout's many tests
// of candidates against what is taken.
struct OrientedBox {
  explicit OrientedBox(const LabelBox& b);
  // The same rectangle's axes at another place and size (an angle already
  // worked out).
  OrientedBox(const LabelBox& b, const OrientedBox& axesOf);

  LabelBox box;
  double ux = 1, uy = 0;  // along the text
  double vx = 0, vy = 1;  // across it, downward for an upright text
  double radius = 0;      // of the circle around it

  // Half the rectangle's extent along the unit direction (dx, dy).
  double reachAlong(double dx, double dy) const {
    return box.halfW * std::fabs(ux * dx + uy * dy) + box.halfH * std::fabs(vx * dx + vy * dy);
  }
  void corners(double xs[4], double ys[4]) const;
  bool meets(const OrientedBox& o) const;
  bool meets(const Segment& s) const;
  bool meets(const ArcStroke& a) const;
};

// True when the rectangle lies wholly inside the box.
bool insideBox(const OrientedBox& o, const BoxRect& box);

}  // namespace quorvel
