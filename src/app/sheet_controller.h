// The controller of a sheet window: its sheet of adjoining descriptions as a
// document (new, open, save, save as, the save question), the descriptions
// added, removed and opened in the plotter, the export, and the canvas and
// the report panel, whose rules are the sheet's own (sheet/sheet_editor.h).
// Messages go through the dialogs port; the window shows what it is told
// through SheetView.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/sheet_panes.h"
#include "app/sheet_view.h"
#include "core/rgb.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "sheet/sheet_editor.h"

namespace quorvel {

inline constexpr const char* kSheetWindowTitle = "Quorvel Sheet";
inline constexpr const char* kSheetFilter = "Sheets(*.qsheet)|*.qsheet";
inline constexpr const char* kDescriptionFilter = "Descriptions(*.map *.txt)|*.map *.txt|All files(*.*)|*.*";
inline constexpr const char* kSheetExportFilter = "DXF drawing (*.dxf)|*.dxf|GeoJSON (*.geojson)|*.geojson";
inline constexpr const char* kSheetSaveQuestion = "Do you wish to save the sheet?";
inline constexpr const char* kSheetPositionPrompt =
    "Where does the point of beginning of the first description lie?\r\n"
    "Its longitude and latitude in degrees (WGS 84), for example  -78.6382, 35.7796\r\n"
    "or the EPSG code of a projected system with its northing and easting, for example  EPSG:2264 735000, 2105000\r\n"
    "Add  rotate DEG  to turn the sheet's basis of bearings onto true north,  elevation HEIGHT  for the ground's "
    "height above the ellipsoid,  survey-feet  when its feet are US survey feet; after a system,  ground  lays "
    "the distances down as grid distances and  grid-bearings  takes the bearings as grid bearings.";
inline constexpr const char* kRemoveQuestion = "Remove the description from the sheet?";

struct SheetPorts {
  SheetView& view;
  Dialogs& dialogs;
  // The Open and Save As dialogs; without them both count as cancelled.
  FileDialogs* files = nullptr;
  // Opens a description (its path) in the plotter.
  std::function<bool(const std::string&)> openInPlotter;
  // Where the dialogs start for a sheet that has no file yet.
  std::string documentsDir;
};

class SheetController {
 public:
  explicit SheetController(const SheetPorts& ports);

  // --- the document ---
  // An empty sheet, with no file.
  void newSheet();
  // The Open dialog, then openSheet; false when nothing was opened.
  bool open();
  // Reads the sheet at `path` and its descriptions. A sheet that cannot be
  // read (a newer version, no sheet at all) leaves the window as it was and
  // says why; what of a sheet could not be read is listed in one message.
  bool openSheet(const std::string& path);
  // Save: to the sheet's file, or through Save As when it has none.
  bool save();
  bool saveAs();
  // The save question when the sheet changed; true when it may close.
  bool closeRequest();
  // Closes the window after the save question.
  void close();
  bool modified() const;
  const std::string& fileName() const { return fileName_; }
  std::string title() const;

  // --- the descriptions ---
  // The Open dialog for a description, then addDescriptionFile.
  void addDescription();
  bool addDescriptionFile(const std::string& path);
  // The selected description, after a question.
  void removeDescription();
  void openInPlotter();
  // Takes back the last change of the sheet (sheet/sheet_editor.h).
  void undo();
  bool canUndo() const { return editor_.canUndo(); }
  // The whole sheet as DXF or GeoJSON, the format chosen by the dialog's
  // filter; GeoJSON asks where the first description lies on the earth.
  void exportSheet();

  // The canvas and the lists beside it.
  SheetPanes& panes() { return panes_; }
  const SheetPanes& panes() const { return panes_; }

  const sheet::SheetEditor& editor() const { return editor_; }

 private:
  void loaded(sheet::Sheet sheet, const std::string& folder, const std::string& file);
  bool writeTo(const std::string& path);
  std::string dialogDirectory() const;
  // The title, the lists and the canvas anew.
  void showAll();
  void showTitle();

  SheetPorts ports_;
  sheet::SheetEditor editor_;
  SheetPanes panes_;
  std::string fileName_;
  sheet::Sheet savedSheet_;
  std::string shownTitle_;
  std::string lastExport_;
  std::string lastPosition_;
};

}  // namespace quorvel
