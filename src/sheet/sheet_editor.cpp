#include "sheet/sheet_editor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/number_format.h"
#include "sheet/sheet_texts.h"

namespace quorvel::sheet {

namespace {

constexpr double kFitMargin = 24;   // logical pixels around a fitted box
constexpr double kClickPixels = 3;  // a press and release closer than this are a click
constexpr double kDegrees = 180.0 / kGroundPi;

double distance(ScreenPoint a, ScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
double distance(GroundPoint a, GroundPoint b) { return std::hypot(a.east - b.east, a.north - b.north); }

Box localBox(const DeedShape& shape) {
  Box b;
  for (const DeedLot& lot : shape.lots) {
    for (GroundPoint p : lot.outline) b.add(p);
    for (GroundPoint p : lot.corners) b.add(p);
  }
  return b;
}

std::string cornerLabel(const PlacedDeed& d, const PlacedLot& lot, size_t k) {
  std::string s = d.file + " corner " + std::to_string(k);
  if (d.lots.size() > 1) s = d.file + " lot " + std::to_string(lot.number) + " corner " + std::to_string(k);
  const GroundPoint p = lot.corners[k];
  return s + ": N " + formatNumber(p.north, "Standard") + ", E " + formatNumber(p.east, "Standard");
}

}  // namespace

Rgb deedColour(int index) {
  static const Rgb kColours[] = {{0, 120, 60},   {140, 60, 170}, {190, 110, 0},  {0, 140, 150},
                                 {120, 90, 40},  {200, 40, 140}, {80, 120, 0},   {60, 60, 60},
                                 {100, 70, 200}, {0, 100, 110},  {170, 130, 30}, {130, 30, 70}};
  const int n = static_cast<int>(sizeof kColours / sizeof kColours[0]);
  return kColours[((index % n) + n) % n];
}

// --- the view ---

void SheetViewport::setSize(double width, double height) {
  width_ = std::max(1.0, width);
  height_ = std::max(1.0, height);
}

void SheetViewport::fit(const Box& box) {
  if (box.empty) {
    centre_ = {};
    return;
  }
  centre_ = box.centre();
  const double w = box.maxEast - box.minEast, h = box.maxNorth - box.minNorth;
  const double room = std::max(1.0, width_ - 2 * kFitMargin), roomH = std::max(1.0, height_ - 2 * kFitMargin);
  if (w <= 0 && h <= 0) return;
  scale_ = std::min(w > 0 ? room / w : 1e300, h > 0 ? roomH / h : 1e300);
}

ScreenPoint SheetViewport::toScreen(GroundPoint p) const {
  return {width_ / 2 + (p.east - centre_.east) * scale_, height_ / 2 - (p.north - centre_.north) * scale_};
}

GroundPoint SheetViewport::toGround(ScreenPoint p) const {
  return {centre_.east + (p.x - width_ / 2) / scale_, centre_.north - (p.y - height_ / 2) / scale_};
}

void SheetViewport::zoom(ScreenPoint about, double notches) {
  const GroundPoint g = toGround(about);
  scale_ = std::clamp(scale_ * std::pow(1.25, notches), 1e-6, 1e6);
  centre_ = {g.east - (about.x - width_ / 2) / scale_, g.north + (about.y - height_ / 2) / scale_};
}

void SheetViewport::pan(double dx, double dy) {
  centre_.east -= dx / scale_;
  centre_.north += dy / scale_;
}

// --- the sheet ---

void SheetEditor::reset(Sheet sheet, std::string folder, std::vector<LoadedDeed> deeds) {
  sheet_ = std::move(sheet);
  folder_ = std::move(folder);
  deeds_ = std::move(deeds);
  deeds_.resize(sheet_.entries.size());
  selected_ = -1;
  shown_.reset();
  drag_ = Drag{};
  undo_.clear();
  relayout();
  fitAll();
}

void SheetEditor::remember() {
  undo_.push_back(Snapshot{sheet_, deeds_, selected_});
  if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
}

bool SheetEditor::undo() {
  if (undo_.empty() || dragging()) return false;
  Snapshot s = std::move(undo_.back());
  undo_.pop_back();
  sheet_ = std::move(s.sheet);
  deeds_ = std::move(s.deeds);
  selected_ = s.selected;
  shown_.reset();
  relayout();
  return true;
}

void SheetEditor::relayout() {
  layout_ = layOut(sheet_, deeds_);
  report_ = reports_.report(layout_);
  if (shown_) {
    const size_t n = shown_->kind == ReportKind::Overlap ? report_.overlaps.size()
                     : shown_->kind == ReportKind::Gap   ? report_.gaps.size()
                                                         : report_.commonLines.size();
    if (shown_->index < 0 || static_cast<size_t>(shown_->index) >= n) shown_.reset();
  }
}

void SheetEditor::fitAll() {
  Box all;
  for (const PlacedDeed& d : layout_.deeds) {
    if (d.drawn) all.add(d.box);
  }
  viewport_.fit(all);
}

std::string SheetEditor::nameOf(const std::string& path) const {
  return folder_.empty() ? pathFromSheet("", path) : pathFromSheet(folder_, path);
}

std::string SheetEditor::pathOf(int index) const {
  if (index < 0 || index >= static_cast<int>(sheet_.entries.size())) return "";
  return resolvedPath(folder_, sheet_.entries[static_cast<size_t>(index)].file);
}

void SheetEditor::moveToFolder(const std::string& folder) {
  std::map<std::string, std::string> renamed;
  for (const SheetEntry& e : sheet_.entries) {
    const std::string path = resolvedPath(folder_, e.file);
    renamed[e.file] = folder.empty() ? pathFromSheet("", path) : pathFromSheet(folder, path);
  }
  auto rename = [&](std::string& file) {
    const auto it = renamed.find(file);
    if (it != renamed.end()) file = it->second;
  };
  auto renameAll = [&](Sheet& sheet) {
    for (SheetEntry& e : sheet.entries) {
      rename(e.file);
      for (Tie& t : e.ties) rename(t.file);
      if (e.align) rename(e.align->file);
    }
  };
  // What Undo gives back names its files from the new folder too.
  for (Snapshot& snapshot : undo_) {
    for (const SheetEntry& e : snapshot.sheet.entries) {
      if (renamed.count(e.file)) continue;
      const std::string path = resolvedPath(folder_, e.file);
      renamed[e.file] = folder.empty() ? pathFromSheet("", path) : pathFromSheet(folder, path);
    }
    renameAll(snapshot.sheet);
  }
  renameAll(sheet_);
  folder_ = folder;
  relayout();
}

bool SheetEditor::add(const std::string& path, LoadedDeed deed) {
  const std::string name = nameOf(path);
  for (const SheetEntry& e : sheet_.entries) {
    if (resolvedPath(folder_, e.file) == resolvedPath(folder_, name)) return false;
  }
  SheetEntry entry;
  entry.file = name;
  // Its middle in the middle of the view.
  const GroundPoint middle = viewport_.toGround({viewport_.width() / 2, viewport_.height() / 2});
  if (deed.shape) {
    const Box box = localBox(*deed.shape);
    entry.at = Placement{0, box.empty ? deed.shape->pointOfBeginning : box.centre(), middle}.toSheet(
        deed.shape->pointOfBeginning);
  } else {
    entry.at = middle;
  }
  const bool first =
      std::none_of(layout_.deeds.begin(), layout_.deeds.end(), [](const PlacedDeed& d) { return d.drawn; });
  sheet_.entries.push_back(entry);
  deeds_.push_back(std::move(deed));
  selected_ = static_cast<int>(sheet_.entries.size()) - 1;
  relayout();
  if (first) fitAll();
  return true;
}

void SheetEditor::remove(int index) {
  if (index < 0 || index >= static_cast<int>(sheet_.entries.size())) return;
  remember();
  const std::string name = sheet_.entries[static_cast<size_t>(index)].file;
  for (size_t j = 0; j < sheet_.entries.size(); ++j) {
    if (static_cast<int>(j) == index) continue;
    SheetEntry& e = sheet_.entries[j];
    const PlacedDeed& placed = layout_.deeds[j];
    const bool tied = std::any_of(e.ties.begin(), e.ties.end(), [&](const Tie& t) { return t.file == name; });
    const bool aligned = e.align && e.align->file == name;
    if (!tied && !aligned) continue;
    if (aligned) {
      e.rotation = placed.placement.rotation;
      e.align.reset();
    }
    if (tied) {
      e.ties.erase(std::remove_if(e.ties.begin(), e.ties.end(), [&](const Tie& t) { return t.file == name; }),
                   e.ties.end());
      if (e.ties.empty() && placed.drawn && deeds_[j].shape) {
        e.at = placed.placement.toSheet(deeds_[j].shape->pointOfBeginning);
        e.rotation = placed.placement.rotation;
        e.align.reset();
      }
    }
  }
  sheet_.entries.erase(sheet_.entries.begin() + index);
  deeds_.erase(deeds_.begin() + index);
  if (selected_ == index) selected_ = -1;
  if (selected_ > index) --selected_;
  shown_.reset();
  relayout();
}

void SheetEditor::select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(sheet_.entries.size()) ? index : -1;
}

// --- what lies where ---

int deedAt(const SheetEditor& editor, ScreenPoint p) {
  const SheetViewport& viewport = editor.viewport();
  const SheetLayout& layout = editor.layout();
  const GroundPoint g = viewport.toGround(p);
  const double reach = kHitPixels / viewport.pixelsPerUnit();
  for (int i = static_cast<int>(layout.deeds.size()) - 1; i >= 0; --i) {
    const PlacedDeed& d = layout.deeds[static_cast<size_t>(i)];
    if (!d.drawn || !d.box.contains(g, reach)) continue;
    for (const PlacedLot& lot : d.lots) {
      if (lot.outline.size() < 4) continue;
      if (ringContains(lot.outline, g)) return i;
      for (size_t k = 0; k + 1 < lot.outline.size(); ++k) {
        if (segmentDistance(g, lot.outline[k], lot.outline[k + 1]) <= reach) return i;
      }
    }
  }
  return -1;
}

std::optional<ScreenPoint> SheetEditor::handle() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(layout_.deeds.size())) return std::nullopt;
  const PlacedDeed& d = layout_.deeds[static_cast<size_t>(selected_)];
  if (!d.drawn || d.box.empty) return std::nullopt;
  const ScreenPoint top = viewport_.toScreen({d.box.centre().east, d.box.maxNorth});
  return ScreenPoint{top.x, top.y - kHandlePixels};
}

