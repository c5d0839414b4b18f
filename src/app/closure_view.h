// The closure analysis dialog as the controller sees it: a window beside the
// main window that shows the controller's ClosurePanel (app/closure_panel.h)
// and hands its choices back (Plotter's closure commands).
// Interface only: the window and the tests implement it.
#pragma once

namespace quorvel {

class ClosureView {
 public:
  virtual ~ClosureView() = default;

  // Opens the dialog, or brings it to the front when it is open, showing
  // the panel as it is now.
  virtual void showClosure() = 0;
  // Whether the dialog is open (the analysis follows every redraw only then).
  virtual bool closureShown() const = 0;
  // The panel changed: an open dialog shows it anew.
  virtual void closureChanged() = 0;
};

}  // namespace quorvel
