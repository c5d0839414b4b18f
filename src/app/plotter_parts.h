// What the command groups of the main window share: the ports, the document
// (the course table; the property description, the unit and the scale are
// shown by the window), the entry rows, the redraw driver, the scale list,
// the menus, the document commands and the undo steps, with the few actions
// every group takes (a redraw, a unit chosen, a step recorded).
//
// Plotter owns the parts and hands them to each group it makes; nothing
// outside the controller reaches them. A group keeps its own state to
// itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/deed_text_dialogs.h"
#include "app/documents.h"
#include "app/main_view.h"
#include "app/menu_model.h"
#include "app/scale_list.h"
#include "app/scan_import.h"
#include "app/sheet_host.h"
#include "app/undo_steps.h"
#include "core/course_table.h"
#include "editor/entry_rows.h"
#include "editor/entry_view.h"
#include "io/settings.h"
#include "io/user_settings_file.h"
#include "output/map_bitmap.h"
#include "output/print_host.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/user_settings.h"
#include "render/drawing_surface.h"
#include "render/picture_writer.h"
#include "render/redraw_driver.h"

namespace quorvel {

inline constexpr const char* kNotAvailableYet = "Not available yet.";

struct PlotterPorts {
  MainView& view;
  EntryView& entries;
  DrawingSurface& minmap;  // the map box
  Dialogs& dialogs;
  Clipboard& clipboard;
  // The Open and Save As dialogs; without them both count as cancelled.
  FileDialogs* files = nullptr;
  // The print dialog, the printer and the print options dialog; the map box
  // for the bitmap copy. Without them those commands are not available.
  PrintHost* printing = nullptr;
  MapBox* mapBox = nullptr;
  // The help viewer and the desktop's applications; without it Help and
  // Manual find nothing to show with.
  Desktop* desktop = nullptr;
  // What the user chose last time ("Show &Labels", the export position);
  // without it the choices last for the run.
  UserSettings* userSettings = nullptr;
  // The legal description dialog; without it "Paste &Legal Description..."
  // and "Import Deed &Text..." are not available.
  DeedTextDialogs* deedText = nullptr;
  // The SVG picture of the export; without it SVG is not available.
  PictureWriter* pictures = nullptr;
  // The recognition of scanned deeds; without its work port "Import
  // &Scanned Deed..." is not available.
  ScanPorts scanning = {};
  // The sheet windows; without them "Ne&w Sheet" and "Open S&heet..." are
  // not available.
  SheetHost* sheets = nullptr;
};

class PlotterParts {
 public:
  PlotterParts(const PlotterPorts& ports, const SettingsFile& settings);
  PlotterParts(const PlotterParts&) = delete;
  PlotterParts& operator=(const PlotterParts&) = delete;

  // The redraw driver's map drawn and shown, its messages with it.
  void redraw();
  // The toolbar's redraw: the current row checked, the whole map again.
  void redrawWhole();
  // The map box changed without a redraw's messages (a map command ran, the
  // box was blanked): shown, and whoever follows the map told.
  void mapShown();
  // Unit button `index` (0 Feet, 1 Meters, 2 Other) with everything a click
  // on it does, recorded as no step of its own.
  void selectUnit(int index);
  // The work of a command that changes the document, as one step of the
  // undo stack (undo_steps.h).
  bool recordStep(const char* name, const std::function<bool()>& change, const std::string& mergeKey = "");
  // Clear All's work: the empty table shown from its top.
  void clearTable();
  // A table put in whole, shown from its first row and drawn.
  void showWholeNewTable();
  // The commands whose port is missing: "Not available yet.".
  void notAvailable();
  void showMenuFlags();
  // The store of the user's choices: the port's, or one for the run.
  UserSettings& userSettings();

  PlotterPorts ports;
  SettingsFile settings;
  CourseTable table;
  RedrawDriver driver;
  EntryRows rows;
  ScaleList scales;
  MenuModel menus;
  std::unique_ptr<Documents> documents;
  UndoSteps steps;
  // Told after every redraw and every blanking of the map box (the closure
  // analysis follows the map), and whenever what Undo would take back may
  // have changed.
  std::function<void()> mapFollower;
  std::function<void()> stepsFollower;

 private:
  UserSettingsFile runSettings_;
};

}  // namespace quorvel