bool SheetEditor::onHandle(ScreenPoint p) const {
  const std::optional<ScreenPoint> h = handle();
  return h && distance(*h, p) <= kHitPixels + 2;
}

std::string SheetEditor::hoverText(ScreenPoint p) const {
  const GroundPoint g = viewport_.toGround(p);
  if (onHandle(p)) return "Drag to turn " + layout_.deeds[static_cast<size_t>(selected_)].file;
  // A corner first: the smallest thing to hit; of corners on one point, the
  // first description's.
  double best = kHitPixels * (1 + 1e-9);
  std::string corner;
  for (const PlacedDeed& d : layout_.deeds) {
    if (!d.drawn) continue;
    for (const PlacedLot& lot : d.lots) {
      for (size_t k = 0; k < lot.corners.size(); ++k) {
        const double at = distance(viewport_.toScreen(lot.corners[k]), p);
        if (at < best - 1e-9) {
          best = at;
          corner = cornerLabel(d, lot, k);
        }
      }
    }
  }
  if (!corner.empty()) return corner;
  for (const Overlap& o : report_.overlaps) {
    if (pieceContains(o.piece, g)) return overlapText(layout_, o);
  }
  for (const SheetGap& gap : report_.gaps) {
    if (pieceContains(gap.piece, g)) return gapText(layout_, gap);
  }
  const int d = deedAt(*this, p);
  if (d < 0) return "";
  const PlacedDeed& deed = layout_.deeds[static_cast<size_t>(d)];
  for (const PlacedLot& lot : deed.lots) {
    if (lot.outline.size() >= 4 && ringContains(lot.outline, g))
      return lotName(layout_, LotRef{d, lot.number}) + ": " + areaText(lot.area, layout_.unit);
  }
  return deed.file;
}

