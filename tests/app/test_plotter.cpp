#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/plotter.h"
#include "editor/field_rules.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

struct Window : ::testing::Test, test::PlotterFixture {
  void SetUp() override { start(); }

  // The courses of the picture on screen: drawn since the last Cls.
  std::vector<test::SurfaceOp> drawnSteps() const {
    // LineStep's third and fourth arguments are the x and y parts of the step.
    std::vector<test::SurfaceOp> out;
    for (const auto& op : minmap.ops) {
      // Emptying the list at each Cls leaves just the last picture, however many redraws the test
      // caused.
      if (op.name == "Cls") out.clear();
      // Steps of zero length are left out, so the size of the result can be compared with the
      // number of visible courses.
      if (op.name == "LineStep" && (op.args[2] != 0 || op.args[3] != 0)) out.push_back(op);
    }
    return out;
  }
  // Starts in the row's first box. Each \r in the keys moves on to the next field, so one string
  // can fill a row; text after the last \r stays in its box.
  void typeCourse(int row, const std::string& keys) {
    entries.click(row, NS);
    entries.type(keys);
  }
};

TEST_F(Window, StartsWithStandardAndABlankMap) {
  EXPECT_EQ(view.scaleText, "Standard");
  EXPECT_EQ(view.scaleSelected, 2);
  ASSERT_EQ(view.scaleEntries.size(), 4u + 9u + 1u);
  EXPECT_EQ(view.scaleEntries[4], " 50");
  EXPECT_EQ(view.scaleEntries.back(), "Custom");
  EXPECT_TRUE(minmap.ops.empty());
  EXPECT_FALSE(test::peer(*plotter).driver().mapShownFlag);
  EXPECT_EQ(view.unit, 0);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Feet);
}

TEST_F(Window, MetricLocaleStartsInMeters) {
  start(MeasurementSystem::Metric);
  EXPECT_EQ(view.unit, 1);
  // Calculate Hectares is offered with metres (and feet) so that its Ctrl+H
  // works; it used to stay hidden in every unit.
  EXPECT_TRUE(view.visible("mnuHectares"));
  EXPECT_TRUE(view.visible("mnuAcres"));
  start(MeasurementSystem::Unknown);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
}

TEST_F(Window, TypicalEditDrawsTheCourse) {
  entries.click(0, NS);
  entries.type("n\r45\r0\r0\re\r100\r");
  EXPECT_TRUE(entries.boxHasFocus(1, NS));
  const char* expected[] = {"N", "45", "0", "0", "E", "100", "", "", "", ""};
  for (int k = NS; k <= Tag; ++k) EXPECT_EQ(test::peer(*plotter).table().cell(0, k), expected[k - 1]) << k;
  const auto steps = drawnSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_GT(steps[0].args[2], 0);  // north-east: x grows, y shrinks
  EXPECT_NEAR(steps[0].args[3], -steps[0].args[2], 1e-3);
  EXPECT_EQ(minmap.printedTexts(), (std::vector<std::string>{"x"}));  // one redraw
  EXPECT_GT(view.mapChanges, 0);
  EXPECT_EQ(view.autoscalebox.rfind("AutoScale = ", 0), 0u);
}

TEST_F(Window, CopyTurnsPasteBackOn) {
  entries.click(0, Distance);
  entries.type("120");
  entries.selectAll();
  plotter->onMenuOpening(menu::Editmenu);  // empty clipboard: Paste off
  EXPECT_FALSE(view.enabled("Editpaste"));
  plotter->menuCommand("Editcopy");
  EXPECT_EQ(clipboard.text(), "120");
  EXPECT_TRUE(view.enabled("Editpaste"));
  entries.click(0, Chord);
  plotter->menuCommand("Editpaste");
  EXPECT_EQ(entries.boxText(0, Chord), "120");
}

TEST_F(Window, PastedCallFillsTheWholeRow) {
  entries.click(2, Tag);
  entries.type("b");
  clipboard.setText(
      "thence N 45\xB0"
      "30' E 100.00 feet;");
  entries.click(2, Deg);
  plotter->menuCommand("Editpaste");
  const char* expected[] = {"N", "45", "30", "0", "E", "100", "", "", "", "B"};
  for (int k = NS; k <= Tag; ++k) {
    EXPECT_EQ(entries.boxText(2, k), expected[k - 1]) << k;
    EXPECT_EQ(test::peer(*plotter).table().cell(2, k), expected[k - 1]) << k;
  }
  // A text without a whole course is no number: refused.
  clipboard.setText("N 45 E");
  entries.click(3, Distance);
  plotter->menuCommand("Editpaste");
  EXPECT_EQ(entries.boxText(3, Distance), "");
  EXPECT_EQ(entries.boxText(3, NS), "");
  EXPECT_EQ(dialogs.beeps, 1);
}

