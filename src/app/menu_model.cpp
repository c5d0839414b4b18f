#include "app/menu_model.h"

#include <utility>

namespace quorvel {

namespace {

// Base of the other command builders. The command starts as the entry's own name, so an entry that
// runs something else, or nothing, must overwrite it afterwards.
MenuItem item(const char* name, const char* caption, const char* shortcut = "") {
  MenuItem m;
  m.name = name;
  m.caption = caption;
  m.shortcut = shortcut;
  m.command = name;
  return m;
}

// Gives an entry a command other than its name, so that several entries can run one operation
// while each can still be found and switched by its own name. An empty command makes the entry do
// nothing when chosen, as Plotter::menuCommand returns at once for it.
MenuItem shared(const char* name, const char* caption, const char* command, const char* shortcut = "") {
  MenuItem m = item(name, caption, shortcut);
  m.command = command;
  return m;
}

// All elements of an array carry the same name and therefore the same command; only the index
// tells them apart, both in find() and when the command is run.
MenuItem arrayEntry(const char* name, int index, const char* caption) {
  MenuItem m = item(name, caption);
  m.index = index;
  return m;
}

// An entry of the tag menu: the entry rows take its choice (tagMenuChoice),
// it runs no command.
MenuItem tagEntry(const char* name, const char* caption) {
  // item() has just set the command to the name, so it has to be emptied again here.
  MenuItem m = item(name, caption);
  m.command = "";
  return m;
}

// Without this mark setChecked() refuses the entry. The tick itself starts off.
MenuItem checkEntry(MenuItem m) {
  m.checkable = true;
  return m;
}

// Wraps any finished item, separators included. Only visibility changes: the entry stays in the
// tree, enabled, and setVisible() can show it later.
MenuItem hidden(MenuItem m) {
  m.visible = false;
  return m;
}

// A separator needs a name only if its flags are to be changed later, since unnamed items can't be
// found.
MenuItem separator(const char* name = "") {
  MenuItem m;
  m.kind = MenuItem::Kind::Separator;
  m.name = name;
  return m;
}

// The submenu gets no command of its own. Its children are taken over by move, so a list passed
// with std::move should not be read afterwards.
MenuItem submenu(const char* name, const char* caption, std::vector<MenuItem> children) {
  MenuItem m;
  m.kind = MenuItem::Kind::Submenu;
  m.name = name;
  m.caption = caption;
  m.children = std::move(children);
  return m;
}

// Depth-first search that tests an item before its children and returns the first match. The
// result points into the vectors themselves, so adding or removing entries can leave it dangling,
// while changing flags does not.
MenuItem* findIn(std::vector<MenuItem>& items, const std::string& name, int index) {
  for (MenuItem& m : items) {
    // Name and index must both match: "mnuGlobal" with the default index -1 finds nothing, because
    // its elements are numbered 0 to 5.
    if (!m.name.empty() && m.name == name && m.index == index) return &m;
    if (MenuItem* inner = findIn(m.children, name, index)) return inner;
  }
  return nullptr;
}

// Appends in display order, each item ahead of its children. The pointers refer to the live
// entries, so flags read through them later are current.
void collectShortcuts(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
  for (const MenuItem& m : items) {
    if (!m.shortcut.empty()) out.push_back(&m);
    collectShortcuts(m.children, out);
  }
}

}  // namespace

MenuModel MenuModel::mainWindow() {
  MenuModel model;

  model.menus_.push_back(Menu{menu::mnuFile,
                              "&File",
                              true,
                              {
                                  item(entry::Filenew, "&New"),
                                  item(entry::fileopen, "Open &File...", "Ctrl+F"),
                                  item(entry::mnuOpenSample, "Open Sa&mple..."),
                                  item(entry::mnuImportDeedText, "Import Deed &Text..."),
                                  item(entry::mnuImportScan, "Import &Scanned Deed..."),
                                  item(entry::mnuSave, "&Save", "Ctrl+S"),
                                  item(entry::Filesave, "Save &As...", "Ctrl+Shift+S"),
                                  item(entry::mnuBackup, "Quick &Backup", "Ctrl+B"),
                                  item(entry::mnuExport, "&Export..."),
                                  separator(),
                                  item(entry::mnuNewSheet, "Ne&w Sheet"),
                                  item(entry::mnuOpenSheet, "Open S&heet..."),
                                  separator(),
                                  item(entry::mnuPrintOptions, "Print &Options...", "Ctrl+O"),
                                  item(entry::Fileprint, "&Print Map...", "Ctrl+P"),
                                  item(entry::Fileprintdata, "Print &Data...", "Ctrl+D"),
                                  item(entry::Fileprinttext, "Cop&y Data to Clipboard", "Ctrl+Y"),
                                  item(entry::filemakebmp, "Copy Map to Clipboard (bmp)"),
                                  // A printer set-up entry that was never given a command; it stays out
                                  // of sight together with its separator.
                                  hidden(separator(entry::mnuSetupSeparator)),
                                  hidden(shared(entry::Filesetup, "Set&up...", "")),
                                  separator(),
                                  item(entry::Exitmenu, "E&xit ", "Ctrl+Q"),
                              }});

  model.menus_.push_back(Menu{menu::Editmenu,
                              "&Edit",
                              true,
                              {
                                  item(entry::EditUndo, "&Undo", "Ctrl+Z"),
                                  item(entry::EditRedo, "&Redo", "Ctrl+Shift+Z"),
                                  separator(),
                                  item(entry::Editcut, "Cu&t", "Ctrl+X"),
                                  item(entry::Editcopy, "&Copy", "Ctrl+C"),
                                  item(entry::Editpaste, "&Paste", "Ctrl+V"),
                                  item(entry::mnuPasteLegal, "Paste &Legal Description..."),
                                  item(entry::mnuCopyLegal, "Copy as Legal &Description"),
                                  separator(),
                                  shared(entry::EditDeleteActive, "&Delete Active Entry", kClearLine, "Shift+Del"),
                                  shared(entry::EditDeleteAll, "Delete &ALL Entries", kClearAll),
                                  separator(),
                              }});

  std::vector<MenuItem> global;
  // The first entry converts the other way: the whole table from feet to metres.
  global.push_back(item(entry::mnuGlobalFeetToMeters, "From Feet to Meters"));
  const char* globalCaptions[] = {"From Meters to Feet",   "From Chains/Links to Feet", "From Rods or Perches to Feet",
                                  "From Furlongs to Feet", "From Varas to Feet",        "From Yards to Feet"};
  for (int i = 0; i < 6; ++i) global.push_back(arrayEntry(entry::mnuGlobal, i, globalCaptions[i]));

  model.menus_.push_back(Menu{menu::mnuConversions,
                              "C&onversions",
                              true,
                              {
                                  item(entry::mnuChains, "Chains"),
                                  item(entry::mnuLinks, "Links"),
                                  item(entry::mnuRods, "Rods"),
                                  item(entry::mnuPerches, "Perches"),
                                  item(entry::mnuFurlongs, "Furlongs"),
                                  item(entry::mnuVaras, "Varas"),
                                  item(entry::mnuYards, "Yards"),
                                  item(entry::mnuFeetToMeters, "Feet to Meters"),
                                  item(entry::mnuMetersToFeet, "Meters to Feet"),
                                  separator(),
                                  item(entry::mnuShortcutChains, "Shortcut Conversion (Chains/Links)", "Ctrl+F5"),
                                  item(entry::mnuShortcutPerches, "Shortcut Conversion (Perches, Rods)", "Ctrl+F7"),
                                  item(entry::mnuShortcutVaras, "Shortcut Conversion (Varas)", "Ctrl+F8"),
                                  separator(),
                                  item(entry::mnuReciprocal, "Reciprocal Angle"),
                                  item(entry::mnuGiveArc, "Give me Arc"),
                                  item(entry::mnuGiveChord, "Give me Chord"),
                                  item(entry::mnuGiveAngle, "Give me Angle"),
                                  item(entry::mnuChordTangent, "Chord Angle - Tangent "),
                                  separator(),
                                  submenu(menu::mnuGlobalConversion, "Global Conversion", std::move(global)),
                              }});

  model.menus_.push_back(Menu{menu::mnuView,
                              "&Map",
                              true,
                              {
                                  item(entry::mnuRedraw, "&Re-draw Map", "F8"),
                                  item(entry::mnuAcres, "Calculate &Acres", "Ctrl+A"),
                                  hidden(item(entry::mnuHectares, "Calculate &Hectares", "Ctrl+H")),
                                  item(entry::mnuGap, "Calculate &Gap", "Ctrl+G"),
                                  item(entry::mnuPeri, "Calculate Peri&meter", "Ctrl+M"),
                                  item(entry::mnuAnalyze, "Analy&ze Closure..."),
                                  separator(),
                                  item(entry::addScale, "Add  Customized &Scale"),
                                  item(entry::mnuMagnify, "&Magnify"),
                                  separator(),
                                  checkEntry(item(entry::mnuLabels, "Show &Labels")),
                              }});

  std::vector<MenuItem> help = {
      item(entry::mnuHelpContents, "Help...", "F1"),
      item(entry::mnuManual, "Manual..."),
      separator(),
  };
  const char* demoNames[] = {entry::demosample1, entry::demosample2, entry::demosample3,
                             entry::demosample4, entry::demosample5, entry::demosample6};
  const char* demoCaptions[] = {"Demo Sample &1", "Demo Sample &2", "Demo Sample &3",
                                "Demo Sample &4", "Demo Sample &5", "Demo Sample &6"};
  for (int i = 0; i < 6; ++i) help.push_back(item(demoNames[i], demoCaptions[i]));
  help.push_back(separator());
  help.push_back(item(entry::mnuAbout, "&About..."));
  model.menus_.push_back(Menu{menu::mnuHelp, "&Help", true, std::move(help)});

  model.menus_.push_back(Menu{menu::mnuPopUp,
                              "Popup",
                              false,
                              {
                                  tagEntry(entry::mnuPopup1, "&None (Clear)"),
                                  tagEntry(entry::mnuPopup2, "Point of &Beginning (POB)"),
                                  tagEntry(entry::mnuPopup3, "Back to POB (&Close)"),
                                  tagEntry(entry::mnuPopup4, "&New Lot"),
                                  tagEntry(entry::mnuPopUp5, "Point of &Origin"),
                              }});

  return model;
}

// Looks at top-level menus only. The Global Conversion submenu is an item, so it is reached
// through find() and not here.
const Menu* MenuModel::menu(const std::string& name) const {
  for (const Menu& m : menus_) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

MenuItem* MenuModel::find(const std::string& name, int index) {
  // Unnamed separators all have an empty name, so an empty request can't identify an entry.
  if (name.empty()) return nullptr;
  for (Menu& m : menus_) {
    if (MenuItem* item = findIn(m.items, name, index)) return item;
  }
  return nullptr;
}

// Reuses the search above. The cast is harmless because that search modifies nothing and the
// result is handed back as pointer to const.
const MenuItem* MenuModel::find(const std::string& name, int index) const {
  return const_cast<MenuModel*>(this)->find(name, index);
}

// Changes the model alone; the window shows it once the caller passes the model to
// showMenuFlags(). Flags of a submenu's children are not touched.
bool MenuModel::setVisible(const std::string& name, bool visible, int index) {
  MenuItem* item = find(name, index);
  if (!item) return false;
  item->visible = visible;
  return true;
}

bool MenuModel::setEnabled(const std::string& name, bool enabled, int index) {
  MenuItem* item = find(name, index);
  if (!item) return false;
  item->enabled = enabled;
  return true;
}

// Also returns false, leaving the flag as it was, for an entry that exists but is not a check
// entry.
bool MenuModel::setChecked(const std::string& name, bool checked, int index) {
  MenuItem* item = find(name, index);
  if (!item || !item->checkable) return false;
  item->checked = checked;
  return true;
}

bool MenuModel::setCaption(const std::string& name, const std::string& caption, int index) {
  MenuItem* item = find(name, index);
  if (!item) return false;
  item->caption = caption;
  return true;
}

// Hidden and disabled entries are included, for example "Ctrl+H" of the hidden hectares entry, so
// a caller that cares must test the flags. The pointers belong to this model and must not outlive
// it.
std::vector<const MenuItem*> MenuModel::entriesWithShortcut() const {
  std::vector<const MenuItem*> out;
  for (const Menu& m : menus_) collectShortcuts(m.items, out);
  return out;
}

const std::vector<std::string>& mapShownEntries() {
  static const std::vector<std::string> kNames = {entry::mnuSave,   entry::Filesave,      entry::mnuBackup,
                                                  entry::Fileprint, entry::Fileprintdata, entry::Fileprinttext};
  return kNames;
}

void onFileMenuOpening(MenuModel& menus, bool mapShownFlag) {
  for (const std::string& name : mapShownEntries()) menus.setEnabled(name, mapShownFlag);
}

const std::vector<ToolbarButton>& toolbarButtons() {
  static const std::vector<ToolbarButton> kButtons = {
      {0, "Re-draw Map (F8)", kToolbarRedraw},
      {1, "Clear Line (Row)", kClearLine},
      {2, "Clear All", kClearAll},
      {3, "Print Map", entry::Fileprint},
      {4, "Calculate Area", kCalculateArea},
      {5, "Calculate Perimeter", entry::mnuPeri},
      {6, "Calculate Gap", entry::mnuGap},
  };
  return kButtons;
}

// Compares the entry names exactly, including case: the fifth is spelled "mnuPopUp5", and
// "mnuPopup5" would count as Dismissed. None is a real choice, the "&None (Clear)" entry, and is
// distinct from Dismissed.
TagMenuChoice tagMenuChoice(const std::string& entryName) {
  if (entryName == entry::mnuPopup1) return TagMenuChoice::None;
  if (entryName == entry::mnuPopup2) return TagMenuChoice::Beginning;
  if (entryName == entry::mnuPopup3) return TagMenuChoice::Close;
  if (entryName == entry::mnuPopup4) return TagMenuChoice::NewLot;
  if (entryName == entry::mnuPopUp5) return TagMenuChoice::Origin;
  return TagMenuChoice::Dismissed;
}

}  // namespace quorvel
