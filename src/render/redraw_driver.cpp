#include "render/redraw_driver.h"

#include <algorithm>
#include <exception>

#include "core/calc_error.h"
#include "core/closure.h"
#include "core/row_error.h"
#include "core/row_pass.h"
#include "render/drawmap.h"
#include "render/map_overlay.h"
#include "render/rescaling.h"

namespace quorvel {

RedrawDriver::RedrawDriver(const CourseTable& table, DrawingSurface& minmap, MapLabels& labels)
    : table_(table), minmap_(minmap), labels_(labels) {}

void RedrawDriver::setAcresbox(const std::string& text) { labels_.setAcresbox(text); }

void RedrawDriver::showResult(const std::vector<std::string>& parts) {
  resultParts_ = parts;
  setAcresbox(joinedParts(parts));
}

Notices RedrawDriver::redrawMap() {
  Notices notices;
  if (suppressRedrawOnce_) {
    suppressRedrawOnce_ = false;
    return notices;
  }
  if (drawing_) return notices;  // a redraw asked for while one is running changes nothing
  drawing_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{drawing_};

  // A failed redraw gives no figures: they come back with the next redraw
  // that succeeds.
  ground_.reset();
  figuresFailure_.clear();
  figuresFailureShown_ = false;
  forgetShownLabels();
  try {
    mapShownFlag = true;
    courseList_.clear();
    state_.closingPending = false;
    state_.closingStart = {};
    state_.previousAngle = 0;
    minmap_.setForeColor(kDarkBlue);
    const int lastEntry = std::min<int>(table_.rowExtent(), 200) + 1;

    courseList_ = rowPass(table_, lastEntry, notices, &state_.previousAngle);
    ++drawingNumber_;

    DrawTarget target{minmap_, state_.printPass ? printer_ : nullptr, printOptions_, scale_, &labels_};
    rescaling(courseList_, lastEntry, state_, target.scale, minmap_, target.printer, notices);
    applyView(target);
    // What the row pass and the scale pass said, but for the scale pass's
    // own failure, names a row that cannot be walked: the first such.
    std::string rowFault;
    for (const Notice& n : notices) {
      if (n.text != kRescalingFailed) {
        rowFault = n.text;
        break;
      }
    }

    state_.pointOfOrigin = {};
    setAcresbox("");
    minmap_.cls();
    setCurrent(minmap_, 0, 0);
    state_.runningPoint = {};

    // The labelled map dashes the ties: the courses the ground traverse
    // finds before the point of beginning.
    std::vector<char> dashed;
    std::vector<DrawTarget::PrintedNumber> printed;
    std::vector<DrawTarget::PrintedLine> balanced;
    if (showLabels_ && target.printer) {
      target.printedNumbers = &printed;
      target.balancedLines = &balanced;
    }
    printLabels_ = {};
    if (showLabels_) {
      try {
        dashed = tieEntries(groundTraverse(courseList_), courseList_.size());
        target.dashed = &dashed;
      } catch (const CalcError&) {
        // The drawing fails on the same course and says so.
      }
    }

    if (const DrawFailure failure = drawMap(courseList_, lastEntry, state_, target)) {
      if (!rowFault.empty() && *failure == kDrawingFailed) {
        // The drawing failed for want of the scale that row kept from being
        // worked out: the row's message tells all there is to mend.
        figuresFailure_ = rowFault;
        figuresFailureShown_ = true;
        return notices;
      }
      figuresFailure_ = target.failureCause.empty() ? *failure : target.failureCause;
      // The scale pass or the row pass may have named the same row already.
      if (!notices.contains(*failure)) notices.add(*failure);
      figuresFailureShown_ = true;
      return notices;
    }
    drawEndMarker(state_, target);
    recordClosingCurves(courseList_, state_);
    if (!rowFault.empty()) {
      // Drawn, at whatever scale was reached, but a row could not be walked:
      // no figure is given for a traverse that lacks it, and the row's
      // message has been given.
      figuresFailure_ = rowFault;
      figuresFailureShown_ = true;
      return notices;
    }
    try {
      ground_ = groundTraverse(courseList_);
    } catch (const CalcError& e) {
      figuresFailure_ = e.what();
      return notices;
    }
    if (showLabels_) drawLabels(target);
    // Built from an area of 0 unless an area command asked for the area.
    if (state_.areaRequested) {
      acresParts_ = areaParts(*ground_, scale_.unit, AreaReport::Acres);
      hectaresParts_ = areaParts(*ground_, scale_.unit, AreaReport::Hectares);
    } else {
      acresParts_ = {acresText(0)};
      hectaresParts_ = {hectaresText(0)};
    }
  } catch (const RowError& e) {
    // The row pass met a row it cannot turn into a course: its message names
    // it and says why.
    ground_.reset();
    figuresFailure_ = e.what();
    figuresFailureShown_ = true;
    notices.add(e.what());
  } catch (const std::exception& e) {
    ground_.reset();
    figuresFailure_ = e.what();
    figuresFailureShown_ = true;
    notices.add(std::string(e.what()) + kDriverFailed);
  }
  return notices;
}

void RedrawDriver::forgetDrawing() {
  ++drawingNumber_;
  labelCache_.clear();
  courseList_.clear();
  ground_.reset();
  figuresFailure_.clear();
  forgetShownLabels();
  view_.fit();
}

void RedrawDriver::repaint() {
  if (!mapShownFlag || drawing_ || state_.printPass || courseList_.empty()) return;
  drawing_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{drawing_};
  try {
    // What the last redraw had to say it has said.
    Notices quiet;
    const int lastEntry = static_cast<int>(courseList_.size()) - 1;
    state_.closingPending = false;
    state_.closingStart = {};
    minmap_.setForeColor(kDarkBlue);
    // No labels port: the AutoScale label and the result line keep what the
    // last redraw gave them.
    DrawTarget target{minmap_, nullptr, printOptions_, scale_, nullptr};
    rescaling(courseList_, lastEntry, state_, target.scale, minmap_, nullptr, quiet);
    applyView(target);
    state_.pointOfOrigin = {};
    minmap_.cls();
    setCurrent(minmap_, 0, 0);
    state_.runningPoint = {};
    // The labels shown stay while they are drawn again (drawScreenLabels
    // takes up what of them still holds).
    const bool labelled = showLabels_ && ground_;
    if (!labelled) forgetShownLabels();
    std::vector<char> dashed;
    if (labelled) {
      dashed = tieEntries(*ground_, courseList_.size());
      target.dashed = &dashed;
    }
    if (drawMap(courseList_, lastEntry, state_, target)) {
      forgetShownLabels();
      return;
    }
    drawEndMarker(state_, target);
    if (labelled) drawLabels(target);
  } catch (const std::exception&) {
    // The map stays as far as it was drawn, as after the redraw it repeats.
    forgetShownLabels();
  }
}

void RedrawDriver::applyView(DrawTarget& target) {
  fittedLeft_ = minmap_.scaleLeft();
  fittedTop_ = minmap_.scaleTop();
  fittedScale_ = state_.scaleFactor;
  if (state_.printPass || view_.fitted()) return;
  double s = state_.scaleFactor, left = minmap_.scaleLeft(), top = minmap_.scaleTop();
  if (!view_.apply(s, left, top)) return;
  target.autoScaleFactor = state_.scaleFactor;
  state_.scaleFactor = static_cast<float>(s);
  minmap_.setScaleLeft(left);
  minmap_.setScaleTop(top);
}

void RedrawDriver::drawLabels(DrawTarget& target) {
  if (!state_.printPass || !target.printer) {
    drawScreenLabels();
    return;
  }
  // The printout has a north arrow and a scale line of its own, its own
  // course numbers when it prints reference points (the labels keep clear
  // of them, and number only what they left out: the closing curve), and
  // prints the tables below the map.
  PrinterSurface& surface = *target.printer;
  OverlayInput in{*ground_, courseList_, scale_.unit, state_.scaleFactor, printLabelBox(surface)};
  in.arrowAndScaleBar = false;
  in.tablesOnMap = false;
  // A balanced printout closes on the point of origin: no red spur.
  in.misclosures = printOptions_.balanceGap == 0;
  in.endMarker = false;
  std::vector<LabelBox> numbers;
  if (target.printedNumbers) {
    for (const DrawTarget::PrintedNumber& n : *target.printedNumbers) {
      const double w = surface.textWidth(n.text), h = surface.textHeight(n.text);
      numbers.push_back({n.x + w / 2, n.y + h / 2, w / 2, h / 2, 0});
      in.numberedRows.push_back(n.entry);
    }
  }
  if (target.balancedLines) {
    for (const DrawTarget::PrintedLine& l : *target.balancedLines) in.moreLines.push_back({l.x1, l.y1, l.x2, l.y2});
  }
  OverlayPlan plan = planOverlay(in, measureOn(surface), numbers);
  drawPlan(surface, plan);
  printLabels_ = std::move(plan.labels);
}

void RedrawDriver::drawScreenLabels() {
  // The labels are laid out over the fitted box grown by the zoom, at the
  // zoom's scale, wherever the view is panned to; the arrow and the scale
  // bar stay in the corners of the box as it shows, and a label that comes
  // under them is left out while it lies there. A fitted view lays its
  // labels out in the very box it shows.
  const double zoom = view_.fitted() ? 1.0 : view_.zoom();
  const double w = minmap_.width(), h = minmap_.height();
  FittedView key;
  key.drawing = drawingNumber_;
  key.scale = fittedScale_;
  key.left = fittedLeft_;
  key.top = fittedTop_;
  key.width = w;
  key.height = h;
  key.unit = static_cast<int>(scale_.unit);
  key.fontWidth = minmap_.textWidth("N");
  key.fontHeight = minmap_.textHeight("N");
  const TextMeasure measure = labelCache_.measure(key, measureOn(minmap_));
  const double scale = state_.scaleFactor;
  OverlayInput in{*ground_, courseList_, scale_.unit, scale,
                  BoxRect{fittedLeft_ * zoom + kLabelBorder, fittedTop_ * zoom + kLabelBorder,
                          (fittedLeft_ + w) * zoom - kLabelBorder, (fittedTop_ + h) * zoom - kLabelBorder}};
  LabelRule rule;
  rule.layOut = [&](double) {
    return layoutMapLabels(in, measure, arrowAndBar(in.box, scale, scale_.unit, measure).reserved);
  };
  const LabelLayout& laid = labelCache_.at(key, zoom, rule);

  OverlayPlan plan;
  plan.misclosures = misclosureLines(*ground_, scale);
  ArrowAndBar corner = arrowAndBar(screenLabelBox(minmap_), scale, scale_.unit, measure);
  plan.arrow = std::move(corner.lines);
  auto clearOfCorner = [&](const LabelBox& b) {
    return std::none_of(corner.reserved.begin(), corner.reserved.end(),
                        [&](const LabelBox& r) { return overlaps(b, r); });
  };
  // Which of the layout's labels and tables the corners leave on the map: a
  // pan mostly leaves the same, and then the texts shown before stay, only
  // the corners' own labels taken anew.
  std::vector<char> keep;
  keep.reserve(laid.placed.size() + laid.tablesOnMap.size());
  for (const PlacedLabel& p : laid.placed) keep.push_back(clearOfCorner(p.box) ? 1 : 0);
  for (const PlacedTable& t : laid.tablesOnMap) {
    const BoxRect& r = t.bounds;
    const LabelBox whole{(r.left + r.right) / 2, (r.top + r.bottom) / 2, (r.right - r.left) / 2, (r.bottom - r.top) / 2,
                         0};
    keep.push_back(clearOfCorner(whole) ? 1 : 0);
  }
  if (!shown_.valid || shown_.layout != labelCache_.servedId() || shown_.keep != keep) {
    shown_.valid = false;
    LabelLayout& l = labelLayout_;
    l.placed.clear();
    l.tablesOnMap.clear();
    for (size_t i = 0; i < laid.placed.size(); ++i) {
      if (keep[i]) l.placed.push_back(laid.placed[i]);
    }
    for (size_t i = 0; i < laid.tablesOnMap.size(); ++i) {
      if (keep[laid.placed.size() + i]) l.tablesOnMap.push_back(laid.tablesOnMap[i]);
    }
    l.dropped = laid.dropped;
    l.tables = laid.tables;
    l.labelSize = laid.labelSize;
    shown_.layout = labelCache_.servedId();
    shown_.keep = std::move(keep);
    shown_.corner = 0;
  }
  // The corners' labels first, as the box shows them now.
  std::vector<PlacedLabel>& placed = labelLayout_.placed;
  placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(shown_.corner));
  placed.insert(placed.begin(), std::make_move_iterator(corner.labels.begin()),
                std::make_move_iterator(corner.labels.end()));
  shown_.corner = corner.labels.size();
  // Lent to the plan for drawing; shown_ holds again once it is back.
  shown_.valid = false;
  plan.labels = std::move(labelLayout_);
  drawPlan(minmap_, plan);
  labelLayout_ = std::move(plan.labels);
  shown_.valid = true;
}

void RedrawDriver::forgetShownLabels() {
  labelLayout_ = {};
  shown_ = {};
}

}  // namespace quorvel
