// A sheet window as its controller (app/sheet_controller.h) sees it: it
// shows what the controller holds when told that it changed. Texts are
// UTF-8 (file names as the system has them).
// Interface only: the sheet window and the tests implement it.
#pragma once

#include <string>

namespace quorvel {

class SheetView {
 public:
  virtual ~SheetView() = default;
  // The title bar: "block.qsheet* — Quorvel Sheet".
  virtual void setSheetTitle(const std::string& title) = 0;
  // The list of descriptions, the report panel and the canvas, anew.
  virtual void sheetChanged() = 0;
  // The canvas alone (the view moved, a step of a drag).
  virtual void canvasChanged() = 0;
  // The window goes (its sheet was closed).
  virtual void closeSheet() = 0;
};

}  // namespace quorvel
