#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/samples.h"
#include "output/data_printout.h"
#include "support/fake_print_host.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::SurfaceOp;

// A letter page with a fixed-pitch stand-in font: at 12 points a character
// is 144 twips wide (one tab column) and a line 240 twips high.
struct DataPrint : ::testing::Test {
  CourseTable table;
  test::ScriptedDialogs dialogs;
  test::FakePrintHost host;
  test::RecordingSurface& page = host.page;
  std::string header;

  void SetUp() override { page.followFontSize(12, 20); }
  void print() { filePrintData(host, dialogs, table, header); }

  // One printed line: its y (page twips from the top of the printable area)
  // and its texts with their tab columns.
  struct Line {
    double y;
    std::vector<std::pair<int, std::string>> cells;
  };
  // The lines below the second rule, up to "end".
  std::vector<Line> rowLines() const {
    std::vector<Line> out;
    int rules = 0;
    for (const auto& op : page.ops) {
      if (op.name == "LineStep") ++rules;
      if (rules < 2 || (op.name != "Print" && op.name != "PrintKeep")) continue;
      if (op.text == "end") break;
      const double y = op.args[1] - op.scaleTop;
      if (out.empty() || out.back().y != y) out.push_back({y, {}});
      if (!op.text.empty()) out.back().cells.push_back({static_cast<int>(op.args[0] / 144) + 1, op.text});
    }
    // the empty line below the rule holds no cell
    if (!out.empty() && out.front().cells.empty()) out.erase(out.begin());
    return out;
  }
};

TEST_F(DataPrint, SampleFiveListsItsEightRowsAtTheirColumns) {
  loadSample(5, table);
  print();
  const auto lines = rowLines();
  ASSERT_EQ(lines.size(), 8u);
  using Cells = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(lines[0].cells, (Cells{{1, "S"}, {23, "100"}}));
  EXPECT_EQ(lines[1].cells, (Cells{{23, "300"}, {47, "500"}, {59, "R"}}));
  EXPECT_EQ(lines[4].cells, (Cells{{23, "300"}, {47, "500"}, {59, "L"}}));
  EXPECT_EQ(lines[7].cells, (Cells{{64, "C"}}));
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(lines[i].y - lines[i - 1].y, 240);
  // the listing stands 1080 twips in from the printable area's left edge
  for (size_t i = 1; i < page.ops.size(); ++i) {  // after the empty line that opens the job
    const SurfaceOp& op = page.ops[i];
    if (op.name == "Print" || op.name == "PrintKeep") {
      EXPECT_FLOAT_EQ(op.scaleLeft, -1080);
    }
  }
  EXPECT_EQ(page.printedTexts().back(), "end");
  EXPECT_EQ(page.ops.back().name, "EndDoc");
}

TEST_F(DataPrint, HeaderBetweenTwoRulesBelowFourEmptyLines) {
  print();  // empty description, empty table
  std::vector<SurfaceOp> rules = page.opsNamed("LineStep");
  ASSERT_EQ(rules.size(), 2u);
  // two empty lines, no description, two more: the first rule 4 lines down
  EXPECT_DOUBLE_EQ(rules[0].args[1] - rules[0].scaleTop, 4 * 240);
  EXPECT_DOUBLE_EQ(rules[0].args[0], 0);
  EXPECT_DOUBLE_EQ(rules[0].args[2], 12240 - 2160);
  EXPECT_DOUBLE_EQ(rules[0].args[3], 0);
  // one empty line, the header line, the second rule, one empty line, "end"
  EXPECT_DOUBLE_EQ(rules[1].args[1] - rules[1].scaleTop, 6 * 240);
  std::vector<std::pair<double, std::string>> header;
  for (const auto& op : page.ops) {
    if (!op.text.empty() && op.text != "end") header.push_back({op.args[0], op.text});
  }
  const std::vector<std::pair<double, std::string>> want = {
      {0, "NS"},         {4 * 144, "Deg"},       {9 * 144, "Min"},    {14 * 144, "Sec"},
      {19 * 144, "EW"},  {22 * 144, "Distance"}, {34 * 144, "Chord"}, {46 * 144, "Radius"},
      {58 * 144, "L-R"}, {63 * 144, "Tag"},
  };
  EXPECT_EQ(header, want);
  const SurfaceOp end = page.opsNamed("Print").back();
  EXPECT_EQ(end.text, "end");
  EXPECT_DOUBLE_EQ(end.args[1], 7 * 240);
}

