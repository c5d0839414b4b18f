#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/menu_model.h"

namespace quorvel {
namespace {

// Lists one level only: a submenu appears under its own caption, and its children need a second
// call. Hidden entries are included, as visibility is not looked at. Separators become "-" so that
// their positions are compared too.
std::vector<std::string> captionsOf(const std::vector<MenuItem>& items) {
  std::vector<std::string> out;
  for (const MenuItem& m : items) out.push_back(m.isSeparator() ? "-" : m.caption);
  return out;
}

TEST(MenuModel, MenuBarInOrderAndThePopupOutsideIt) {
  MenuModel model = MenuModel::mainWindow();
  std::vector<std::string> bar, other;
  // The conditional picks the target vector for each menu, which keeps the model's order within
  // both lists.
  for (const Menu& m : model.menus()) (m.inMenuBar ? bar : other).push_back(m.caption);
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "C&onversions", "&Map", "&Help"}));
  EXPECT_EQ(other, std::vector<std::string>{"Popup"});
  ASSERT_NE(model.menu("mnuPopUp"), nullptr);
  EXPECT_FALSE(model.menu("mnuPopUp")->inMenuBar);
}

TEST(MenuModel, CaptionsAndShortcutsOfRepresentativeEntries) {
  struct Case {
    const char* name;
    int index;
    const char* caption;
    const char* shortcut;
  } cases[] = {
      {"fileopen", -1, "Open &File...", "Ctrl+F"},
      {"mnuSave", -1, "&Save", "Ctrl+S"},
      {"Filesave", -1, "Save &As...", "Ctrl+Shift+S"},
      {"mnuBackup", -1, "Quick &Backup", "Ctrl+B"},
      {"mnuPrintOptions", -1, "Print &Options...", "Ctrl+O"},
      {"Fileprinttext", -1, "Cop&y Data to Clipboard", "Ctrl+Y"},
      {"filemakebmp", -1, "Copy Map to Clipboard (bmp)", ""},
      {"Exitmenu", -1, "E&xit ", "Ctrl+Q"},
      {"EditUndo", -1, "&Undo", "Ctrl+Z"},
      {"EditRedo", -1, "&Redo", "Ctrl+Shift+Z"},
      {"Editcut", -1, "Cu&t", "Ctrl+X"},
      {"Editpaste", -1, "&Paste", "Ctrl+V"},
      {"EditDeleteActive", -1, "&Delete Active Entry", "Shift+Del"},
      {"EditDeleteAll", -1, "Delete &ALL Entries", ""},
      {"mnuShortcutChains", -1, "Shortcut Conversion (Chains/Links)", "Ctrl+F5"},
      {"mnuShortcutPerches", -1, "Shortcut Conversion (Perches, Rods)", "Ctrl+F7"},
      {"mnuShortcutVaras", -1, "Shortcut Conversion (Varas)", "Ctrl+F8"},
      {"mnuChordTangent", -1, "Chord Angle - Tangent ", ""},
      {"mnuGlobal", 1, "From Chains/Links to Feet", ""},
      {"mnuRedraw", -1, "&Re-draw Map", "F8"},
      {"mnuAcres", -1, "Calculate &Acres", "Ctrl+A"},
      {"mnuHectares", -1, "Calculate &Hectares", "Ctrl+H"},
      {"mnuGap", -1, "Calculate &Gap", "Ctrl+G"},
      {"mnuPeri", -1, "Calculate Peri&meter", "Ctrl+M"},
      {"addScale", -1, "Add  Customized &Scale", ""},
      {"mnuMagnify", -1, "&Magnify", ""},
      {"demosample1", -1, "Demo Sample &1", ""},
      {"demosample6", -1, "Demo Sample &6", ""},
      {"mnuHelpContents", -1, "Help...", "F1"},
      {"mnuAbout", -1, "&About...", ""},
  };
  MenuModel model = MenuModel::mainWindow();
  for (const auto& c : cases) {
    const MenuItem* item = model.find(c.name, c.index);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->caption, c.caption) << c.name;
    EXPECT_EQ(item->shortcut, c.shortcut) << c.name;
  }
}

TEST(MenuModel, ShortcutsAreUnique) {
  MenuModel model = MenuModel::mainWindow();
  std::vector<const MenuItem*> withKeys = model.entriesWithShortcut();
  EXPECT_EQ(withKeys.size(), 24u);  // 9 File, 6 Edit, 3 Conversions, 5 Map, 1 Help
  std::set<std::string> seen;
  for (const MenuItem* m : withKeys) {
    std::string key = m->shortcut;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_TRUE(seen.insert(key).second) << "shortcut used twice: " << m->shortcut;
  }
}

