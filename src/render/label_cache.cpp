#include "render/label_cache.h"

#include <algorithm>

namespace quorvel {

void LabelCache::enter(const FittedView& view) {
  if (any_ && view == view_) return;
  view_ = view;
  any_ = true;
  kept_.clear();
  carried_.reset();
  sizes_.clear();
}

const LabelLayout& LabelCache::at(const FittedView& view, double zoom, const LabelRule& rule) {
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
  if (best) {
    if (best->zoom == zoom) {
      served_ = best->id;
      return best->layout;
    }
    if (!carried_ || carried_->from != best->zoom || carried_->zoom != zoom)
      carried_ = Carried{best->zoom, zoom, rule.carry(best->layout, zoom / best->zoom), ++ids_};
    served_ = carried_->id;
    return carried_->layout;
  }
  LabelLayout laid = rule.layOut(zoom);
  ++made_;
  if (kept_.size() >= kKept) {
    // The layout a carried one came from may go: the carried one goes too.
    if (carried_ && carried_->from == kept_.front().zoom) carried_.reset();
    kept_.erase(kept_.begin());
  }
  const double limit = rule.limit(laid);
  kept_.push_back({zoom, std::move(laid), limit, ++ids_});
  served_ = kept_.back().id;
  return kept_.back().layout;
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
  carried_.reset();
  sizes_.clear();
}

}  // namespace quorvel