TEST_F(DataPrint, DescriptionWrapsUntrimmedAtWidthLess2160) {
  // a word may end at 12240 - 2160 = 10080: 70 characters
  header = " " + std::string(60, 'a') + " bbbbbbbbb";
  print();
  std::vector<SurfaceOp> words;
  for (const auto& op : page.opsNamed("PrintKeep")) {
    if (op.text == "NS") break;
    words.push_back(op);
  }
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, " ");  // untrimmed
  EXPECT_DOUBLE_EQ(words[0].args[1], 2 * 240);
  EXPECT_EQ(words[1].text, std::string(60, 'a') + " ");
  EXPECT_EQ(words[2].text, "bbbbbbbbb");  // 62 + 9 = 71 columns: next line
  EXPECT_DOUBLE_EQ(words[2].args[0], 0);
  EXPECT_DOUBLE_EQ(words[2].args[1], 3 * 240);
  // the first of the two empty lines ends the description's line
  EXPECT_DOUBLE_EQ(page.opsNamed("LineStep")[0].args[1], 5 * 240);
}

TEST_F(DataPrint, ALongFieldPushesTheRestOfTheRowToTheNextLine) {
  table = test::tableOf({{"N", "45", "", "", "E", "1234567890.123", "7", "8", "L", "B"}});
  print();
  const auto lines = rowLines();
  ASSERT_EQ(lines.size(), 2u);
  using Cells = std::vector<std::pair<int, std::string>>;
  // Distance from column 23 runs to column 36, past Chord's column 35
  EXPECT_EQ(lines[0].cells, (Cells{{1, "N"}, {5, "45"}, {20, "E"}, {23, "1234567890.123"}}));
  EXPECT_EQ(lines[1].cells, (Cells{{35, "7"}, {47, "8"}, {59, "L"}, {64, "B"}}));
}

TEST_F(DataPrint, EmptyRowsSkippedUpToRowExtentAsItStands) {
  table = test::tableOf({{"N", "", "", "", "", "10", "", "", "", ""},
                         {"", "", "", "", "", "", "", "", "", ""},
                         {"", " ", "", "", "", "", "", "", "", ""},  // a blank counts as text
                         {"E", "", "", "", "", "20", "", "", "", ""}});
  table.setCell(20, NS, "S");
  table.setCell(40, NS, "W");  // beyond RowExtent + 1
  table.setRowExtent(19);      // not recomputed by the listing
  print();
  const auto lines = rowLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].cells.front().second, "N");
  EXPECT_EQ(lines[1].cells, (std::vector<std::pair<int, std::string>>{{5, " "}}));
  EXPECT_EQ(lines[2].cells.front().second, "E");
  EXPECT_EQ(lines[3].cells.front().second, "S");
  EXPECT_EQ(table.rowExtent(), 19);
}

TEST_F(DataPrint, EveryCopyIsAJobInCourierAndTheFontComesBack) {
  loadSample(5, table);
  header = "Lot 7";
  page.setFontName("Arial");
  page.setFontSize(10);
  host.copies = 2;
  print();
  const auto jobs = page.jobs();
  ASSERT_EQ(jobs.size(), 2u);
  ASSERT_EQ(jobs[0].size(), jobs[1].size() + 1);  // the first opens with an empty line
  for (size_t i = 0; i < jobs[1].size(); ++i) {
    EXPECT_EQ(jobs[0][i + 1].text, jobs[1][i].text);
    EXPECT_EQ(jobs[0][i + 1].args, jobs[1][i].args);
    EXPECT_EQ(jobs[1][i].fontName, "Courier");
    EXPECT_EQ(jobs[1][i].fontSize, 12);
    EXPECT_FALSE(jobs[1][i].fontBold);
  }
  EXPECT_EQ(page.fontName(), "Arial");
  EXPECT_EQ(page.fontSize(), 10);
  EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.done, 1);
}

TEST_F(DataPrint, CancelPrintsNothing) {
  loadSample(5, table);
  host.copies = 0;
  print();
  EXPECT_TRUE(page.ops.empty());
  EXPECT_EQ(page.fontName(), "Default");
}

TEST_F(DataPrint, AJobThatCannotStartIsTold) {
  page.failJobs("the printer is not available");
  dialogs.expectMessage("The printout could not be made: the printer is not available.");
  print();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(page.fontName(), "Default");
}

}  // namespace
}  // namespace quorvel
