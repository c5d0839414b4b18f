// The Conversions menu from the window's controller: every entry runs its
// conversion or calculator, the shortcut conversions edit the focused field,
// and the whole-table conversions rewrite the table and switch the unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/plotter.h"
#include "calc/calculators.h"
#include "calc/conversions.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

struct Conversions : ::testing::Test, test::PlotterFixture {
  void SetUp() override { start(MeasurementSystem::ImperialUS); }
  // The entry's command, as the window passes it.
  void choose(const char* name, int index = -1) {
    const MenuItem* item = plotter->menus().find(name, index);
    ASSERT_NE(item, nullptr) << name;
    plotter->menuCommand(item->command, item->index);
  }
  int redraws() const { return static_cast<int>(minmap.printedTexts().size()); }  // one "x" per redraw
};

// One menu entry with the prompt it must show, the answer typed, and the texts expected on the
// result line and the clipboard.
struct MenuCase {
  const char* entry;
  std::string prompt;
  std::string answer;
  std::string resultLine;
  std::string clipboard;  // "" when the entry leaves it alone
};

TEST_F(Conversions, EveryEntryAsksAndAnswersOnTheResultLine) {
  const MenuCase cases[] = {
      {entry::mnuChains, unitConversionPrompt(UnitConversion::Chains), "10.05", "10.05 Chains = 663.3 feet", "663.3"},
      {entry::mnuLinks, unitConversionPrompt(UnitConversion::Links), "5", "5 Links = 3.3 feet", "3.3"},
      {entry::mnuRods, unitConversionPrompt(UnitConversion::Rods), "1", "1 Rods = 16.5 feet", "16.5"},
      {entry::mnuPerches, unitConversionPrompt(UnitConversion::Perches), "1", "1 Perches = 16.5 feet", "16.5"},
      {entry::mnuFurlongs, unitConversionPrompt(UnitConversion::Furlongs), "1", "1 Furlongs = 660.0 feet", "660.0"},
      {entry::mnuVaras, unitConversionPrompt(UnitConversion::Varas), "1", "1 Varas = 2.7778 feet", "2.7778"},
      {entry::mnuYards, unitConversionPrompt(UnitConversion::Yards), "2", "2 Yards = 6.0 Feet", "6.0"},
      {entry::mnuFeetToMeters, unitConversionPrompt(UnitConversion::FeetToMeters), "3.281", "3.281 Feet = 1.0 Meters",
       "1.0"},
      // A metre is 1 / 0.3048 ft, by the exact foot.
      {entry::mnuMetersToFeet, unitConversionPrompt(UnitConversion::MetersToFeet), "1", "1 Meters = 3.2808 Feet",
       "3.2808"},
      {entry::mnuGiveArc, calculatorInfo(Calculator::Arc).prompt, "150.35 250.50", "Arc Length  = 152.7034",
       "152.7034"},
      {entry::mnuGiveChord, calculatorInfo(Calculator::Chord).prompt, "1800.35 1200.50", "Chord  = 1636.322",
       "1636.322"},
      {entry::mnuGiveAngle, calculatorInfo(Calculator::Angle).prompt, "50  26.96", "Angle = 106\xB0 15' 38.617''", ""},
      {entry::mnuChordTangent, calculatorInfo(Calculator::Tangent).prompt, "50  75.50",
       "Angle (difference) = 19\xB0 20' 13.64''", ""},
      {entry::mnuReciprocal, calculatorInfo(Calculator::Reciprocal).prompt, "45 10 20",
       "Reciprocal of 45 10 20 = 44  49  40", ""},
  };
  for (const MenuCase& c : cases) {
    clipboard.clear();
    dialogs.expectInput(c.prompt, c.answer);
    choose(c.entry);
    EXPECT_EQ(view.acresbox, c.resultLine) << c.entry;
    EXPECT_EQ(clipboard.text(), c.clipboard) << c.entry;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Conversions, ShortcutConvertsTheFocusedFieldAndTheTableFollows) {
  entries.click(0, NS);
  entries.type("n\r45\r0\r0\re\r10.05");
  choose(entry::mnuShortcutChains);  // Ctrl+F5
  EXPECT_EQ(entries.boxText(0, Distance), "663.3");
  EXPECT_TRUE(entries.boxHasFocus(0, Distance));
  const int before = redraws();
  entries.type("\r");  // on to the next row: stored, validated, drawn
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "663.3");
  EXPECT_EQ(redraws(), before + 1);

  entries.click(1, Distance);
  choose(entry::mnuShortcutPerches);  // an empty field stays empty
  choose(entry::mnuShortcutVaras);
  EXPECT_EQ(entries.boxText(1, Distance), "");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Conversions, GlobalConversionRewritesTheTableRefreshesTheRowsAndSelectsFeet) {
  start(MeasurementSystem::Metric);
  ASSERT_EQ(view.unit, 1);
  test::peer(*plotter).table().setRowExtent(30);
  test::peer(*plotter).table().setCell(0, Distance, "10");
  test::peer(*plotter).table().setCell(25, Distance, "0.005");
  test::peer(*plotter).table().setCell(25, Radius, "1.5");
  entries.scrollTo(20);
  view.acresbox = "Gap = 0";
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(1)), Answer::Yes);
  choose(entry::mnuGlobal, 1);  // From Chains/Links to Feet
  EXPECT_EQ(dialogs.shown.at(0).title, "Global Conversion");
  EXPECT_EQ(view.acresbox, "");
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "660");
  EXPECT_EQ(entries.boxText(5, Distance), "0.33");  // table row 25
  EXPECT_EQ(entries.boxText(5, Radius), "99");
  EXPECT_EQ(view.unit, 0);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Feet);
  EXPECT_TRUE(view.visible(entry::mnuChains));
}

