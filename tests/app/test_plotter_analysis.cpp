#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/analysis_report.h"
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

// The dialog as the controller sees it: open or not, and how often it was
// told to show the panel.
struct FakeClosureView : ClosureView {
  bool open = false;
  int shows = 0, changes = 0;
  void showClosure() override {
    // Opening is remembered, so closureShown answers true afterwards. A test closes the dialog by
    // setting the flag to false itself.
    open = true;
    ++shows;
  }
  bool closureShown() const override { return open; }
  void closureChanged() override { ++changes; }
};

using Rows = std::vector<std::array<const char*, 10>>;

// The pentagon of the blunder finder's tests, its fourth side typed S 64 W
// for S 46 W, after `blank` empty rows.
Rows spoiledPentagon() {
  // With 46 in place of 64 in the fourth row, the five courses close to within the rounding of
  // their figures, so the misclosure comes almost wholly from that one entry.
  return {
      {"N", "16", "18", "50", "E", "427.20", "", "", "", ""}, {"N", "72", "4", "19", "E", "357.35", "", "", "", ""},
      {"S", "23", "48", "21", "E", "371.62", "", "", "", ""}, {"S", "64", "2", "30", "W", "388.97", "", "", "", ""},
      {"N", "74", "44", "42", "W", "342.05", "", "", "", ""},
  };
}

struct AnalysisWindow : ::testing::Test, test::PlotterFixture {
  FakeClosureView closure;

  void SetUp() override {
    start();
    plotter->closure().setView(&closure);
  }
  // The rows from table row `first` on, shown in the entry rows.
  void load(const Rows& rows, int first = 0) {
    for (size_t r = 0; r < rows.size(); ++r) {
      for (int k = 0; k < 10; ++k) test::peer(*plotter).table().setCell(first + static_cast<int>(r), k + 1, rows[r][k]);
    }
    test::peer(*plotter).table().getHighest();
    test::peer(*plotter).entryRows().populateFields();
  }
  void analyze() { plotter->menuCommand(entry::mnuAnalyze); }
  const ClosurePanel& panel() const { return plotter->closure().panel(); }
};

TEST_F(AnalysisWindow, TheMapMenuEntryRedrawsAndOpensTheDialog) {
  const MenuItem* item = view.shownMenus.find(entry::mnuAnalyze);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->caption, "Analy&ze Closure...");
  load(spoiledPentagon());
  analyze();
  EXPECT_TRUE(test::peer(*plotter).driver().mapShownFlag);
  EXPECT_EQ(closure.shows, 1);
  // 2 x 388.97 sin 9 deg = 121.70 toward N 34°57'30" W, 1,887.19 / 121.7;
  // closed the other way, from the end back to the point of beginning.
  ASSERT_EQ(panel().summary().size(), 1u);
  EXPECT_EQ(panel().summary()[0].rfind("Misclosure 121.", 0), 0u);
  EXPECT_NE(panel().summary()[0].find("ft, end to POB S 34\xB0"
                                      "57'"),
            std::string::npos);
  EXPECT_NE(panel().summary()[0].find(", precision 1:15, area "), std::string::npos);
  ASSERT_FALSE(panel().suspects().empty());
  EXPECT_EQ(panel().suspects()[0].text.rfind("Row 4: bearing S 64\xB0"
                                             "02'30\" W may be S 46\xB0"
                                             "02'30\" W (degree "
                                             "digits transposed); misclosure then 0.0",
                                             0),
            0u);
  const ReportTable t = panel().table();
  EXPECT_EQ(t.headers.front(), "Point");
  EXPECT_EQ(t.rows.size(), 6u);  // the point of beginning and five corners
}

TEST_F(AnalysisWindow, TheDialogFollowsEveryRedrawWhileOpen) {
  load(spoiledPentagon());
  plotter->menuCommand(entry::mnuRedraw);
  EXPECT_EQ(closure.changes, 0);  // not open: nothing analysed
  analyze();
  const int before = closure.changes;
  plotter->menuCommand(entry::mnuGap);
  // Greater than, because one command may notify the dialog more than once.
  EXPECT_GT(closure.changes, before);
  closure.open = false;
  const int closed = closure.changes;
  // With the dialog closed, the same redraw must leave the count as it was.
  plotter->menuCommand(entry::mnuRedraw);
  EXPECT_EQ(closure.changes, closed);
}

TEST_F(AnalysisWindow, ChoosingASuspectSelectsItsRow) {
  // The pentagon from table row 20 on: its spoiled side is row 23, out of
  // sight until the rows scroll.
  Rows rows(20, {"", "", "", "", "", "", "", "", "", ""});
  for (const auto& r : spoiledPentagon()) rows.push_back(r);
  load(rows);
  analyze();
  ASSERT_FALSE(panel().suspects().empty());
  EXPECT_EQ(panel().suspects()[0].suspect.row, 23);
  plotter->closure().onSuspectChosen(0);
  const int s = entries.scrollValue();
  EXPECT_LE(s, 23);
  EXPECT_GT(s + kVisibleRows, 23);
  EXPECT_TRUE(entries.boxHasFocus(23 - s, NS));
  EXPECT_EQ(entries.boxText(23 - s, Deg), "64");
  // A choice out of range does nothing.
  plotter->closure().onSuspectChosen(99);
  EXPECT_TRUE(entries.boxHasFocus(23 - s, NS));
}

