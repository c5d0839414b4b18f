// The Map menu's "Analy&ze Closure..." and the commands of its dialog: the
// analysis of the last redraw, followed by every redraw while the dialog is
// open; the adjustment chosen; a suspect chosen, shown in its row; its
// corrected call applied as one step of the undo stack, and taken back by the
// dialog's Undo; the report copied.
#pragma once

#include "app/closure_panel.h"
#include "app/closure_view.h"

namespace quorvel {

class PlotterParts;

class ClosureCommands {
 public:
  explicit ClosureCommands(PlotterParts& parts) : parts_(parts) {}

  // The dialog; without one the command only analyses.
  void setView(ClosureView* view) { view_ = view; }
  // What the dialog shows.
  const ClosurePanel& panel() const { return panel_; }

  // "Analy&ze Closure...": the description as it stands, redrawn first as
  // the other commands of the Map menu do, analysed and shown.
  void analyze();
  // The map changed: an open dialog follows it.
  void refresh();
  // The undo steps changed: an open dialog's Undo button follows them.
  void stepsChanged();

  void onMethodChosen(AdjustMethod method);
  // Choosing suspect `index` of the panel selects its row in the entry rows
  // (scrolled into view, the input focus on the call's field).
  void onSuspectChosen(int index);
  // "Apply": the suspect's corrected call is written into its row, the map
  // redrawn, as one step of the undo stack ("Apply Correction"). The
  // dialog's "Undo" takes it back while it is the step Edit > Undo would
  // take, that is until anything else changes.
  void apply(int index);
  bool undoAvailable() const;
  void undo();
  // "Copy": the report on the clipboard as text.
  void copy();

 private:
  void update();
  void showTableRow(int row, int column);

  PlotterParts& parts_;
  ClosureView* view_ = nullptr;
  ClosurePanel panel_;
};

}  // namespace quorvel
