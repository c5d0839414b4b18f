// The main window's menus and toolbar as data: captions (with "&" before the
// access key), entry names, shortcut keys, separators and the enabled and
// visible flags. The window builds its menu bar from this tree, mirrors the
// flags after every change and dispatches a chosen entry by its command.
//
// Shortcut keys are portable text: "Ctrl+F", "Shift+Del", "F8", "Ctrl+F5".
#pragma once

#include <string>
#include <vector>

#include "editor/entry_view.h"

namespace quorvel {

struct MenuItem {
  enum class Kind { Command, Separator, Submenu };

  Kind kind = Kind::Command;
  // The entry's name; separators have none, except the one that is hidden
  // with "Set&up...".
  std::string name;
  // The element of a command array ("Global Conversion" 0 to 5), -1 otherwise.
  int index = -1;
  std::string caption;
  std::string shortcut;  // "" when the entry has none
  // What choosing the entry runs. Entries sharing one operation share the
  // command ("&New" and "Delete &ALL Entries" run "clearAll"); most entries
  // run their own name. "" for an entry without a command, and for the tag
  // menu's entries (see tagMenuChoice).
  std::string command;
  bool visible = true;
  bool enabled = true;
  // A check entry ("Show &Labels") shows a tick while `checked`.
  bool checkable = false;
  bool checked = false;
  std::vector<MenuItem> children;  // the entries of a submenu

  bool isSeparator() const { return kind == Kind::Separator; }
};

struct Menu {
  std::string name;
  std::string caption;
  bool inMenuBar = true;  // false for the tag pop-up menu
  std::vector<MenuItem> items;
};

// The name of every menu, declared once: the model, the controller and the
// window use these constants, never a retyped string. The menus' and the
// entries' constants are spelled as the names they hold, the keys of the
// command table, outside the naming scheme.
// NOLINTBEGIN(readability-identifier-naming)
namespace menu {
inline constexpr char mnuFile[] = "mnuFile";
inline constexpr char Editmenu[] = "Editmenu";
inline constexpr char mnuConversions[] = "mnuConversions";
inline constexpr char mnuGlobalConversion[] = "mnuGlobalConversion";  // the submenu of Conversions
inline constexpr char mnuView[] = "mnuView";                          // "&Map"
inline constexpr char mnuHelp[] = "mnuHelp";
inline constexpr char mnuPopUp[] = "mnuPopUp";  // the tag pop-up menu
}  // namespace menu

// The name of every menu entry, declared once. An entry's command is its own
// name unless it shares one of the commands below; the command table
// (command_table.cpp) says what each command runs.
namespace entry {
// File
inline constexpr char Filenew[] = "Filenew";
inline constexpr char fileopen[] = "fileopen";
inline constexpr char mnuOpenSample[] = "mnuOpenSample";  // "Open Sa&mple...": Open in the samples folder
inline constexpr char mnuImportDeedText[] = "mnuImportDeedText";
inline constexpr char mnuImportScan[] = "mnuImportScan";
inline constexpr char mnuSave[] = "mnuSave";    // "&Save": the document's own file, or a name asked for
inline constexpr char Filesave[] = "Filesave";  // "Save &As..."
inline constexpr char mnuBackup[] = "mnuBackup";
inline constexpr char mnuExport[] = "mnuExport";        // "&Export...": DXF, SVG, GeoJSON, KML
inline constexpr char mnuNewSheet[] = "mnuNewSheet";    // "Ne&w Sheet": adjoining deeds on one sheet
inline constexpr char mnuOpenSheet[] = "mnuOpenSheet";  // "Open S&heet..."
inline constexpr char mnuPrintOptions[] = "mnuPrintOptions";
inline constexpr char Fileprint[] = "Fileprint";
inline constexpr char Fileprintdata[] = "Fileprintdata";
inline constexpr char Fileprinttext[] = "Fileprinttext";
inline constexpr char filemakebmp[] = "filemakebmp";
inline constexpr char mnuSetupSeparator[] = "mnuSetupSeparator";
inline constexpr char Filesetup[] = "Filesetup";
inline constexpr char Exitmenu[] = "Exitmenu";
// Edit
inline constexpr char EditUndo[] = "EditUndo";
inline constexpr char EditRedo[] = "EditRedo";  // "&Redo" (Ctrl+Shift+Z): the step Undo took back
inline constexpr char Editcut[] = "Editcut";
inline constexpr char Editcopy[] = "Editcopy";
inline constexpr char Editpaste[] = "Editpaste";
inline constexpr char mnuPasteLegal[] = "mnuPasteLegal";
inline constexpr char mnuCopyLegal[] = "mnuCopyLegal";  // "Copy as Legal &Description"
inline constexpr char EditDeleteActive[] = "EditDeleteActive";
inline constexpr char EditDeleteAll[] = "EditDeleteAll";
// Conversions
inline constexpr char mnuChains[] = "mnuChains";
inline constexpr char mnuLinks[] = "mnuLinks";
inline constexpr char mnuRods[] = "mnuRods";
inline constexpr char mnuPerches[] = "mnuPerches";
inline constexpr char mnuFurlongs[] = "mnuFurlongs";
inline constexpr char mnuVaras[] = "mnuVaras";
inline constexpr char mnuYards[] = "mnuYards";
inline constexpr char mnuFeetToMeters[] = "mnuFeetToMeters";
inline constexpr char mnuMetersToFeet[] = "mnuMetersToFeet";
inline constexpr char mnuShortcutChains[] = "mnuShortcutChains";
inline constexpr char mnuShortcutPerches[] = "mnuShortcutPerches";
inline constexpr char mnuShortcutVaras[] = "mnuShortcutVaras";
inline constexpr char mnuReciprocal[] = "mnuReciprocal";
inline constexpr char mnuGiveArc[] = "mnuGiveArc";
inline constexpr char mnuGiveChord[] = "mnuGiveChord";
inline constexpr char mnuGiveAngle[] = "mnuGiveAngle";
inline constexpr char mnuChordTangent[] = "mnuChordTangent";
inline constexpr char mnuGlobalFeetToMeters[] = "mnuGlobalFeetToMeters";
inline constexpr char mnuGlobal[] = "mnuGlobal";  // an array: indexes 0 to 5
// Map
inline constexpr char mnuRedraw[] = "mnuRedraw";
inline constexpr char mnuAcres[] = "mnuAcres";
inline constexpr char mnuHectares[] = "mnuHectares";
inline constexpr char mnuGap[] = "mnuGap";
inline constexpr char mnuPeri[] = "mnuPeri";
inline constexpr char mnuAnalyze[] = "mnuAnalyze";
inline constexpr char addScale[] = "addScale";
inline constexpr char mnuMagnify[] = "mnuMagnify";
inline constexpr char mnuLabels[] = "mnuLabels";  // "Show &Labels", a check entry
// Help
inline constexpr char mnuHelpContents[] = "mnuHelpContents";
inline constexpr char mnuManual[] = "mnuManual";
inline constexpr char demosample1[] = "demosample1";
inline constexpr char demosample2[] = "demosample2";
inline constexpr char demosample3[] = "demosample3";
inline constexpr char demosample4[] = "demosample4";
inline constexpr char demosample5[] = "demosample5";
inline constexpr char demosample6[] = "demosample6";
inline constexpr char mnuAbout[] = "mnuAbout";
// Popup (the tag menu: chosen through tagMenuChoice, not through a command)
inline constexpr char mnuPopup1[] = "mnuPopup1";
inline constexpr char mnuPopup2[] = "mnuPopup2";
inline constexpr char mnuPopup3[] = "mnuPopup3";
inline constexpr char mnuPopup4[] = "mnuPopup4";
inline constexpr char mnuPopUp5[] = "mnuPopUp5";
}  // namespace entry
// NOLINTEND(readability-identifier-naming)

// The commands shared by the toolbar and the menus.
inline constexpr char kClearLine[] = "clearLine";
inline constexpr char kClearAll[] = "clearAll";
// The toolbar's redraw: validates the current row and redraws without moving
// the input focus first (the Map menu's "&Re-draw Map" runs mnuRedraw).
inline constexpr char kToolbarRedraw[] = "toolbarRedraw";
// Acres when UnitFactor is exactly 1.0, else hectares.
inline constexpr char kCalculateArea[] = "calculateArea";

class MenuModel {
 public:
  // The menus as the window is designed: "&File", "&Edit", "C&onversions",
  // "&Map", "&Help" in the menu bar, then "Popup" (never in the menu bar).
  // "Calculate &Hectares", "Set&up..." and its separator start hidden; every
  // entry starts enabled. The unit selection sets the flags of the conversion
  // and area entries.
  static MenuModel mainWindow();

