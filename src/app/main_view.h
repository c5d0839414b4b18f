// The main window as its controller sees it: everything outside the entry
// rows (those are EntryView) that the controller sets or reads on the screen.
// Texts are single-byte Windows-1252.
// Interface only: the window and the tests implement it.
#pragma once

#include <string>
#include <vector>

#include "app/menu_model.h"
#include "core/course_table.h"
#include "core/traverse.h"
#include "render/map_labels.h"

namespace quorvel {

inline constexpr const char* kWindowTitle = "Quorvel Deed Plotter";

class MainView : public MapLabels {
 public:
  // The window's title bar.
  virtual void setTitle(const std::string& title) = 0;

  // The property description box (Headerbox).
  virtual std::string headerText() const = 0;
  virtual void setHeaderText(const std::string& text) = 0;

  // The AutoScale label (Autoscalebox) as it reads now.
  virtual std::string autoscaleboxText() const = 0;

  // The hint line (Commentbox) outside the entry rows.
  virtual void setCommentbox(const std::string& text) = 0;

  // The scale box mirrors the scale list: its entries, the selected position
  // (-1: none) and its text. Showing them must not raise a selection.
  virtual void showScaleBox(const std::vector<std::string>& entries, int selected, const std::string& text) = 0;

  // Checks unit button `index` (0 Feet, 1 Meters, 2 Other) without raising
  // the unit selection again.
  virtual void showUnit(int index) = 0;

  // Mirrors the enabled and visible flags of every menu entry.
  virtual void showMenuFlags(const MenuModel& menus) = 0;

  // The map box's picture changed: repaint it from its surface.
  virtual void mapChanged() = 0;

  // Shows the zoom window (Map menu "&Magnify"), making it once: it draws
  // `list`, the course list of every redraw of `table` from then on.
  virtual void showZoomWindow(const CourseList& list, const CourseTable& table) = 0;

  // Ends the program at once (no further questions).
  virtual void quit() = 0;
};

}  // namespace quorvel
