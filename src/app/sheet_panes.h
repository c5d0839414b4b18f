// The canvas of a sheet window and the lists beside it - the descriptions
// and the report's overlaps, gaps and common lines - as the sheet's
// controller (sheet_controller.h) runs them: each event goes to the sheet's
// rules (sheet/sheet_editor.h), and the window is told what to show anew.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/sheet_view.h"
#include "core/rgb.h"
#include "sheet/sheet_editor.h"

namespace quorvel {

// A row of the list of descriptions.
struct DescriptionRow {
  std::string name;  // as the sheet names the file
  Rgb colour;
  bool drawn = false;
  std::string problems;  // one line each; "" for none
};

class SheetPanes {
 public:
  // `showAll` shows the title, the lists and the canvas anew after a change
  // of the sheet; `openInPlotter` opens the selected description in the
  // plotter.
  SheetPanes(SheetView& view, sheet::SheetEditor& editor, std::function<void()> showAll,
             std::function<void()> openInPlotter)
      : view_(view), editor_(editor), showAll_(std::move(showAll)), openInPlotter_(std::move(openInPlotter)) {}

  // --- the canvas (logical pixels from its top-left corner) ---
  void resize(double width, double height);
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  void wheel(double x, double y, double notches);
  void doubleClick(double x, double y);
  std::string toolTip(double x, double y) const;
  void fitAll();
  // The keyboard: the selected description moved (ground units) or turned
  // (degrees, clockwise).
  void nudge(double east, double north);
  void turn(double degrees);
  sheet::SheetScene scene() const { return editor_.scene(); }

  // --- the lists ---
  std::vector<DescriptionRow> descriptions() const;
  int selected() const { return editor_.selected(); }
  void chooseDescription(int index);
  std::vector<std::string> overlaps() const;
  std::vector<std::string> gaps() const;
  std::vector<std::string> commonLines() const;
  // Why the report has no overlaps and gaps ("" when it has them).
  std::string reportFailure() const { return editor_.report().failure; }
  const std::optional<sheet::ReportItem>& shown() const { return editor_.shown(); }
  void chooseReportItem(sheet::ReportKind kind, int index);

 private:
  SheetView& view_;
  sheet::SheetEditor& editor_;
  std::function<void()> showAll_;
  std::function<void()> openInPlotter_;
  bool sized_ = false;
};

}  // namespace quorvel
