// The undo stack of the document: every change of the course table, the
// property description, the unit and the scale is one step, which Edit >
// Undo takes back and Edit > Redo does again, in order, as far back as the
// document goes since it was opened or started.
//
// A step is what changed between two states of the document: the rows that
// differ (each with its text before and after), RowExtent, and the
// description, unit and scale when they differ. Taking a step back puts the
// "before" side of each of them back and leaves everything else as it is.
//
// The stack works like a text editor's: recording a step after some were
// taken back throws those away (they can no longer be redone); a step that
// changes nothing is not recorded; a step may be merged into the one before
// when both carry the same merge key and nothing came between them (typing
// into the scale box is one step however many keys it took), and a merged
// step that ends where it began goes away. The stack holds kEditHistoryLimit
// steps; the oldest go first.
//
// What a step is - which command records one and under which name - is the
// controller's business (plotter.h, "the undo stack"). Plain C++: the window
// only shows the names in its Edit menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/course_table.h"
#include "core/units.h"

namespace quorvel {

inline constexpr std::size_t kEditHistoryLimit = 1000;

// The names of the steps, as Edit > Undo and Redo show them ("&Undo Clear
// Line").
namespace step {
inline constexpr char kTyping[] = "Typing";
inline constexpr char kTag[] = "Tag";
inline constexpr char kPropertyDescription[] = "Property Description";
inline constexpr char kClearLine[] = "Clear Line";
inline constexpr char kClearAll[] = "Clear All";
inline constexpr char kInsertRow[] = "Insert a Row";
inline constexpr char kRemoveRow[] = "Remove a Row";
inline constexpr char kPaste[] = "Paste";
inline constexpr char kShortcutConversion[] = "Shortcut Conversion";
inline constexpr char kGlobalConversion[] = "Global Conversion";
inline constexpr char kInsertDeedText[] = "Insert Legal Description";
inline constexpr char kApplyCorrection[] = "Apply Correction";
inline constexpr char kScale[] = "Scale Change";
inline constexpr char kUnit[] = "Unit Change";
}  // namespace step

// What a step can change, as the user sees it.
struct DocumentState {
  CourseTable table;   // RowExtent included
  std::string header;  // the property description (Windows-1252)
  Unit unit = Unit::Feet;
  std::string scaleText;
  int scaleSelected = -1;  // the scale list position picked, -1 for typed text

  // The same cells, description, unit and scale text (RowExtent and the list
  // position do not count: neither is a change a user would take back).
  bool sameContent(const DocumentState& other) const;
};

// The name a change from `before` to `after` goes by when no command named
// it: "Property Description", "Scale Change" or "Unit Change" when only that
// changed, "Tag" when only tags did, else "Typing".
std::string changeName(const DocumentState& before, const DocumentState& after);

struct EditStep {
  struct Row {
    int index = 0;
    CourseRow before, after;
  };
  std::string name;
  std::string mergeKey;  // "" never merges
  std::vector<Row> rows;
  int16_t extentBefore = 0, extentAfter = 0;
  std::optional<std::pair<std::string, std::string>> header;
  std::optional<std::pair<Unit, Unit>> unit;
  // Text and list position before and after.
  struct Scale {
    std::string textBefore, textAfter;
    int selectedBefore = -1, selectedAfter = -1;
  };
  std::optional<Scale> scale;

  // The state `from` with this step's side `before` (undo) or after (redo)
  // put in.
  void applyTo(DocumentState& state, bool before) const;
  // The first row the step changed, -1 for none.
  int firstRow() const { return rows.empty() ? -1 : rows.front().index; }
};

// The step from `before` to `after`; nothing when they have the same content.
std::optional<EditStep> stepBetween(const std::string& name, const DocumentState& before, const DocumentState& after);

class EditHistory {
 public:
  // Records the change from `before` to `after` under `name`; the steps that
  // were taken back are dropped. False when nothing changed (nothing is
  // recorded, nothing dropped). With a `mergeKey` equal to the last step's,
  // and that step not taken back, the two become one.
  bool record(const std::string& name, const DocumentState& before, const DocumentState& after,
              const std::string& mergeKey = "");

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  // The name of the step Undo (Redo) would take: "" when there is none.
  std::string undoName() const { return canUndo() ? steps_[done_ - 1].name : std::string(); }
  std::string redoName() const { return canRedo() ? steps_[done_].name : std::string(); }

  // The step to take back, now counted as undone; null when there is none.
  const EditStep* undo();
  // The step to do again, now counted as done; null when there is none.
  const EditStep* redo();

  // A new document: no step to take back or redo.
  void clear();
  std::size_t size() const { return steps_.size(); }

 private:
  std::deque<EditStep> steps_;
  std::size_t done_ = 0;  // steps_[0 .. done_) are done, the rest undone
};

}  // namespace quorvel
