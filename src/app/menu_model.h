// The main window's menus and toolbar as data: captions (with "&" before the
// access key), entry names, shortcut keys, separators and the enabled and
// visible flags. The window builds its menu bar from this tree, mirrors the
// flags after every change and dispatches a chosen entry by its command.
//
// Shortcut keys are portable text: "Ctrl+F", "Shift+Del", "F8", "Ctrl+F5".
#pragma once

#include <string>
#include <vector>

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
  // run their own name. "" for an entry without a command.
  std::string command;
  bool visible = true;
  bool enabled = true;
  std::vector<MenuItem> children;  // the entries of a submenu

  bool isSeparator() const { return kind == Kind::Separator; }
};

struct Menu {
  std::string name;
  std::string caption;
  bool inMenuBar = true;  // false for the tag pop-up menu
  std::vector<MenuItem> items;
};

// The commands shared by the toolbar and the menus.
inline constexpr const char* kClearLine = "clearLine";
inline constexpr const char* kClearAll = "clearAll";
// The toolbar's redraw: validates the current row and redraws without moving
// the input focus first (the Map menu's "&Re-draw Map" runs mnuRedraw).
inline constexpr const char* kToolbarRedraw = "toolbarRedraw";
// Acres when UnitFactor is exactly 1.0, else hectares.
inline constexpr const char* kCalculateArea = "calculateArea";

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

  // Every entry with a shortcut key, in menu order.
  std::vector<const MenuItem*> entriesWithShortcut() const;

 private:
  std::vector<Menu> menus_;
};

// The File menu entries that the last redraw enables: "&Save As...",
// "Quick &Backup", "&Print Map...", "Print &Data..." and "Cop&y Data to
// Clipboard".
const std::vector<std::string>& mapShownEntries();

// Opening the File menu: the entries above are enabled exactly when
// MapShownFlag is set. Until the menu is first opened they stay enabled, and
// their shortcut keys follow the state set at the last opening.
void onFileMenuOpening(MenuModel& menus, bool MapShownFlag);

struct ToolbarButton {
  int index;  // Toolbar 0 to 6
  std::string tooltip;
  std::string command;  // a menu entry's command, or one of the shared commands above
};

inline constexpr int kToolbarButtonCount = 7;

// The seven toolbar buttons in order.
const std::vector<ToolbarButton>& toolbarButtons();

}  // namespace quorvel
