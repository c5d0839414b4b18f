#include "render/label_cache.h"

#include <algorithm>

namespace quorvel {

void LabelCache::enter(const FittedView& view) {
  if (any_ && view == view_) return;
  view_ = view;
  any_ = true;
  kept_.clear();
  sizes_.clear();
}

LabelLayout LabelCache::at(const FittedView& view, double zoom, const LabelRule& rule) {
  enter(view);
  // The layout made at this very zoom, else the one made at the largest
  // smaller zoom that may stand for it.
  const Kept* best = nullptr;
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->zoom == zoom) {
      best = &*it;
      break;
    }
    if (it->zoom < zoom && zoom <= it->zoom * it->limit && (!best || it->zoom > best->zoom)) best = &*it;
  }
  if (best) return best->zoom == zoom ? best->layout : rule.carry(best->layout, zoom / best->zoom);
  LabelLayout laid = rule.layOut(zoom);
  ++made_;
  if (kept_.size() >= kKept) kept_.erase(kept_.begin());
  kept_.push_back({zoom, laid, rule.limit(laid)});
  return laid;
}

TextMeasure LabelCache::measure(const FittedView& view, TextMeasure measure) {
  enter(view);
  // A text's box grows in proportion to its scale: the size at scale 1 is
  // kept, and scaled as the surface's own measure scales it.
  return [this, measure = std::move(measure)](const std::string& text, double scale, double& w, double& h) {
    auto it = sizes_.find(text);
    if (it == sizes_.end()) {
      double one = 0, high = 0;
      measure(text, 1, one, high);
      it = sizes_.emplace(text, std::make_pair(one, high)).first;
    }
    w = it->second.first * scale;
    h = it->second.second * scale;
  };
}

void LabelCache::clear() {
  any_ = false;
  kept_.clear();
  sizes_.clear();
}

}  // namespace quorvel