// --- dragging ---

std::vector<bool> SheetEditor::followers(int deed) const {
  std::vector<bool> follows(sheet_.entries.size(), false);
  if (deed < 0 || deed >= static_cast<int>(follows.size())) return follows;
  follows[static_cast<size_t>(deed)] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t j = 0; j < sheet_.entries.size(); ++j) {
      if (follows[j]) continue;
      const SheetEntry& e = sheet_.entries[j];
      auto placedBy = [&](const std::string& file) {
        const int k = layout_.find(file);
        return k >= 0 && follows[static_cast<size_t>(k)];
      };
      bool by = e.align && placedBy(e.align->file);
      for (const Tie& t : e.ties) by = by || placedBy(t.file);
      if (by) {
        follows[j] = true;
        grew = true;
      }
    }
  }
  return follows;
}

GroundPoint SheetEditor::pivotOf(int deed) const {
  const PlacedDeed& d = layout_.deeds[static_cast<size_t>(deed)];
  const SheetEntry& e = sheet_.entries[static_cast<size_t>(deed)];
  const DeedShape& shape = *deeds_[static_cast<size_t>(deed)].shape;
  if (!e.ties.empty()) {
    const CornerRef c = e.ties.front().own;
    if (c.lot >= 1 && c.lot <= static_cast<int>(shape.lots.size())) {
      const auto& corners = shape.lots[static_cast<size_t>(c.lot - 1)].corners;
      if (c.corner >= 0 && c.corner < static_cast<int>(corners.size())) return corners[static_cast<size_t>(c.corner)];
    }
  }
  return d.placement.toLocal(d.box.centre());
}