// A paste into an entry box meets the column's key rules: a number column
// takes the text only when the keyboard would have taken every character of
// it, a letter column takes its first character as a key.
TEST_F(Window, PasteFollowsTheKeyRulesOfTheColumn) {
  struct Case {
    int col;
    const char* shown;
    const char* pasted;
    const char* result;
    bool beep;
  } cases[] = {
      {Distance, "", "abc;DROP", "", true},
      {Distance, "", "12.5 ft", "", true},
      {Distance, "1", "2.5", "12.5", false},
      {Distance, "", "  1,234.56 \r\nnext line", "1,234.56", false},  // the first line, blanks trimmed
      {Deg, "", "-45", "-45", false},  // the keys a number can be typed with (the check comes on leaving)
      {Deg, "", "45\xB0", "", true},
      {Radius, "", "150", "150", false},
      {NS, "", "south", "S", false},
      {NS, "", "xyz", "N", false},  // any other key toggles
      {NS, "N", "q", "S", false},
      {EW, "", " West", "W", false},
      {LR, "", "Left", "L", false},
      {Tag, "B", "point", "", false},  // any other key empties the tag
      {Tag, "", "c", "C", false},
      {NS, "S", "   ", "S", false},  // blanks only: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(columnCaption(c.col)) + " \"" + c.pasted + "\"");
    entries.setBoxText(5, c.col, c.shown);
    entries.click(5, c.col);
    clipboard.setText(c.pasted);
    const int beeps = dialogs.beeps;
    plotter->menuCommand("Editpaste");
    EXPECT_EQ(entries.boxText(5, c.col), c.result);
    EXPECT_EQ(dialogs.beeps - beeps, c.beep ? 1 : 0);
    entries.clickButton();
    dialogs.answerAll(Answer::OK);  // an angle's check on leaving
    EXPECT_EQ(test::peer(*plotter).table().cell(5, c.col), c.result);
    test::peer(*plotter).table().clearRow(5);
    entries.setBoxText(5, c.col, "");
  }
}

TEST_F(Window, LegalDescriptionCommandsWantTheirDialog) {
  for (const char* command : {entry::mnuPasteLegal, entry::mnuImportDeedText}) {
    dialogs.expectMessage(kNotAvailableYet);
    plotter->menuCommand(command);
  }
  // Shows that both commands raised their message; a silent command would leave one in the queue.
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(Window, FileMenuFollowsTheFirstRedraw) {
  plotter->onMenuOpening(menu::mnuFile);
  for (const auto& name : mapShownEntries()) EXPECT_FALSE(view.enabled(name)) << name;
  plotter->toolbar(0);
  plotter->onMenuOpening(menu::mnuFile);
  for (const auto& name : mapShownEntries()) EXPECT_TRUE(view.enabled(name)) << name;
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::OK);
  plotter->toolbar(2);
  plotter->onMenuOpening(menu::mnuFile);
  EXPECT_TRUE(view.enabled("Filesave"));
}

TEST_F(Window, ClearLineEmptiesOnlyTheCurrentTableRow) {
  for (int r = 20; r <= 26; ++r) test::peer(*plotter).table().setCell(r, Distance, std::to_string(r));
  entries.scrollTo(20);
  entries.click(3, Distance);
  dialogs.expectMessage("Are you sure you want to clear the entries of the current line?", Answer::Cancel);
  plotter->toolbar(1);
  EXPECT_EQ(test::peer(*plotter).table().cell(23, Distance), "23");
  dialogs.expectMessage("Are you sure you want to clear the entries of the current line?", Answer::OK);
  plotter->menuCommand("clearLine");
  EXPECT_EQ(test::peer(*plotter).table().cell(23, Distance), "");
  EXPECT_EQ(test::peer(*plotter).table().cell(22, Distance), "22");
  EXPECT_EQ(test::peer(*plotter).table().cell(24, Distance), "24");
  EXPECT_TRUE(entries.boxHasFocus(3, NS));
  EXPECT_EQ(entries.boxText(3, Distance), "");
}

