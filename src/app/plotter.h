// Plotter: the main window's controller. It owns the document (course table
// and property description), the entry rows, the redraw driver, the scale list,
// the unit and the menu model, and runs every toolbar and menu command of the
// window. The Qt window forwards its events here and shows what it is told
// through MainView and EntryView.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/closure_panel.h"
#include "app/closure_view.h"
#include "app/command_table.h"
#include "app/deed_text_dialogs.h"
#include "app/documents.h"
#include "app/edit_history.h"
#include "app/main_view.h"
#include "app/menu_model.h"
#include "app/scale_list.h"
#include "app/scan_import.h"
#include "app/sheet_host.h"
#include "core/course_table.h"
#include "editor/edit_menu.h"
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
// The export's texts.
inline constexpr const char* kExportPositionTitle = "Position on the earth";
inline constexpr const char* kExportPositionPrompt =
    "Where does the point of beginning lie?\r\n"
    "Its longitude and latitude in degrees (WGS 84), for example  -78.6382, 35.7796\r\n"
    "or the EPSG code of a projected system with its northing and easting, for example  EPSG:2264 735000, 2105000\r\n"
    "Add  rotate DEG  to turn the deed's basis of bearings onto true north,  elevation HEIGHT  for the ground's "
    "height above the ellipsoid,  survey-feet  when its feet are US survey feet; after a system,  ground  lays "
    "the distances down as grid distances and  grid-bearings  takes the bearings as grid bearings.";
inline constexpr const char* kExportFailed = "The export could not be made: ";
inline constexpr const char* kExportTitle = "Export";
inline constexpr const char* kClearLineQuestion = "Are you sure you want to clear the entries of the current line?";
inline constexpr const char* kClearAllQuestion = "Are you sure you want to clear all entries?";
inline constexpr const char* kScaleLabelHint = "Specify the scale of the mape.";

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

class Plotter {
 public:
  Plotter(const PlotterPorts& ports, const SettingsFile& settings, MeasurementSystem measurement);

  // Where the document commands read and write and the help files are; set
  // after startup it starts a new, unchanged document.
  void setDocumentPlaces(const DocumentPlaces& places);

  // Start-up after the window is built: the scale list, the starting unit and
  // "Standard" selected without drawing; the table starts empty.
  void startup();

  // --- commands ---
  void toolbar(int index);  // Toolbar 0..6
  // A menu entry's command (MenuItem::command), with its array index, run
  // through the command table; "" runs nothing.
  void menuCommand(const std::string& command, int index = -1);

  // What each command runs, and what opening a menu runs (command_table.cpp).
  static const std::vector<CommandRow>& commandTable();
  static const std::vector<MenuOpening>& menuOpenings();

  // --- events ---
  // A menu of the menu bar is about to show (Menu::name).
  void onMenuOpening(const std::string& menuName);
  // A shortcut of an entry of that menu is about to be resolved: the
  // openings that let a shortcut follow the state of the moment run first;
  // the File menu's does not (its shortcuts keep the state its last opening
  // set).
  void onShortcutMenuOpening(const std::string& menuName);
  void onFileMenuOpening();
  void onEditMenuOpening();
  void onUnitSelected(int index);                   // a unit button clicked
  void onScaleSelected(int position);               // a scale list entry picked
  void onScaleTextEdited(const std::string& text);  // text typed into the scale box
  void onWindowMouseMove();                         // over the window background
  void onScaleLabelMouseMove();                     // over the "Scale" label
  // The window's close request: true when the window may close.
  bool onCloseRequest();
  // A file named on the command line (ask = false) or dropped on the window
  // (ask = true: the save question first).
  bool openFile(const std::string& path, bool ask);
  // A description of a sheet opened here: a map data file as openFile
  // opens it (the save question first), the text of a deed in the legal
  // description dialog.
  bool openDescription(const std::string& path);
  // A few times a second and after every command: the title follows the
  // document and the recovery copy is written when due.
  void onIdle(int64_t nowMs);
  // The map box took a new size (the window was resized or moved to a screen
  // of another pixel ratio) and its picture is blank: a map already shown is
  // drawn again to fit the new box.
  void onMapResized();
  // The tooltip over the map box at (x, y), logical pixels from its top-left
  // corner: the call of a course whose label found no room; "" for none.
  std::string mapToolTip(double x, double y) const;
  // The map box's view (plotter_map_view.cpp), points in logical pixels from
  // its top-left corner: the wheel turned by `notches` (positive away from
  // the user) zooms about the pointer, a drag moves the map by (dx, dy), a
  // double-click fits the whole map again. Nothing before the first map.
  void onMapWheel(double x, double y, double notches);
  void onMapDrag(double dx, double dy);
  void onMapDoubleClick();