SheetEntry SheetEditor::placedAt(int deed, const Placement& placement, bool keepAlignment) const {
  SheetEntry e = sheet_.entries[static_cast<size_t>(deed)];
  e.at = placement.toSheet(deeds_[static_cast<size_t>(deed)].shape->pointOfBeginning);
  e.ties.clear();
  if (!keepAlignment) {
    e.align.reset();
    e.rotation = placement.rotation;
  }
  return e;
}

std::optional<SheetEditor::Snap> SheetEditor::snapFor(int deed, const Placement& candidate,
                                                      const std::vector<bool>& follows) const {
  const DeedShape& shape = *deeds_[static_cast<size_t>(deed)].shape;
  const double reach = kSnapPixels / viewport_.pixelsPerUnit();
  std::optional<Snap> best;
  double bestDistance = reach;
  for (const DeedLot& lot : shape.lots) {
    for (size_t k = 0; k < lot.corners.size(); ++k) {
      const GroundPoint q = candidate.toSheet(lot.corners[k]);
      for (size_t j = 0; j < layout_.deeds.size(); ++j) {
        const PlacedDeed& other = layout_.deeds[j];
        if (follows[j] || !other.drawn || !other.box.contains(q, reach)) continue;
        for (const PlacedLot& theirs : other.lots) {
          for (size_t c = 0; c < theirs.corners.size(); ++c) {
            // Of corners equally near, the first found (the lowest numbers).
            const double d = distance(q, theirs.corners[c]);
            if (d <= reach && (!best || d < bestDistance - 1e-9 * reach)) {
              bestDistance = d;
              best = Snap{CornerRef{lot.number, static_cast<int>(k)}, static_cast<int>(j),
                          CornerRef{theirs.number, static_cast<int>(c)}, theirs.corners[c]};
            }
          }
        }
      }
    }
  }
  return best;
}