TEST_F(AnalysisWindow, ApplyWritesTheCallAndUndoTakesItBackInOneStep) {
  load(spoiledPentagon());
  analyze();
  const CourseRow spoiled = test::peer(*plotter).table().row(3);
  ASSERT_FALSE(panel().suspects().empty());
  plotter->closure().apply(0);
  EXPECT_EQ(test::peer(*plotter).table().cell(3, Deg), "46");
  EXPECT_EQ(test::peer(*plotter).table().cell(3, NS), "S");
  EXPECT_EQ(test::peer(*plotter).table().cell(3, Min), "2");
  EXPECT_EQ(test::peer(*plotter).table().cell(3, EW), "W");
  EXPECT_EQ(entries.boxText(3, Deg), "46");
  // Redrawn and analysed anew: the pentagon closes to the rounding of its calls.
  ASSERT_TRUE(panel().analysis().lots.at(0).precision);
  EXPECT_GT(*panel().analysis().lots[0].precision, 100000);
  EXPECT_TRUE(panel().suspects().empty());
  EXPECT_TRUE(plotter->closure().undoAvailable());
  plotter->onMenuOpening(menu::Editmenu);
  EXPECT_TRUE(view.enabled(entry::EditUndo));

  // Edit > Undo: the whole row comes back at once, and the suspect with it.
  plotter->menuCommand(entry::EditUndo);
  EXPECT_TRUE(test::peer(*plotter).table().row(3) == spoiled);
  EXPECT_EQ(entries.boxText(3, Deg), "64");
  EXPECT_FALSE(plotter->closure().undoAvailable());
  ASSERT_FALSE(panel().suspects().empty());
  EXPECT_EQ(panel().suspects()[0].suspect.row, 3);
}

TEST_F(AnalysisWindow, AnEditAfterApplyEndsTheUndo) {
  load(spoiledPentagon());
  analyze();
  plotter->closure().apply(0);
  ASSERT_TRUE(plotter->closure().undoAvailable());
  // The user types a new distance into the first row and leaves it.
  entries.click(0, Distance);
  entries.selectAll();
  entries.type("427.25");
  entries.click(1, NS);
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "427.25");
  EXPECT_FALSE(plotter->closure().undoAvailable());
  plotter->closure().undo();
  EXPECT_EQ(test::peer(*plotter).table().cell(3, Deg), "46");  // the correction stays
}

TEST_F(AnalysisWindow, CopyPutsTheReportOnTheClipboard) {
  load(spoiledPentagon());
  analyze();
  plotter->closure().copy();
  EXPECT_EQ(clipboard.text(), reportText(panel().analysis(), Unit::Feet, "\r\n"));
  EXPECT_NE(clipboard.text().find("\r\nSuspects:\r\n  Row 4: bearing"), std::string::npos);
}

TEST_F(AnalysisWindow, TheAdjustmentChoiceAddsTheAdjustedColumns) {
  load(spoiledPentagon());
  analyze();
  EXPECT_EQ(panel().table().headers.size(), 7u);
  const int changes = closure.changes;
  plotter->closure().onMethodChosen(AdjustMethod::Compass);
  EXPECT_EQ(closure.changes, changes + 1);
  EXPECT_EQ(panel().method(), AdjustMethod::Compass);
  const ReportTable t = panel().table();
  ASSERT_EQ(t.headers.size(), 11u);
  EXPECT_EQ(t.headers[6], "Adj. bearing");
  // The last corner lands on the point of beginning.
  EXPECT_EQ(t.rows.back()[8], t.rows.front()[4]);
  EXPECT_EQ(t.rows.back()[9], t.rows.front()[5]);
  EXPECT_NE(plotter->closure().panel().report().find("Adjusted by the compass rule: area "), std::string::npos);
}

TEST_F(AnalysisWindow, SeveralLotsAndAnEmptyTable) {
  analyze();
  EXPECT_EQ(panel().summary(), (std::vector<std::string>{"No courses"}));
  EXPECT_TRUE(panel().suspects().empty());
  EXPECT_TRUE(panel().suspectNotes().empty());

  plotter->menuCommand(entry::demosample4);
  const std::vector<std::string> summary = panel().summary();
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0],
            "Lot 1: Misclosure 0.00 ft, closed by a computed course N 90\xB0"
            "00'00\" W 1,000.00 ft, area 22.96 acres");
  EXPECT_EQ(summary[1],
            "Lot 2: Misclosure 0.00 ft, closed by a computed course N 78\xB0"
            "41'24\" W 509.90 ft, area 5.17 acres");
  const ReportTable t = panel().table();
  EXPECT_EQ(t.headers.front(), "Lot");
  EXPECT_EQ(t.rows.front().front(), "1");
  EXPECT_EQ(t.rows.back().front(), "2");
  for (const auto& row : t.rows) EXPECT_EQ(row.size(), t.headers.size());

  // Clear All empties the open dialog too.
  dialogs.expectMessage(kClearAllQuestion, Answer::OK);
  plotter->menuCommand(kClearAll);
  EXPECT_EQ(panel().summary(), (std::vector<std::string>{"No courses"}));
}

TEST_F(AnalysisWindow, ALotWithoutSuspectsSaysWhy) {
  // The sides miss by 0.40 ft north to south and 0.30 ft east to west, 0.50 ft in all. The error
  // is spread over both directions, so correcting one call does not remove it.
  load({{"N", "", "", "", "", "400.00", "", "", "", ""},
        {"E", "", "", "", "", "300.00", "", "", "", ""},
        {"S", "", "", "", "", "400.40", "", "", "", ""},
        {"W", "", "", "", "", "299.70", "", "", "", ""}});
  analyze();
  EXPECT_TRUE(panel().suspects().empty());
  EXPECT_EQ(panel().suspectNotes(), (std::vector<std::string>{"No single call explains the misclosure."}));
}

}  // namespace
}  // namespace quorvel