TEST(MenuModel, FileMenuWithItsSeparatorsAndTheHiddenSetup) {
  MenuModel model = MenuModel::mainWindow();
  const Menu* file = model.menu("mnuFile");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(captionsOf(file->items), (std::vector<std::string>{"&New",
                                                               "Open &File...",
                                                               "Open Sa&mple...",
                                                               "Import Deed &Text...",
                                                               "Import &Scanned Deed...",
                                                               "&Save",
                                                               "Save &As...",
                                                               "Quick &Backup",
                                                               "&Export...",
                                                               "-",
                                                               "Ne&w Sheet",
                                                               "Open S&heet...",
                                                               "-",
                                                               "Print &Options...",
                                                               "&Print Map...",
                                                               "Print &Data...",
                                                               "Cop&y Data to Clipboard",
                                                               "Copy Map to Clipboard (bmp)",
                                                               "-",
                                                               "Set&up...",
                                                               "-",
                                                               "E&xit "}));
  std::vector<std::string> hidden;
  for (const MenuItem& m : file->items)
    if (!m.visible) hidden.push_back(m.isSeparator() ? "-" : m.caption);
  EXPECT_EQ(hidden, (std::vector<std::string>{"-", "Set&up..."}));
  EXPECT_EQ(model.find("Filesetup")->command, "");
  EXPECT_TRUE(model.find("mnuSetupSeparator")->isSeparator());
}

TEST(MenuModel, EditMenuEndsWithASeparator) {
  MenuModel model = MenuModel::mainWindow();
  const Menu* edit = model.menu("Editmenu");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(captionsOf(edit->items),
            (std::vector<std::string>{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Paste &Legal Description...",
                                      "Copy as Legal &Description", "-", "&Delete Active Entry", "Delete &ALL Entries",
                                      "-"}));
}

TEST(MenuModel, ConversionsAndTheGlobalSubmenu) {
  MenuModel model = MenuModel::mainWindow();
  const Menu* conv = model.menu("mnuConversions");
  ASSERT_NE(conv, nullptr);
  EXPECT_EQ(captionsOf(conv->items), (std::vector<std::string>{"Chains",
                                                               "Links",
                                                               "Rods",
                                                               "Perches",
                                                               "Furlongs",
                                                               "Varas",
                                                               "Yards",
                                                               "Feet to Meters",
                                                               "Meters to Feet",
                                                               "-",
                                                               "Shortcut Conversion (Chains/Links)",
                                                               "Shortcut Conversion (Perches, Rods)",
                                                               "Shortcut Conversion (Varas)",
                                                               "-",
                                                               "Reciprocal Angle",
                                                               "Give me Arc",
                                                               "Give me Chord",
                                                               "Give me Angle",
                                                               "Chord Angle - Tangent ",
                                                               "-",
                                                               "Global Conversion"}));
  // The submenu must stay the last entry of the menu, since it is reached through back().
  const MenuItem& global = conv->items.back();
  ASSERT_EQ(global.kind, MenuItem::Kind::Submenu);
  EXPECT_EQ(captionsOf(global.children),
            (std::vector<std::string>{"From Feet to Meters", "From Meters to Feet", "From Chains/Links to Feet",
                                      "From Rods or Perches to Feet", "From Furlongs to Feet", "From Varas to Feet",
                                      "From Yards to Feet"}));
  EXPECT_EQ(global.children[0].command, "mnuGlobalFeetToMeters");
  for (int i = 0; i < 6; ++i) {
    // The first child has a name and command of its own, and the six after it share the name
    // mnuGlobal. The array index therefore runs one behind the position: child 1, "From Meters to
    // Feet", has index 0 and child 2, "From Chains/Links to Feet", has index 1.
    const MenuItem& m = global.children[static_cast<size_t>(i) + 1];
    EXPECT_EQ(m.name, "mnuGlobal");
    EXPECT_EQ(m.index, i);
    EXPECT_EQ(model.find("mnuGlobal", i), model.find(m.name, m.index));
  }
  EXPECT_EQ(model.find("mnuGlobal"), nullptr);  // an array entry needs its index
}

TEST(MenuModel, MapAndHelpMenus) {
  MenuModel model = MenuModel::mainWindow();
  EXPECT_EQ(captionsOf(model.menu("mnuView")->items),
            (std::vector<std::string>{"&Re-draw Map", "Calculate &Acres", "Calculate &Hectares", "Calculate &Gap",
                                      "Calculate Peri&meter", "Analy&ze Closure...", "-", "Add  Customized &Scale",
                                      "&Magnify", "-", "Show &Labels"}));
  // Hidden but still in the list above. It also keeps its Ctrl+H, which is among the five Map
  // shortcuts counted in ShortcutsAreUnique.
  EXPECT_FALSE(model.find("mnuHectares")->visible);
  // The labelled map's switch, the one check entry, off at first.
  EXPECT_TRUE(model.find("mnuLabels")->checkable);
  EXPECT_FALSE(model.find("mnuLabels")->checked);
  EXPECT_FALSE(model.find("mnuRedraw")->checkable);
  // Setting a check mark on an entry that is not checkable is refused with false.
  EXPECT_FALSE(model.setChecked("mnuRedraw", true));
  EXPECT_EQ(captionsOf(model.menu("mnuHelp")->items),
            (std::vector<std::string>{"Help...", "Manual...", "-", "Demo Sample &1", "Demo Sample &2", "Demo Sample &3",
                                      "Demo Sample &4", "Demo Sample &5", "Demo Sample &6", "-", "&About..."}));
}

