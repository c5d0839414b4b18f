#include "app/menu_model.h"

#include <utility>

namespace quorvel {

namespace {

MenuItem entry(const char* name, const char* caption, const char* shortcut = "") {
  MenuItem m;
  m.name = name;
  m.caption = caption;
  m.shortcut = shortcut;
  m.command = name;
  return m;
}

MenuItem shared(const char* name, const char* caption, const char* command, const char* shortcut = "") {
  MenuItem m = entry(name, caption, shortcut);
  m.command = command;
  return m;
}

MenuItem arrayEntry(const char* name, int index, const char* caption) {
  MenuItem m = entry(name, caption);
  m.index = index;
  return m;
}

MenuItem hidden(MenuItem m) {
  m.visible = false;
  return m;
}

MenuItem separator(const char* name = "") {
  MenuItem m;
  m.kind = MenuItem::Kind::Separator;
  m.name = name;
  return m;
}

MenuItem submenu(const char* name, const char* caption, std::vector<MenuItem> children) {
  MenuItem m;
  m.kind = MenuItem::Kind::Submenu;
  m.name = name;
  m.caption = caption;
  m.children = std::move(children);
  return m;
}

MenuItem* findIn(std::vector<MenuItem>& items, const std::string& name, int index) {
  for (MenuItem& m : items) {
    if (!m.name.empty() && m.name == name && m.index == index) return &m;
    if (MenuItem* inner = findIn(m.children, name, index)) return inner;
  }
  return nullptr;
}

void collectShortcuts(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
  for (const MenuItem& m : items) {
    if (!m.shortcut.empty()) out.push_back(&m);
    collectShortcuts(m.children, out);
  }
}

}  // namespace

MenuModel MenuModel::mainWindow() {
  MenuModel model;

  model.menus_.push_back(Menu{"mnuFile",
                              "&File",
                              true,
                              {
                                  shared("Filenew", "&New", kClearAll),
                                  entry("fileopen", "Open &File...", "Ctrl+F"),
                                  entry("Filesave", "&Save As...", "Ctrl+S"),
                                  entry("mnuBackup", "Quick &Backup", "Ctrl+B"),
                                  separator(),
                                  entry("mnuPrintOptions", "Print &Options...", "Ctrl+O"),
                                  entry("Fileprint", "&Print Map...", "Ctrl+P"),
                                  entry("Fileprintdata", "Print &Data...", "Ctrl+D"),
                                  entry("Fileprinttext", "Cop&y Data to Clipboard", "Ctrl+Y"),
                                  entry("filemakebmp", "Copy Map to Clipboard (bmp)"),
                                  // A printer set-up entry that was never given a command; it stays out
                                  // of sight together with its separator.
                                  hidden(separator("mnuSetupSeparator")),
                                  hidden(shared("Filesetup", "Set&up...", "")),
                                  separator(),
                                  entry("Exitmenu", "E&xit "),
                              }});

  model.menus_.push_back(Menu{"Editmenu",
                              "&Edit",
                              true,
                              {
                                  entry("EditUndo", "&Undo", "Ctrl+Z"),
                                  separator(),
                                  entry("Editcut", "Cu&t", "Ctrl+X"),
                                  entry("Editcopy", "&Copy", "Ctrl+C"),
                                  entry("Editpaste", "&Paste", "Ctrl+V"),
                                  separator(),
                                  shared("EditDeleteActive", "&Delete Active Entry", kClearLine, "Shift+Del"),
                                  shared("EditDeleteAll", "Delete &ALL Entries", kClearAll),
                                  separator(),
                              }});

  std::vector<MenuItem> global;
  // The first entry of the submenu has no conversion of its own.
  global.push_back(shared("mnuGlobalFeetToMeters", "From Feet to Meters", ""));
  const char* globalCaptions[] = {"From Meters to Feet",   "From Chains/Links to Feet", "From Rods or Perches to Feet",
                                  "From Furlongs to Feet", "From Varas to Feet",        "From Yards to Feet"};
  for (int i = 0; i < 6; ++i) global.push_back(arrayEntry("mnuGlobal", i, globalCaptions[i]));

  model.menus_.push_back(Menu{"mnuConversions",
                              "C&onversions",
                              true,
                              {
                                  entry("mnuChains", "Chains"),
                                  entry("mnuLinks", "Links"),
                                  entry("mnuRods", "Rods"),
                                  entry("mnuPerches", "Perches"),
                                  entry("mnuFurlongs", "Furlongs"),
                                  entry("mnuVaras", "Varas"),
                                  entry("mnuYards", "Yards"),
                                  entry("mnuFeetToMeters", "Feet to Meters"),
                                  entry("mnuMetersToFeet", "Meters to Feet"),
                                  separator(),
                                  entry("mnuShortcutChains", "Shortcut Conversion (Chains/Links)", "Ctrl+F5"),
                                  entry("mnuShortcutPerches", "Shortcut Conversion (Perches, Rods)", "Ctrl+F7"),
                                  entry("mnuShortcutVaras", "Shortcut Conversion (Varas)", "Ctrl+F8"),
                                  separator(),
                                  entry("mnuReciprocal", "Reciprocal Angle"),
                                  entry("mnuGiveArc", "Give me Arc"),
                                  entry("mnuGiveChord", "Give me Chord"),
                                  entry("mnuGiveAngle", "Give me Angle"),
                                  entry("mnuChordTangent", "Chord Angle - Tangent "),
                                  separator(),
                                  submenu("mnuGlobalConversion", "Global Conversion", std::move(global)),
                              }});

  model.menus_.push_back(Menu{"mnuView",
                              "&Map",
                              true,
                              {
                                  entry("mnuRedraw", "&Re-draw Map", "F8"),
                                  entry("mnuAcres", "Calculate &Acres", "Ctrl+A"),
                                  hidden(entry("mnuHectares", "Calculate &Hectares", "Ctrl+H")),
                                  entry("mnuGap", "Calculate &Gap", "Ctrl+G"),
                                  entry("mnuPeri", "Calculate Peri&meter", "Ctrl+M"),
                                  separator(),
                                  entry("addScale", "Add  Customized &Scale"),
                                  entry("mnuMagnify", "&Magnify"),
                              }});

  std::vector<MenuItem> help = {
      entry("mnuHelpContents", "Help..."),
      entry("mnuManual", "Manual..."),
      separator(),
  };
  const char* demoNames[] = {"demosample1", "demosample2", "demosample3", "demosample4", "demosample5", "demosample6"};
  const char* demoCaptions[] = {"Demo Sample &1", "Demo Sample &2", "Demo Sample &3",
                                "Demo Sample &4", "Demo Sample &5", "Demo Sample &6"};
  for (int i = 0; i < 6; ++i) help.push_back(entry(demoNames[i], demoCaptions[i]));
  help.push_back(separator());
  help.push_back(entry("mnuAbout", "&About..."));
  model.menus_.push_back(Menu{"mnuHelp", "&Help", true, std::move(help)});

  model.menus_.push_back(Menu{"mnuPopUp",
                              "Popup",
                              false,
                              {
                                  entry("mnuPopup1", "&None (Clear)"),
                                  entry("mnuPopup2", "Point of &Beginning (POB)"),
                                  entry("mnuPopup3", "Back to POB (&Close)"),
                                  entry("mnuPopup4", "&New Lot"),
                                  entry("mnuPopUp5", "Point of &Origin"),
                              }});

  return model;
}

const Menu* MenuModel::menu(const std::string& name) const {
  for (const Menu& m : menus_) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

MenuItem* MenuModel::find(const std::string& name, int index) {
  if (name.empty()) return nullptr;
  for (Menu& m : menus_) {
    if (MenuItem* item = findIn(m.items, name, index)) return item;
  }
  return nullptr;
}

const MenuItem* MenuModel::find(const std::string& name, int index) const {
  return const_cast<MenuModel*>(this)->find(name, index);
}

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

std::vector<const MenuItem*> MenuModel::entriesWithShortcut() const {
  std::vector<const MenuItem*> out;
  for (const Menu& m : menus_) collectShortcuts(m.items, out);
  return out;
}

const std::vector<std::string>& mapShownEntries() {
  static const std::vector<std::string> names = {"Filesave", "mnuBackup", "Fileprint", "Fileprintdata",
                                                 "Fileprinttext"};
  return names;
}

void onFileMenuOpening(MenuModel& menus, bool MapShownFlag) {
  for (const std::string& name : mapShownEntries()) menus.setEnabled(name, MapShownFlag);
}

const std::vector<ToolbarButton>& toolbarButtons() {
  static const std::vector<ToolbarButton> buttons = {
      {0, "Re-draw Map (F8)", kToolbarRedraw},
      {1, "Clear Line (Row)", kClearLine},
      {2, "Clear All", kClearAll},
      {3, "Print Map", "Fileprint"},
      {4, "Calculate Area", kCalculateArea},
      {5, "Calculate Perimeter", "mnuPeri"},
      {6, "Calculate Gap", "mnuGap"},
  };
  return buttons;
}

}  // namespace quorvel