bool SheetEditor::press(ScreenPoint p) {
  drag_ = Drag{};
  drag_.start = drag_.last = p;
  const int d = onHandle(p) ? selected_ : deedAt(*this, p);
  const bool changed = d != selected_;
  if (d >= 0 && deeds_[static_cast<size_t>(d)].shape) {
    drag_.kind = onHandle(p) ? DragKind::Rotate : DragKind::Move;
    drag_.deed = d;
    drag_.entry = sheet_.entries[static_cast<size_t>(d)];
    drag_.placement = layout_.deeds[static_cast<size_t>(d)].placement;
    drag_.follows = followers(d);
    if (drag_.kind == DragKind::Rotate) {
      drag_.pivotLocal = pivotOf(d);
      drag_.pivotSheet = drag_.placement.toSheet(drag_.pivotLocal);
      const ScreenPoint c = viewport_.toScreen(drag_.pivotSheet);
      drag_.startAngle = std::atan2(p.y - c.y, p.x - c.x) * kDegrees;
    }
    selected_ = d;
  } else {
    drag_.kind = DragKind::Pan;
  }
  return changed;
}

void SheetEditor::dragMove(ScreenPoint p) {
  const GroundPoint a = viewport_.toGround(drag_.start), b = viewport_.toGround(p);
  Placement candidate = drag_.placement;
  candidate.at.east += b.east - a.east;
  candidate.at.north += b.north - a.north;
  drag_.snap = snapFor(drag_.deed, candidate, drag_.follows);
  if (drag_.snap) {
    const DeedShape& shape = *deeds_[static_cast<size_t>(drag_.deed)].shape;
    const GroundPoint own = candidate.toSheet(
        shape.lots[static_cast<size_t>(drag_.snap->own.lot - 1)].corners[static_cast<size_t>(drag_.snap->own.corner)]);
    candidate.at.east += drag_.snap->at.east - own.east;
    candidate.at.north += drag_.snap->at.north - own.north;
  }
  sheet_.entries[static_cast<size_t>(drag_.deed)] = placedAt(drag_.deed, candidate, true);
  relayout();
}

void SheetEditor::dragRotate(ScreenPoint p) {
  const ScreenPoint c = viewport_.toScreen(drag_.pivotSheet);
  double turned = std::atan2(p.y - c.y, p.x - c.x) * kDegrees - drag_.startAngle;
  turned = std::remainder(turned, 360.0);
  const double rotation = std::remainder(drag_.placement.rotation + turned, 360.0);
  if (!drag_.entry.ties.empty()) {
    // The tie holds the pivot: only the rotation changes.
    SheetEntry e = drag_.entry;
    e.rotation = rotation;
    e.align.reset();
    sheet_.entries[static_cast<size_t>(drag_.deed)] = e;
  } else {
    sheet_.entries[static_cast<size_t>(drag_.deed)] =
        placedAt(drag_.deed, Placement{rotation, drag_.pivotLocal, drag_.pivotSheet}, false);
  }
  relayout();
}

bool SheetEditor::move(ScreenPoint p) {
  switch (drag_.kind) {
    case DragKind::None:
      return false;
    case DragKind::Pan:
      viewport_.pan(p.x - drag_.last.x, p.y - drag_.last.y);
      drag_.last = p;
      drag_.moved = drag_.moved || distance(p, drag_.start) >= kClickPixels;
      return true;
    case DragKind::Move:
      if (!drag_.moved && distance(p, drag_.start) < kClickPixels) return false;
      drag_.moved = true;
      drag_.last = p;
      dragMove(p);
      return true;
    case DragKind::Rotate:
      drag_.moved = true;
      drag_.last = p;
      dragRotate(p);
      return true;
  }
  return false;
}