  // --- the closure analysis dialog (plotter_analysis.cpp) ---
  // The dialog that "Analy&ze Closure..." opens; without one the command
  // only analyses.
  void setClosureView(ClosureView* view);
  // What the dialog shows: the analysis of the last redraw, followed by
  // every redraw while the dialog is open.
  const ClosurePanel& closurePanel() const { return closure_; }
  void onClosureMethodChosen(AdjustMethod method);
  // Choosing suspect `index` of the panel selects its row in the entry rows
  // (scrolled into view, the input focus on the call's field).
  void onClosureSuspectChosen(int index);
  // "Apply": the suspect's corrected call is written into its row, the map
  // redrawn, as one step of the undo stack ("Apply Correction"). The
  // dialog's "Undo" takes it back while it is the step Edit > Undo would
  // take, that is until anything else changes.
  void closureApply(int index);
  bool closureUndoAvailable() const;
  void closureUndo();
  // "Copy": the report on the clipboard as text.
  void closureCopy();

  // --- state ---
  CourseTable& table() { return table_; }
  EntryRows& entryRows() { return *entryRows_; }
  RedrawDriver& driver() { return driver_; }
  ScaleList& scales() { return scales_; }
  MenuModel& menus() { return menus_; }
  EditMenu& editMenu() { return editMenu_; }
  Unit unit() const { return driver_.unit(); }
  // True while the table or the property description differ from what was
  // last saved (or from the empty start).
  bool documentModified() const;
  Documents& documents() { return *documents_; }

  // --- the undo stack (plotter_undo.cpp, edit_history.h) ---
  // Every change of the document is one step of the undo stack, named after
  // what made it: a command that changes the table, the description, the
  // unit or the scale runs its work through recordStep, and whatever changed
  // between the start and the end is one step ("Undo Clear Line"):
  //   recordStep(step::kClearLine, [&] { ...; return true; });
  // A change made outside any command - a field written back when it is
  // left, a tag, a chord corrected by the row check, a row inserted or
  // removed, the property description left after typing - is a step of its
  // own, recorded when it happens. Steps inside a step are part of it.
  // `change` returns whether it did its work (false: cancelled), which
  // recordStep returns; a step that changed nothing is not recorded.
  bool recordStep(const char* name, const std::function<bool()>& change, const std::string& mergeKey = "");
  // The document as the steps see it: the table with the focused box's typing
  // in its cell when the box would keep it on leaving.
  DocumentState documentState() const;
  const EditHistory& history() const { return history_; }
  // The property description box lost the focus: what was typed is a step.
  void onHeaderboxLeft();
  // A new document (opened, a sample, restored): no step to take back.
  void startNewHistory();

