// The undo steps of the main window's document: what makes a step, when one
// is recorded, and what taking one back or doing it again puts on the
// screen. The stack itself is edit_history.h.
//
// Every change of the document is one step of the undo stack, named after
// what made it: a command that changes the table, the description, the unit
// or the scale runs its work through record(), and whatever changed between
// the start and the end is one step ("Undo Clear Line"):
//   parts_.recordStep(step::kClearLine, [&] { ...; return true; });
// A change made outside any command - a field written back when it is left,
// a tag, a chord corrected by the row check, a row inserted or removed, the
// property description left after typing - is a step of its own, recorded
// when it happens. Steps inside a step are part of it.
#pragma once

#include <functional>
#include <string>

#include "app/edit_history.h"
#include "editor/entry_rows.h"

namespace quorvel {

class PlotterParts;

class UndoSteps {
 public:
  explicit UndoSteps(PlotterParts& parts) : parts_(parts) {}

  // `change` returns whether it did its work (false: cancelled), which
  // record returns; a step that changed nothing is not recorded.
  bool record(const char* name, const std::function<bool()>& change, const std::string& mergeKey = "");
  // Any change since the last step, recorded as a step of its own.
  void recordPending();
  // The editor changed the table by itself.
  void onTableEdit(TableEdit edit);
  // A new document (opened, a sample, restored): no step to take back. The
  // first call starts the recording of changes made outside commands.
  void startNew();

  // Edit > Undo and Redo: the focused box's own typing first, else a step.
  void undo();
  void redo();
  // Undo and Redo enabled, and named after the step they would take.
  void showEnabled();
  // The closure dialog's Undo: while the correction it applied is the step
  // Edit > Undo would take, and nothing changed since.
  bool correctionUndoAvailable() const;
  void undoCorrection();

  // The document as the steps see it: the table with the focused box's
  // typing in its cell when the box would keep it on leaving.
  DocumentState documentState() const;
  const EditHistory& history() const { return history_; }

 private:
  // Takes a step back (Undo) or does it again; false when there is none.
  bool undoStep();
  bool redoStep();
  void apply(const EditStep& step, bool undo);
  // The change from the last recorded state to `now` (to the document as it
  // is), under `name`.
  void recordState(DocumentState now, const std::string& name, const std::string& mergeKey = "");
  void recordNow(const std::string& name, const std::string& mergeKey = "");

  PlotterParts& parts_;
  EditHistory history_;
  DocumentState recorded_;  // the document as the last step left it
  int depth_ = 0;           // inside record
  bool applying_ = false;
  bool started_ = false;
};

}  // namespace quorvel