TEST_F(Conversions, FeetToMetersConvertsBackAndSelectsMeters) {
  // 1000 ft is 304.8 m by the exact foot (the factor 3.281 made 3281 ft
  // 1000 m; it is 1000.05 m).
  test::peer(*plotter).table().setCell(0, Distance, "1000");
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)), Answer::Yes);
  choose(entry::mnuGlobalFeetToMeters);
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "304.8");
  EXPECT_EQ(entries.boxText(0, Distance), "304.8");
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
  EXPECT_EQ(view.unit, 1);
}

TEST_F(Conversions, AFailedGlobalConversionChangesNothingAtAll) {
  plotter->onUnitSelected(2);  // Other
  test::peer(*plotter).table().setRowExtent(10);
  test::peer(*plotter).table().setCell(0, Distance, "10");
  test::peer(*plotter).table().setCell(4, Chord, "about 5");
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(5)), Answer::Yes);
  dialogs.expectMessage("Row 5, Chord: \"about 5\" is not a number.  Nothing was converted.");
  choose(entry::mnuGlobal, 5);  // From Yards to Feet
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "10");
  EXPECT_EQ(entries.boxText(0, Distance), "");  // not refreshed either
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Other);
  EXPECT_TRUE(view.visible(entry::mnuYards));
}

TEST_F(Conversions, AFigureTypedIntoTheFocusedBoxIsConvertedWithTheTable) {
  entries.click(0, NS);
  entries.type("n\r45\r0\r0\re\r3");  // the distance is still in its box
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(5)), Answer::Yes);
  choose(entry::mnuGlobal, 5);
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "9");
  EXPECT_EQ(entries.boxText(0, Distance), "9");
  EXPECT_TRUE(entries.boxHasFocus(0, Distance));
}

TEST_F(Conversions, MenuVisibilityFollowsTheUnit) {
  const char* surveyEntries[] = {entry::mnuChains,   entry::mnuLinks,          entry::mnuRods,  entry::mnuPerches,
                                 entry::mnuFurlongs, entry::mnuShortcutChains, entry::mnuAcres, entry::mnuHectares};
  for (int unit : {0, 1, 2}) {
    plotter->onUnitSelected(unit);
    for (const char* name : surveyEntries) EXPECT_EQ(view.visible(name), unit != 2) << name << " unit " << unit;
    EXPECT_EQ(view.visible(entry::mnuYards), unit == 2) << unit;
    // The rest of the menu shows whatever the unit.
    for (const char* name : {entry::mnuVaras, entry::mnuFeetToMeters, entry::mnuShortcutVaras, entry::mnuGiveArc})
      EXPECT_TRUE(view.visible(name)) << name << " unit " << unit;
  }
}

}  // namespace
}  // namespace quorvel