  std::vector<Menu>& menus() { return menus_; }
  const std::vector<Menu>& menus() const { return menus_; }
  const Menu* menu(const std::string& name) const;

  // The entry of that name (and array index), searched through the submenus
  // too; null when there is none.
  MenuItem* find(const std::string& name, int index = -1);
  const MenuItem* find(const std::string& name, int index = -1) const;

  // Set a flag of the named entry; false when there is no such entry.
  bool setVisible(const std::string& name, bool visible, int index = -1);
  bool setEnabled(const std::string& name, bool enabled, int index = -1);
  bool setChecked(const std::string& name, bool checked, int index = -1);
  // The caption of an entry that names what it would do ("&Undo Clear Line").
  bool setCaption(const std::string& name, const std::string& caption, int index = -1);

  // Every entry with a shortcut key, in menu order.
  std::vector<const MenuItem*> entriesWithShortcut() const;

 private:
  std::vector<Menu> menus_;
};

// The File menu entries that the last redraw enables: "&Save", "Save
// &As...", "Quick &Backup", "&Print Map...", "Print &Data..." and "Cop&y
// Data to Clipboard".
const std::vector<std::string>& mapShownEntries();

// Opening the File menu: the entries above are enabled exactly when
// MapShownFlag is set. Until the menu is first opened they stay enabled, and
// their shortcut keys follow the state set at the last opening.
void onFileMenuOpening(MenuModel& menus, bool mapShownFlag);

struct ToolbarButton {
  int index;  // Toolbar 0 to 6
  std::string tooltip;
  std::string command;  // a menu entry's command, or one of the shared commands above
};

inline constexpr int kToolbarButtonCount = 7;

// The seven toolbar buttons in order.
const std::vector<ToolbarButton>& toolbarButtons();

// The choice of the tag menu entry of that name (mnuPopup1 .. mnuPopUp5 of
// the "Popup" menu); Dismissed for any other name.
TagMenuChoice tagMenuChoice(const std::string& entryName);

}  // namespace quorvel