TEST_F(Window, ClearLineEmptiesTheTableRowTheCurrentRowShows) {
  // Rows 3 and 23 full, the rows scrolled by 20: visible row 3 shows table
  // row 23, and its focused box's own write-back covers one field only.
  const char* full[] = {"N", "45", "30", "15", "E", "100", "99", "500", "L", "B"};
  for (int r : {3, 22, 23, 24}) {
    for (int k = NS; k <= Tag; ++k) test::peer(*plotter).table().setCell(r, k, full[k - 1]);
  }
  entries.scrollTo(20);
  entries.click(3, Distance);
  ASSERT_EQ(test::peer(*plotter).entryRows().currentRow(), 3);
  dialogs.expectMessage("Are you sure you want to clear the entries of the current line?", Answer::OK);
  plotter->toolbar(1);
  for (int k = NS; k <= Tag; ++k) {
    EXPECT_EQ(test::peer(*plotter).table().cell(23, k), "") << k;
    EXPECT_EQ(entries.boxText(3, k), "") << k;
    for (int r : {3, 22, 24}) EXPECT_EQ(test::peer(*plotter).table().cell(r, k), full[k - 1]) << r << "," << k;
  }
  EXPECT_TRUE(entries.boxHasFocus(3, NS));
}

TEST_F(Window, ClearAllEmptiesTheDocument) {
  plotter->menuCommand("demosample4");
  entries.scrollTo(30);
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::Cancel);
  plotter->menuCommand("clearAll");
  EXPECT_EQ(test::peer(*plotter).table().cell(0, NS), "E");
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::OK);
  plotter->menuCommand("clearAll");
  EXPECT_EQ(test::peer(*plotter).table().rowExtent(), 50);
  EXPECT_EQ(test::peer(*plotter).table().cell(0, NS), "");
  EXPECT_EQ(view.header, "");
  EXPECT_EQ(entries.scrollValue(), 0);
  EXPECT_TRUE(entries.boxHasFocus(0, NS));
  EXPECT_FALSE(test::peer(*plotter).documentModified());
}

TEST_F(Window, ClearAllFromAnotherRowRightAfterAnEditLeavesTheMapBlank) {
  typeCourse(0, "n\r45\r0\r0\re\r100\r");
  typeCourse(1, "s\r10\r0\r0\rw\r300\r");
  entries.click(3, Distance);
  // There is no \r, so 75 waits in its box when the clearing starts. Its write-back on losing the
  // focus must not draw on the map after the final Cls.
  entries.type("75");
  // From the toolbar, whose button takes the focus, and from the Edit menu,
  // with the edit's box still focused.
  for (const bool fromToolbar : {true, false}) {
    SCOPED_TRACE(fromToolbar ? "toolbar" : "Edit menu");
    // The button takes the focus before the command runs, so the box is left earlier than on the
    // menu path.
    if (fromToolbar) entries.clickButton();
    dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::OK);
    if (fromToolbar) {
      plotter->toolbar(2);
    } else {
      plotter->menuCommand(plotter->menus().find(entry::EditDeleteAll)->command);
    }
    ASSERT_TRUE(dialogs.allConsumed());
    // Reading back() from an empty vector is undefined, so the test must stop here if nothing was
    // recorded.
    ASSERT_FALSE(minmap.ops.empty());
    EXPECT_EQ(minmap.ops.back().name, "Cls")
        << "drawn on the cleared map: " << minmap.ops.back().name << " " << minmap.ops.back().text;
    EXPECT_TRUE(entries.boxHasFocus(0, NS));
    EXPECT_TRUE(view.acresbox.empty());
    // Puts the unstored 75 back for the second pass, which goes through the menu.
    entries.click(3, Distance);
    entries.type("75");
  }
}

TEST_F(Window, AreaButtonFollowsTheUnit) {
  plotter->menuCommand("demosample1");
  plotter->toolbar(4);
  EXPECT_NE(view.acresbox.find(" acres ["), std::string::npos) << view.acresbox;
  // Unit 2 swaps Chains for Yards in the menu but keeps the area in acres; unit 1 changes it to
  // square meters.
  plotter->onUnitSelected(2);
  EXPECT_TRUE(view.visible("mnuYards"));
  EXPECT_FALSE(view.visible("mnuChains"));
  plotter->toolbar(4);
  EXPECT_NE(view.acresbox.find(" acres ["), std::string::npos);
  plotter->onUnitSelected(1);
  plotter->toolbar(4);
  EXPECT_NE(view.acresbox.find(" Square Meters ["), std::string::npos) << view.acresbox;
}