bool SheetEditor::release(ScreenPoint p) {
  Drag drag = drag_;
  drag_ = Drag{};
  switch (drag.kind) {
    case DragKind::None:
      return false;
    case DragKind::Pan:
      if (!drag.moved && distance(p, drag.start) < kClickPixels) selected_ = -1;
      return false;
    case DragKind::Move: {
      if (!drag.moved) return false;
      rememberBefore(drag);
      if (drag.snap) {
        SheetEntry e = drag.entry;
        e.at.reset();
        e.ties = {Tie{drag.snap->own, sheet_.entries[static_cast<size_t>(drag.snap->other)].file, drag.snap->theirs}};
        sheet_.entries[static_cast<size_t>(drag.deed)] = e;
        relayout();
      }
      return true;
    }
    case DragKind::Rotate: {
      if (!drag.moved) return false;
      rememberBefore(drag);
      // Kept to the whole second.
      const double rotation =
          std::round(layout_.deeds[static_cast<size_t>(drag.deed)].placement.rotation * 3600.0) / 3600.0;
      if (!drag.entry.ties.empty()) {
        sheet_.entries[static_cast<size_t>(drag.deed)].rotation = rotation;
      } else {
        sheet_.entries[static_cast<size_t>(drag.deed)] =
            placedAt(drag.deed, Placement{rotation, drag.pivotLocal, drag.pivotSheet}, false);
      }
      relayout();
      return true;
    }
  }
  return false;
}

void SheetEditor::rememberBefore(const Drag& drag) {
  // The sheet changed along with the drag; Undo gives back the entry as it
  // was when the drag began.
  Sheet before = sheet_;
  before.entries[static_cast<size_t>(drag.deed)] = drag.entry;
  undo_.push_back(Snapshot{std::move(before), deeds_, drag.deed});
  if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
}

bool SheetEditor::nudge(double east, double north) {
  if (selected_ < 0 || !deeds_[static_cast<size_t>(selected_)].shape) return false;
  remember();
  Placement p = layout_.deeds[static_cast<size_t>(selected_)].placement;
  p.at.east += east;
  p.at.north += north;
  sheet_.entries[static_cast<size_t>(selected_)] = placedAt(selected_, p, true);
  relayout();
  return true;
}

bool SheetEditor::turn(double degrees) {
  if (selected_ < 0 || !deeds_[static_cast<size_t>(selected_)].shape) return false;
  remember();
  const Placement& now = layout_.deeds[static_cast<size_t>(selected_)].placement;
  const double rotation = std::round(std::remainder(now.rotation + degrees, 360.0) * 3600.0) / 3600.0;
  SheetEntry& e = sheet_.entries[static_cast<size_t>(selected_)];
  if (!e.ties.empty()) {
    e.rotation = rotation;
    e.align.reset();
  } else {
    const GroundPoint pivot = pivotOf(selected_);
    e = placedAt(selected_, Placement{rotation, pivot, now.toSheet(pivot)}, false);
  }
  relayout();
  return true;
}

// --- the report's items ---

void SheetEditor::show(const ReportItem& item) {
  Box box;
  if (item.kind == ReportKind::Overlap && item.index >= 0 && item.index < static_cast<int>(report_.overlaps.size())) {
    box = report_.overlaps[static_cast<size_t>(item.index)].piece.box;
  } else if (item.kind == ReportKind::Gap && item.index >= 0 && item.index < static_cast<int>(report_.gaps.size())) {
    box = report_.gaps[static_cast<size_t>(item.index)].piece.box;
  } else if (item.kind == ReportKind::CommonLine && item.index >= 0 &&
             item.index < static_cast<int>(report_.commonLines.size())) {
    const CommonLine& l = report_.commonLines[static_cast<size_t>(item.index)];
    box.add(l.from);
    box.add(l.to);
  } else {
    shown_.reset();
    return;
  }
  shown_ = item;
  // The item in the middle, filling the view but for a little room.
  const double grow = std::max({box.maxEast - box.minEast, box.maxNorth - box.minNorth, 1.0}) * 0.1;
  box.minEast -= grow;
  box.maxEast += grow;
  box.minNorth -= grow;
  box.maxNorth += grow;
  viewport_.fit(box);
}

}  // namespace quorvel::sheet
