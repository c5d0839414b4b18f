// The labels of the screen's labelled map, kept from one repaint to the next.
//
// Laying the labels out is most of the cost of drawing the labelled map
// (every label is tried at its spots against the ones placed before it), and
// dragging or zooming the map repaints it many times a second. A layout is
// made for a view as rescaling fits it (the fitted view: the drawing, the
// box, the fitted scale and corner, the font) and a zoom of it, in the user
// coordinates of that zoom, and over the whole fitted box grown by the zoom,
// so that it does not depend on where the view is panned to: a pan moves
// the map and its labels alike, and lays out nothing. A zoom takes a layout
// made at that zoom, or one made at a smaller zoom that the placement rule
// lets stand for this one (carried by the rule), or lays the labels out
// anew. Whatever the rule is, the cache asks it only for these three things.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/label_layout.h"

namespace quorvel {

// What a layout of the screen's labels is made for, zoom aside.
struct FittedView {
  uint64_t drawing = 0;                             // the redraw it belongs to
  double scale = 0;                                 // ScaleFactor as rescaling fitted it
  double left = 0, top = 0, width = 0, height = 0;  // the box in user coordinates, as fitted
  int unit = 0;
  double fontWidth = 0, fontHeight = 0;  // a sample text as the surface measures it
  bool operator==(const FittedView& o) const {
    return drawing == o.drawing && scale == o.scale && left == o.left && top == o.top && width == o.width &&
           height == o.height && unit == o.unit && fontWidth == o.fontWidth && fontHeight == o.fontHeight;
  }
  bool operator!=(const FittedView& o) const { return !(*this == o); }
};

// What the cache needs of the rule that places the labels.
struct LabelRule {
  // The labels at a zoom of the fitted view.
  std::function<LabelLayout(double zoom)> layOut;
  // How much larger a zoom a layout may stand for, as a factor (1: none).
  std::function<double(const LabelLayout&)> limit = spreadLimit;
  // A layout carried to a zoom larger by the factor.
  std::function<LabelLayout(const LabelLayout&, double factor)> carry = spread;
};

class LabelCache {
 public:
  // The layouts kept for one fitted view.
  static constexpr size_t kKept = 8;

  // The labels at `zoom` of `view`, held by the cache until its next call
  // (a repaint draws them without copying their texts).
  const LabelLayout& at(const FittedView& view, double zoom, const LabelRule& rule);

  // Measures texts as `measure` does, each text once for as long as the
  // fitted view stays (the surface's font does not change within it).
  TextMeasure measure(const FittedView& view, TextMeasure measure);

  // Every layout and measurement goes.
  void clear();

  // Layouts made since the cache began: what a pan leaves unchanged.
  int layoutsMade() const { return made_; }
  // Tells the layout the last at() gave apart from every other one it gave
  // (made, carried, or after a clear): the same number, the same labels.
  uint64_t servedId() const { return served_; }

 private:
  void enter(const FittedView& view);

  struct Kept {
    double zoom;
    LabelLayout layout;
    double limit;
    uint64_t id;
  };
  FittedView view_;
  bool any_ = false;
  std::vector<Kept> kept_;  // the most recent last
  // The last layout carried to a zoom: from the kept one made at `from`.
  struct Carried {
    double from = 0, zoom = 0;
    LabelLayout layout;
    uint64_t id = 0;
  };
  std::optional<Carried> carried_;
  std::map<std::string, std::pair<double, double>> sizes_;
  int made_ = 0;
  uint64_t ids_ = 0, served_ = 0;
};

}  // namespace quorvel
