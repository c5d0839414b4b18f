#include "app/edit_history.h"

namespace quorvel {

namespace {

bool sameCells(const CourseTable& a, const CourseTable& b) {
  for (int r = 0; r < kTableRows; ++r) {
    if (!(a.row(r) == b.row(r))) return false;
  }
  return true;
}

bool onlyTagsDiffer(const CourseTable& a, const CourseTable& b) {
  for (int r = 0; r < kTableRows; ++r) {
    for (int k = NS; k < Tag; ++k) {
      if (a.cell(r, k) != b.cell(r, k)) return false;
    }
  }
  return true;
}

}  // namespace

bool DocumentState::sameContent(const DocumentState& other) const {
  return header == other.header && unit == other.unit && scaleText == other.scaleText && sameCells(table, other.table);
}

std::string changeName(const DocumentState& before, const DocumentState& after) {
  const bool cells = !sameCells(before.table, after.table);
  const bool header = before.header != after.header;
  const bool unit = before.unit != after.unit;
  const bool scale = before.scaleText != after.scaleText;
  if (!cells && header && !unit && !scale) return step::kPropertyDescription;
  if (!cells && !header && unit && !scale) return step::kUnit;
  if (!cells && !header && !unit && scale) return step::kScale;
  if (cells && !header && !unit && !scale && onlyTagsDiffer(before.table, after.table)) return step::kTag;
  return step::kTyping;
}

void EditStep::applyTo(DocumentState& state, bool before) const {
  for (const Row& r : rows) state.table.setRow(r.index, before ? r.before : r.after);
  state.table.setRowExtent(before ? extentBefore : extentAfter);
  if (header) state.header = before ? header->first : header->second;
  if (unit) state.unit = before ? unit->first : unit->second;
  if (scale) {
    state.scaleText = before ? scale->textBefore : scale->textAfter;
    state.scaleSelected = before ? scale->selectedBefore : scale->selectedAfter;
  }
}

std::optional<EditStep> stepBetween(const std::string& name, const DocumentState& before, const DocumentState& after) {
  if (before.sameContent(after)) return std::nullopt;
  EditStep s;
  s.name = name;
  for (int r = 0; r < kTableRows; ++r) {
    if (!(before.table.row(r) == after.table.row(r))) s.rows.push_back({r, before.table.row(r), after.table.row(r)});
  }
  s.extentBefore = before.table.rowExtent();
  s.extentAfter = after.table.rowExtent();
  if (before.header != after.header) s.header = std::make_pair(before.header, after.header);
  if (before.unit != after.unit) s.unit = std::make_pair(before.unit, after.unit);
  if (before.scaleText != after.scaleText) {
    s.scale = EditStep::Scale{before.scaleText, after.scaleText, before.scaleSelected, after.scaleSelected};
  }
  return s;
}

bool EditHistory::record(const std::string& name, const DocumentState& before, const DocumentState& after,
                         const std::string& mergeKey) {
  if (!mergeKey.empty() && done_ > 0 && done_ == steps_.size() && steps_.back().mergeKey == mergeKey) {
    // One step from where the last one began: its "before" side, this one's
    // "after" side.
    DocumentState start = before;
    steps_.back().applyTo(start, true);
    std::optional<EditStep> merged = stepBetween(name, start, after);
    steps_.pop_back();
    --done_;
    if (!merged) return true;  // back where it began: no step at all
    merged->mergeKey = mergeKey;
    steps_.push_back(std::move(*merged));
    ++done_;
    return true;
  }
  std::optional<EditStep> s = stepBetween(name, before, after);
  if (!s) return false;
  s->mergeKey = mergeKey;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back(std::move(*s));
  ++done_;
  if (steps_.size() > kEditHistoryLimit) {
    steps_.pop_front();
    --done_;
  }
  return true;
}

const EditStep* EditHistory::undo() {
  if (!canUndo()) return nullptr;
  return &steps_[--done_];
}

const EditStep* EditHistory::redo() {
  if (!canRedo()) return nullptr;
  return &steps_[done_++];
}

void EditHistory::clear() {
  steps_.clear();
  done_ = 0;
}

}  // namespace quorvel