// Each area command reports the area it names whatever the unit: a closed
// 200 x 150 parcel is 30,000 of the unit squared, converted by the exact foot
// (30,000 m2 = 322,917.31 sq ft = 7.41 acres; 30,000 sq ft = 2,787.09 m2).
TEST_F(Window, AreaCommandsReportTheAreaTheyNameInEveryUnit) {
  for (int r = 0; r < 4; ++r) {
    test::peer(*plotter).table().setCell(r, NS, std::string(1, "NESW"[r]));
    test::peer(*plotter).table().setCell(r, Distance, r % 2 == 0 ? "200" : "150");
  }
  test::peer(*plotter).table().getHighest();
  const struct {
    int unit;
    const char* command;  // a menu entry, or "" for the toolbar's Area
    const char* text;
  } cases[] = {
      {1, "mnuAcres", "7.41 acres [322,917.31 sq ft]"},   {1, "mnuHectares", "30000 Square Meters [3.00 Ha]"},
      {1, "", "30000 Square Meters [3.00 Ha]"},           {0, "mnuAcres", "0.69 acres [30,000.00 sq ft]"},
      {0, "mnuHectares", "2787 Square Meters [0.28 Ha]"}, {0, "", "0.69 acres [30,000.00 sq ft]"},
  };
  for (const auto& c : cases) {
    plotter->onUnitSelected(c.unit);
    // Both entries are offered with feet and with metres, so that their
    // shortcuts (Ctrl+A, Ctrl+H) work.
    EXPECT_TRUE(view.visible("mnuAcres"));
    EXPECT_TRUE(view.visible("mnuHectares"));
    view.acresbox.clear();
    if (*c.command)
      plotter->menuCommand(c.command);
    else
      plotter->toolbar(4);
    EXPECT_EQ(view.acresbox, c.text) << c.unit << " " << c.command;
  }
  EXPECT_TRUE(dialogs.allConsumed());
}

// With several lots the area is each lot's, from the ground traverse, and
// their total; the acreage command stays enabled for them.
TEST_F(Window, AreaOfSeveralLotsIsEachLotsAndTheTotal) {
  plotter->menuCommand("demosample4");
  plotter->onMenuOpening(menu::mnuView);
  EXPECT_TRUE(view.enabled("mnuAcres"));
  plotter->menuCommand("mnuAcres");
  EXPECT_EQ(view.acresbox,
            "Lot 1: 22.96 acres [1,000,000.00 sq ft]; Lot 2: 5.17 acres [225,000.00 sq ft]; "
            "Total: 28.12 acres [1,225,000.00 sq ft]");
  // Sample 6: the lot drawn from the point of origin, a triangle of 106.07 x
  // 53.03 / 2; the first lot holds ties alone and has no area.
  plotter->menuCommand("demosample6");
  plotter->toolbar(4);
  EXPECT_EQ(view.acresbox, "0.06 acres [2,812.50 sq ft]");
}

TEST_F(Window, SampleLandsAtTheTopWhateverTheScroll) {
  for (int r = 0; r < 60; ++r) test::peer(*plotter).table().setCell(r, Distance, "7");
  entries.scrollTo(40);
  entries.click(2, Distance);
  entries.type("\b55");  // typed, not yet stored
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  plotter->menuCommand("demosample6");
  EXPECT_EQ(test::peer(*plotter).table().rowExtent(), 5);
  EXPECT_EQ(test::peer(*plotter).table().cell(0, NS), "S");
  EXPECT_EQ(test::peer(*plotter).table().cell(1, Tag), "B");
  for (int r = 5; r < kTableRows; ++r) EXPECT_TRUE(test::peer(*plotter).table().row(r).empty()) << r;
  EXPECT_EQ(entries.scrollValue(), 0);
  EXPECT_EQ(entries.boxText(0, NS), "S");
  EXPECT_TRUE(entries.boxHasFocus(0, NS));
  EXPECT_EQ(view.header.rfind("This is a sample of a lot that closes from TWO sides.", 0), 0u);
  EXPECT_EQ(drawnSteps().size(), 3u);
}

TEST_F(Window, RefusedTextDoesNotFollowTheSampleIntoAnotherRow) {
  test::peer(*plotter).table().setCell(42, Tag, "C");
  entries.scrollTo(40);
  entries.click(2, NS);
  entries.type("n");
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  dialogs.expectMessage("Entries cannot be made on a line with a 'C' or 'N' tag.");  // the box refuses its text when
                                                                                     // the sample takes the focus
  plotter->menuCommand("demosample1");
  for (int r = 8; r < kTableRows; ++r) EXPECT_TRUE(test::peer(*plotter).table().row(r).empty()) << r;
  entries.click(5, Distance);  // leaving row 0's NS stores nothing elsewhere
  for (int r = 8; r < kTableRows; ++r) EXPECT_TRUE(test::peer(*plotter).table().row(r).empty()) << r;
}

