// The sheet windows as the main window's controller sees them: File > "New
// Sheet" and "Open Sheet..." ask for one, and the host opens it beside the
// main window (app/sheet_controller.h runs each).
// Interface only: the main window and the tests implement it.
#pragma once

namespace quorvel {

class SheetHost {
 public:
  virtual ~SheetHost() = default;
  // A window with a new, empty sheet.
  virtual void newSheet() = 0;
  // The Open dialog for a sheet file; a window with it when one was chosen
  // and could be opened.
  virtual void openSheet() = 0;
};

}  // namespace quorvel