TEST(MenuModel, PopupTagEntries) {
  MenuModel model = MenuModel::mainWindow();
  const Menu* popup = model.menu("mnuPopUp");
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> names;
  for (const MenuItem& m : popup->items) names.push_back(m.name);
  // The comparison is exact, so the capital U in the fifth name counts.
  EXPECT_EQ(names, (std::vector<std::string>{"mnuPopup1", "mnuPopup2", "mnuPopup3", "mnuPopup4", "mnuPopUp5"}));
  EXPECT_EQ(captionsOf(popup->items),
            (std::vector<std::string>{"&None (Clear)", "Point of &Beginning (POB)", "Back to POB (&Close)", "&New Lot",
                                      "Point of &Origin"}));
}

TEST(MenuModel, SharedOperationsShareOneCommand) {
  MenuModel model = MenuModel::mainWindow();
  // New asks the save question first: a command of its own.
  EXPECT_EQ(model.find("Filenew")->command, "Filenew");
  EXPECT_EQ(model.find("EditDeleteAll")->command, kClearAll);
  EXPECT_EQ(model.find("EditDeleteActive")->command, kClearLine);
  EXPECT_EQ(model.find("mnuRedraw")->command, "mnuRedraw");
  EXPECT_NE(model.find("mnuRedraw")->command, kToolbarRedraw);
}

TEST(MenuModel, FlagsAreSetByName) {
  MenuModel model = MenuModel::mainWindow();
  // The setters return whether an entry was found, so a misspelt name shows up as false and not as
  // a silent loss.
  EXPECT_TRUE(model.setVisible("mnuYards", false));
  EXPECT_FALSE(model.find("mnuYards")->visible);
  EXPECT_TRUE(model.setEnabled("mnuGlobal", false, 3));
  EXPECT_FALSE(model.find("mnuGlobal", 3)->enabled);
  // Disabling index 3 must leave its neighbour of the same name alone.
  EXPECT_TRUE(model.find("mnuGlobal", 2)->enabled);
  EXPECT_FALSE(model.setVisible("noSuchEntry", false));
  EXPECT_FALSE(model.setEnabled("", false));
}

TEST(FileMenu, SavingAndPrintingFollowMapShownFlag) {
  MenuModel model = MenuModel::mainWindow();
  const std::vector<std::string> ruled = {"mnuSave",   "Filesave",      "mnuBackup",
                                          "Fileprint", "Fileprintdata", "Fileprinttext"};
  EXPECT_EQ(mapShownEntries(), ruled);
  // Before the first opening everything is enabled.
  for (const std::string& name : ruled) EXPECT_TRUE(model.find(name)->enabled) << name;

  onFileMenuOpening(model, false);
  for (const MenuItem& item : model.menu("mnuFile")->items) {
    if (item.isSeparator()) continue;
    bool isRuled = std::find(ruled.begin(), ruled.end(), item.name) != ruled.end();
    EXPECT_EQ(item.enabled, !isRuled) << item.name;
  }
  onFileMenuOpening(model, true);
  for (const std::string& name : ruled) EXPECT_TRUE(model.find(name)->enabled) << name;
}

TEST(Toolbar, ButtonsTooltipsAndCommands) {
  const std::vector<ToolbarButton>& buttons = toolbarButtons();
  ASSERT_EQ(buttons.size(), static_cast<size_t>(kToolbarButtonCount));
  const char* tooltips[] = {"Re-draw Map (F8)", "Clear Line (Row)",    "Clear All",    "Print Map",
                            "Calculate Area",   "Calculate Perimeter", "Calculate Gap"};
  MenuModel model = MenuModel::mainWindow();
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    EXPECT_EQ(buttons[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(buttons[static_cast<size_t>(i)].tooltip, tooltips[i]);
  }
  EXPECT_EQ(buttons[0].command, kToolbarRedraw);
  EXPECT_EQ(buttons[1].command, model.find("EditDeleteActive")->command);
  EXPECT_EQ(buttons[2].command, model.find("EditDeleteAll")->command);
  EXPECT_EQ(buttons[3].command, model.find("Fileprint")->command);
  EXPECT_EQ(model.find("Fileprint")->caption, "&Print Map...");
  EXPECT_EQ(buttons[4].command, kCalculateArea);
  EXPECT_EQ(buttons[5].command, model.find("mnuPeri")->command);
  EXPECT_EQ(buttons[6].command, model.find("mnuGap")->command);
}

}  // namespace
}  // namespace quorvel