TEST_F(Window, ExitAsksOnlyWhenSomethingWouldBeLost) {
  // An empty document quits with no question.
  plotter->menuCommand("Exitmenu");
  EXPECT_EQ(view.quits, 1);

  start();
  // The fake window outlives the restart, so the quit from the first half has to be wiped.
  view.quits = 0;
  entries.click(3, Distance);
  entries.type("12");  // not yet in the table: still data
  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  plotter->menuCommand("Exitmenu");
  EXPECT_EQ(view.quits, 0);
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::YesNoCancel);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Question);

  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  // False keeps the window open. Cancel refuses both ways out, while No lets the closing go ahead.
  EXPECT_FALSE(plotter->onCloseRequest());

  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  EXPECT_TRUE(plotter->onCloseRequest());
}

TEST_F(Window, HeaderTextAloneIsWorthAsking) {
  // The table is empty here; the header alone brings up the question.
  view.header = "Lot 7";
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  plotter->menuCommand("Exitmenu");
  EXPECT_EQ(view.quits, 1);
  EXPECT_TRUE(plotter->onCloseRequest());  // the window closing after Exit asks nothing more
}

TEST_F(Window, CustomScaleCancelledDrawsNothing) {
  const int custom = static_cast<int>(view.scaleEntries.size()) - 1;
  dialogs.expectInput(
      "Enter the customized scale.  For example, if you enter 1000, the system will create a 1000:1 scale.\r\n\r\nThe "
      "customized scales are kept when you exit the system.",
      "");
  plotter->onScaleSelected(custom);
  EXPECT_EQ(view.scaleText, "Custom");
  EXPECT_TRUE(minmap.ops.empty());
  dialogs.expectInput(
      "Enter the customized scale.  For example, if you enter 1000, the system will create a 1000:1 scale.\r\n\r\nThe "
      "customized scales are kept when you exit the system.",
      "1000");
  plotter->onScaleSelected(custom);
  EXPECT_EQ(view.scaleText, "1000:1");
  EXPECT_EQ(test::peer(*plotter).driver().scale().scaleText, "1000:1");
  EXPECT_TRUE(test::peer(*plotter).driver().mapShownFlag);
}

TEST_F(Window, HintsOfTheWindow) {
  plotter->onScaleLabelMouseMove();
  EXPECT_EQ(view.commentbox, "Specify the scale of the mape.");
  plotter->onWindowMouseMove();
  EXPECT_EQ(view.commentbox, "");
}

TEST_F(Window, LaterCommandsSaySo) {
  dialogs.expectMessage("Not available yet.");
  plotter->toolbar(3);
  EXPECT_EQ(dialogs.shown.at(0).icon, Icon::Information);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Custom scales are the user's: added in one run, they are in the scale box
// of the next, after the numeric scales of the settings file.
TEST(CustomScales, AreKeptInTheUserSettingsForTheNextStart) {
  UserSettingsFile store;  // what another run reads back
  struct Run {
    test::FakeMainView view;
    test::FakeEntryView entries;
    test::RecordingSurface minmap;
    test::ScriptedDialogs dialogs;
    test::FakeClipboard clipboard;
    std::unique_ptr<Plotter> plotter;
    explicit Run(UserSettingsFile& s) {
      PlotterPorts ports{view, entries, minmap, dialogs, clipboard};
      ports.userSettings = &s;
      plotter = std::make_unique<Plotter>(ports, SettingsFile{}, MeasurementSystem::ImperialUS);
      entries.attach(test::peer(*plotter).entryRows());
      plotter->startup();
    }
  };
  {
    Run first(store);
    first.dialogs.expectInput(kCustomScalePrompt, "1000");
    first.plotter->menuCommand(entry::addScale);
    first.dialogs.expectInput(kCustomScalePrompt, "0");
    first.dialogs.expectMessage(kCustomScaleNotPositive);
    first.plotter->menuCommand(entry::addScale);
    EXPECT_EQ(first.view.scaleText, "1000:1");
  }
  Run second(store);
  ASSERT_GE(second.view.scaleEntries.size(), 2u);
  EXPECT_EQ(second.view.scaleEntries[second.view.scaleEntries.size() - 2], "1000:1");
  EXPECT_EQ(second.view.scaleEntries.back(), "Custom");
  EXPECT_EQ(second.view.scaleText, "Standard");
  EXPECT_EQ(std::count(second.view.scaleEntries.begin(), second.view.scaleEntries.end(), "0:1"), 0);
}

}  // namespace
}  // namespace quorvel