 private:
  // The commands of the table.
  void toolbarRedraw();
  void mnuRedraw();
  void clearLine();
  void clearAll();
  void calculateArea();
  void mnuAcres();
  void mnuHectares();
  void mnuGap();
  void mnuPeri();
  void addScale();
  void EditUndo();
  void EditRedo();
  void Editcut();
  void Editcopy();
  void Editpaste();
  void Exitmenu();
  void fileopen();
  void mnuOpenSample();
  void Filenew();
  void mnuSave();
  void Filesave();
  void mnuBackup();
  void mnuHelpContents();
  void mnuManual();
  void mnuAbout();
  void mnuMagnify();
  // The labelled map (plotter_map_view.cpp): "Show &Labels" switches it and
  // remembers the choice.
  void mnuLabels();
  // "&Export..." (plotter_export.cpp): the map as DXF, SVG, GeoJSON or KML,
  // the format chosen by the file dialog's filter; GeoJSON and KML ask for
  // the position of the point of beginning.
  void mnuExport();
  // "Ne&w Sheet" and "Open S&heet...": a window of adjoining descriptions.
  void mnuNewSheet();
  void mnuOpenSheet();
  void demoSample(int k);
  // The legal description dialog (plotter_deed.cpp): opened on the
  // clipboard's text, or on a text file chosen first.
  void mnuPasteLegal();
  void mnuImportDeedText();
  // "Import &Scanned Deed..." (plotter_scan.cpp): a page image or PDF chosen,
  // recognised off the window's thread, and the dialog opened on the
  // recognised text beside the pages.
  void mnuImportScan();
  // The Conversions menu (plotter_calc.cpp): the single conversions
  // (UnitConversion), the shortcut conversions on the focused entry field
  // (ShortcutConversion), the calculators (Calculator) and the whole-table
  // conversions (the "Global Conversion" index, or kGlobalFeetToMeters).
  void unitConversion(int kind);
  void shortcutConversion(int kind);
  void calculator(int kind);
  void mnuGlobal(int index);
  // The output commands (plotter_output.cpp): the print options dialog, the
  // map and data printouts, the calls and the map bitmap on the clipboard.
  void mnuPrintOptions();
  void Fileprint();
  void Fileprintdata();
  void Fileprinttext();
  void filemakebmp();
  // Edit > "Copy as Legal &Description" (plotter_output.cpp): the table as it
  // stands, redrawn, written as a legal description onto the clipboard.
  void mnuCopyLegal();
  // The Map menu's "Analy&ze Closure..." (plotter_analysis.cpp).
  void mnuAnalyze();
  // The commands still to come: "Not available yet.".
  void notAvailable();

  void selectUnit(int index);
  // Clear All's work: the empty table shown from its top.
  void clearTable();
  // Exit and close share the question; `closing` refuses the close on Cancel.
  bool endProgram(bool closing);
  void redraw();
  // A table put in whole, shown from its first row and drawn.
  void showWholeNewTable();
  void runMapCommand(Notices (RedrawDriver::*command)());
  // Cut and Copy put text on the clipboard: Paste is on from then.
  void showPasteEnabled();
  bool pasteCallIntoRow();
  // The closure dialog's panel, analysed anew; shown anew when it is open.
  void updateClosurePanel();
  void refreshClosure();
  void showTableRow(int row, int column);
  // The Edit menu's Undo and Redo: enabled, and named after the step they
  // would take.
  void showUndoEnabled();
  // The store of the user's choices: the port's, or one for the run.
  UserSettings& userSettings() { return ports_.userSettings ? *ports_.userSettings : runSettings_; }
  // Start-up: the labelled map as the user left it.
  void restoreMapSettings();
  void showDeedText(DeedTextForm& form);
  // The Open dialog for a text file and the file's text (UTF-8).
  std::optional<std::string> openDeedTextFile();
  // A text file's text (UTF-8); nothing, with the message shown, when it
  // cannot be read.
  std::optional<std::string> readDeedTextFile(const std::string& path);
  bool insertDeedText(const DeedTextForm& form);
  // Any change since the last step, recorded as a step of its own.
  void recordPendingChange();
  void onTableEdit(TableEdit edit);
  // Takes a step back (Undo) or does it again; false when there is none.
  bool undoStep();
  bool redoStep();
  void applyStep(const EditStep& step, bool undo);

  PlotterPorts ports_;
  SettingsFile settings_;
  MeasurementSystem measurement_;
  CourseTable table_;
  RedrawDriver driver_;
  std::unique_ptr<EntryRows> entryRows_;
  ScaleList scales_;
  MenuModel menus_;
  EditMenu editMenu_;
  std::unique_ptr<Documents> documents_;
  EditHistory history_;
  DocumentState recorded_;  // the document as the last step left it
  int stepDepth_ = 0;       // inside recordStep
  bool applyingStep_ = false;
  std::string lastDeedTextFile_;
  std::string lastScanFile_;
  bool ending_ = false;
  bool started_ = false;

  ClosureView* closureView_ = nullptr;
  ClosurePanel closure_;
  UserSettingsFile runSettings_;
};

}  // namespace quorvel
