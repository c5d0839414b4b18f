#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/map_printout.h"
#include "output/page_text.h"
#include "support/fake_print_host.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Row;
using test::SurfaceOp;
using test::tableOf;

const Row kEmpty{"", "", "", "", "", "", "", "", "", ""};

// Where an operation lands on the page: twips from the top-left corner of the
// printable area.
double pageX(const SurfaceOp& op) { return op.args[0] - op.scaleLeft; }
double pageY(const SurfaceOp& op) { return op.args[1] - op.scaleTop; }

// A letter page (12240 x 15840 twips) whose stand-in font is 10 twips wide
// and 20 twips high per point: 120 x 240 at 12 points, 78 x 156 at 7.8.
struct MapPrint : ::testing::Test {
  CourseTable table;
  test::RecordingSurface minmap;
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};
  test::FakePrintHost host;
  test::RecordingSurface& page = host.page;
  MapPrintSource source{"Lot 7", "AutoScale = 333"};

  void SetUp() override { page.followFontSize(10, 20); }

  void load(std::initializer_list<Row> rows) { table = tableOf(rows); }
  void print() { Fileprint(host, dialogs, driver, table, source); }

  // A table whose highest filled row is `row` (a lone "B" tag there).
  void filledUpTo(int row) {
    table = tableOf({{"N", "", "", "", "", "100", "", "", "", ""}});
    table.setCell(row, Tag, "B");
  }

  // The printer's line steps drawn before the map: the arrow and the N.
  std::vector<SurfaceOp> arrowSteps() const {
    std::vector<SurfaceOp> out;
    for (const auto& op : page.ops) {
      if (op.name == "PrintKeep" && op.text.rfind("Scale", 0) == 0) break;
      if (op.name == "LineStep") out.push_back(op);
    }
    return out;
  }
  // The operations of the redraw's print pass: after the scale line (and
  // its unit label) up to the lower block.
  std::vector<SurfaceOp> mapOps() const {
    std::vector<SurfaceOp> out;
    bool inMap = false;
    for (size_t i = 0; i < page.ops.size(); ++i) {
      const SurfaceOp& op = page.ops[i];
      if (isLowerBlock(op)) break;
      if (inMap) out.push_back(op);
      if (op.name == "PrintKeep" && op.fontSize == 7.8 && !inMap) {
        inMap = true;
        if (i + 1 < page.ops.size() && page.ops[i + 1].text.rfind(" (", 0) == 0) ++i;
      }
    }
    return out;
  }
  // The texts of the reference list (and of the second page), in order.
  std::vector<SurfaceOp> listPrints() const {
    std::vector<SurfaceOp> out;
    bool inList = false;
    for (const auto& op : page.ops) {
      if (isLowerBlock(op)) inList = true;
      if (inList && (op.name == "Print" || op.name == "PrintKeep") && !op.text.empty()) out.push_back(op);
    }
    return out;
  }
  bool isLowerBlock(const SurfaceOp& op) const {
    return op.name == "NewPage" || op.name == "EndDoc" || op.scaleTop == static_cast<float>(3720 - page.Height());
  }
};

TEST_F(MapPrint, CancelInThePrintDialogChangesNothing) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  host.copies = 0;
  print();
  EXPECT_EQ(host.dialogs, 1);
  EXPECT_TRUE(page.ops.empty());
  EXPECT_TRUE(minmap.ops.empty());
  EXPECT_TRUE(host.busy.empty());
  EXPECT_EQ(page.FontName(), "Default");
  EXPECT_FALSE(driver.state().PrintPass);
}

TEST_F(MapPrint, NorthArrowAboveTheListOnTheFirstPage) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});  // RowExtent 10: 6 x 240 = 1440
  print();
  const auto steps = arrowSteps();
  ASSERT_EQ(steps.size(), 10u);
  // base 840 from the left, Height - 4300 = 11540 below the top; the outline
  // goes up the shaft, out to the head, to the tip 540 above the base and back
  const double base = 15840 - 4300;
  const std::vector<std::vector<double>> outline = {
      {840, base, 0, -300},        {840, base - 300, -120, 0},  {720, base - 300, 240, -240},
      {960, base - 540, 240, 240}, {1200, base - 300, -120, 0}, {1080, base - 300, 0, 300},
      {1080, base, -240, 0},       {930, base - 60, 0, -120},   {930, base - 180, 60, 120},
      {990, base - 60, 0, -120},
  };
  for (size_t i = 0; i < outline.size(); ++i) {
    EXPECT_DOUBLE_EQ(pageX(steps[i]), outline[i][0]) << i;
    EXPECT_DOUBLE_EQ(pageY(steps[i]), outline[i][1]) << i;
    EXPECT_DOUBLE_EQ(steps[i].args[2], outline[i][2]) << i;
    EXPECT_DOUBLE_EQ(steps[i].args[3], outline[i][3]) << i;
  }
}

struct ArrowCase {
  const char* name;
  int lastRow;  // highest filled row
  int16_t ReferenceList;
  double baseBelowTop;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class MapPrintArrow : public MapPrint, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(MapPrintArrow, BaseHeight) {
  filledUpTo(GetParam().lastRow);
  driver.printOptions().ReferenceList = GetParam().ReferenceList;
  print();
  const auto steps = arrowSteps();
  ASSERT_FALSE(steps.empty());
  EXPECT_DOUBLE_EQ(pageY(steps[0]), GetParam().baseBelowTop);
  EXPECT_DOUBLE_EQ(pageX(steps[0]), 840);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapPrintArrow,
                         ::testing::Values(ArrowCase{"ListOnFirstPage", 4, 1, 15840 - 4300},
                                           ArrowCase{"NoList", 4, 0, 15840 - 2140},
                                           // RowExtent 24: 13 x 240 = 3120 > 3000
                                           ArrowCase{"ListOnSecondPage", 23, 1, 15840 - 2140},
                                           ArrowCase{"NoListLongTable", 23, 0, 15840 - 2140}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPrint, ScaleLineTwoLinesBelowTheTopOfTheN) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.setScaleText("100");
  print();
  const auto prints = page.ops;
  size_t i = 0;
  while (i < prints.size() && !(prints[i].name == "PrintKeep" && prints[i].text == "Scale = 1:100")) ++i;
  ASSERT_LT(i, prints.size());
  const SurfaceOp& scale = prints[i];
  const double topOfN = 15840 - 4300 - 180;
  EXPECT_DOUBLE_EQ(pageX(scale), 720);
  EXPECT_DOUBLE_EQ(pageY(scale), topOfN + 2 * 156);  // two empty lines of 7.8 points
  EXPECT_EQ(scale.fontSize, 7.8);
  EXPECT_FALSE(scale.fontBold);
  EXPECT_EQ(scale.fontName, "Arial");
  const SurfaceOp& unit = prints[i + 1];
  EXPECT_EQ(unit.name, "Print");
  EXPECT_EQ(unit.text, " (Feet)");
  EXPECT_DOUBLE_EQ(pageX(unit), 720 + 13 * 78);  // right after the scale text
}

struct ScaleCase {
  const char* name;
  const char* scaleText;
  const char* autoscale;
  Unit unit;
  int16_t ReferenceList;
  std::string line;
  std::string unitLabel;  // "" when none is printed
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class MapPrintScale : public MapPrint, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MapPrintScale, Texts) {
  const ScaleCase& c = GetParam();
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.setScaleText(c.scaleText);
  driver.setUnit(c.unit);
  driver.printOptions().ReferenceList = c.ReferenceList;
  source.autoscaleCaption = c.autoscale;
  print();
  std::vector<std::string> texts;
  for (const auto& op : page.ops) {
    if (op.name == "PrintKeep" && op.fontSize == 7.8 && texts.empty()) texts.push_back(op.text);
    if (!texts.empty() && op.name == "Print" && op.text.rfind(" (", 0) == 0) texts.push_back(op.text);
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], c.line);
  EXPECT_EQ(texts.size() > 1 ? texts[1] : std::string(), c.unitLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPrintScale,
    ::testing::Values(ScaleCase{"Numeric", " 100", "AutoScale = 333", Unit::Feet, 1, "Scale = 1:100", " (Feet)"},
                      ScaleCase{"ShortestForm", "62.50", "", Unit::Feet, 1, "Scale = 1:62.5", " (Feet)"},
                      ScaleCase{"Custom", "1000:1", "", Unit::Meters, 1, "Scale = 1:1000", " (Meters)"},
                      ScaleCase{"AutoScaleKeepsItsBlank", "Standard", "AutoScale = 1234", Unit::Feet, 1,
                                "Scale = 1: 1234", " (Feet)"},
                      ScaleCase{"NothingToShow", "Standard", "", Unit::Feet, 1, "", " (Feet)"},
                      ScaleCase{"ZeroScale", "0", "", Unit::Meters, 1, "", " (Meters)"},
                      ScaleCase{"OtherHasNoLabel", " 200", "", Unit::Other, 1, "Scale = 1:200", ""},
                      ScaleCase{"NoListNoLabel", " 200", "", Unit::Feet, 0, "Scale = 1:200", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPrint, MapAtItsTrueScaleOnThePrinterAndTheScreen) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}, {"E", "", "", "", "", "250", "", "", "", ""}});
  driver.setScaleText(" 100");
  print();
  EXPECT_FLOAT_EQ(driver.state().ScaleFactor, 14.4f);  // 1 inch (1440 twips) per 100 feet
  std::vector<SurfaceOp> courses;
  for (const auto& op : mapOps())
    if (op.name == "LineStep" && (op.args[2] != 0 || op.args[3] != 0)) courses.push_back(op);
  ASSERT_EQ(courses.size(), 2u);
  EXPECT_NEAR(courses[0].args[2], 0, 1e-3);
  EXPECT_NEAR(courses[0].args[3], -1440, 1e-3);
  EXPECT_NEAR(courses[1].args[2], 3600, 1e-3);
  EXPECT_NEAR(courses[1].args[3], 0, 1e-3);
  // the map is drawn in the 7.8-point font, after the scale line
  EXPECT_EQ(courses[0].fontSize, 7.8);
  // drawn on the map box too, which is cleared before and after
  EXPECT_EQ(minmap.ops.front().name, "Cls");
  EXPECT_EQ(minmap.ops.back().name, "Cls");
  EXPECT_GE(minmap.opsNamed("LineStep").size(), 2u);
}

TEST_F(MapPrint, ReferenceListInTwoColumnsOnTheFirstPage) {
  load({{"N", "", "", "", "", "100", "", "", "", ""},
        {"E", "", "", "", "", "100", "", "", "", ""},
        {"S", "", "", "", "", "100", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "N"},
        kEmpty,
        {"E", "", "", "", "", "50", "", "", "", ""},
        {"N", "", "", "", "", "50", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "C"}});
  // RowExtent 8: rows 0 to 4 on the left, 5 to 9 on the right
  print();
  const auto list = listPrints();
  struct Want {
    std::string text;
    double x, y;
  };
  const double top = 15840 - 3720, line = 156;
  const std::vector<Want> want = {
      {" 1 ", 720, top},
      {" N 100", 1020, top},
      {" 2 ", 720, top + line},
      {" E 100", 1020, top + line},
      {" 3 ", 720, top + 2 * line},
      {" S 100", 1020, top + 2 * line},
      {" New", 1020, top + 3 * line},  // no number; row 4 is empty and skipped
      {" 5 ", 6240, top},
      {" E 50", 6540, top},
      {" 6 ", 6240, top + line},
      {" N 50", 6540, top + line},
      {" 7 ", 6240, top + 2 * line},
      {" Back to pob", 6540, top + 2 * line},
  };
  ASSERT_EQ(list.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(list[i].text, want[i].text) << i;
    EXPECT_DOUBLE_EQ(pageX(list[i]), want[i].x) << i;
    EXPECT_DOUBLE_EQ(pageY(list[i]), want[i].y) << i;
  }
  EXPECT_TRUE(page.opsNamed("NewPage").empty());
  EXPECT_EQ(page.opsNamed("EndDoc").size(), 1u);
}

struct PagesCase {
  int lastRow;  // highest filled row: RowExtent lastRow + 1
  bool twoPages;
};

class MapPrintPages : public MapPrint, public ::testing::WithParamInterface<PagesCase> {};

// Lines 250 twips high at 12 points: the estimate is 250 per left-column row.
TEST_P(MapPrintPages, TheEstimateDecides) {
  page.followFontSize(10, 250.0 / 12.0);
  filledUpTo(GetParam().lastRow);
  print();
  EXPECT_EQ(page.opsNamed("NewPage").size(), GetParam().twoPages ? 1u : 0u);
  EXPECT_EQ(page.opsNamed("EndDoc").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Boundary, MapPrintPages,
                         ::testing::Values(PagesCase{21, false},  // RowExtent 22: 12 x 250 = 3000
                                           PagesCase{22, false},  // RowExtent 23: still 12 rows
                                           PagesCase{23, true},   // RowExtent 24: 13 x 250 = 3250
                                           PagesCase{200, true}));

TEST_F(MapPrint, SecondPageRepeatsTheDescriptionUntrimmedOverARule) {
  filledUpTo(30);
  source.header = "  Lot 7";
  driver.printOptions().PropertyDescr = 0;  // the second page prints it all the same
  print();
  size_t i = 0;
  while (page.ops[i].name != "NewPage") ++i;
  std::vector<SurfaceOp> after(page.ops.begin() + static_cast<long>(i) + 1, page.ops.end());
  ASSERT_GE(after.size(), 8u);
  // " ", " ", "Lot ", "7" in 7.8 points from 1080 twips down, 720 in
  EXPECT_EQ(after[0].text, " ");
  EXPECT_DOUBLE_EQ(pageX(after[0]), 720);
  EXPECT_DOUBLE_EQ(pageY(after[0]), 1080);
  EXPECT_EQ(after[0].fontSize, 7.8);
  EXPECT_EQ(after[2].text, "Lot ");
  EXPECT_EQ(after[3].text, "7");
  EXPECT_EQ(after[4].name, "Print");  // ends the line
  EXPECT_EQ(after[5].name, "LineStep");
  EXPECT_DOUBLE_EQ(pageX(after[5]), 720);
  EXPECT_DOUBLE_EQ(pageY(after[5]), 1080 + 156);
  EXPECT_DOUBLE_EQ(after[5].args[2], 12240 - 2520);
  EXPECT_DOUBLE_EQ(after[5].args[3], 0);
  // the list follows one line below the rule
  const auto list = listPrints();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[2].text, "Lot ");  // the description is where the second page's prints begin
  size_t n = 0;
  while (n < list.size() && list[n].text != " 1 ") ++n;
  ASSERT_LT(n, list.size());
  EXPECT_DOUBLE_EQ(pageY(list[n]), 1080 + 2 * 156);
  EXPECT_DOUBLE_EQ(pageX(list[n]), 720);
  // nothing of the description on the first page
  for (size_t k = 0; k < i; ++k) EXPECT_NE(page.ops[k].text, "Lot ");
}

TEST_F(MapPrint, SecondPageWithoutListHoldsOnlyDescriptionAndRule) {
  filledUpTo(30);
  driver.printOptions().ReferenceList = 0;
  print();
  size_t i = 0;
  while (page.ops[i].name != "NewPage") ++i;
  std::vector<std::string> texts;
  int rules = 0;
  for (size_t k = i + 1; k < page.ops.size(); ++k) {
    if (page.ops[k].name == "LineStep") ++rules;
    if (!page.ops[k].text.empty()) texts.push_back(page.ops[k].text);
  }
  EXPECT_EQ(rules, 1);
  EXPECT_EQ(texts, (std::vector<std::string>{"Lot ", "7"}));
}

TEST_F(MapPrint, DescriptionAtTheTopTrimmedAndWrapped) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  // 12 points: 120 twips a character, a word may end at 12240 - 2400 = 9840
  // (82 characters from x = 0)
  source.header = "  " + std::string(78, 'a') + " bbb ccc  ";
  print();
  std::vector<SurfaceOp> words;
  for (const auto& op : page.ops) {
    if (op.fontSize == 7.8) break;  // the scale line: the description is over
    if (op.name == "PrintKeep") words.push_back(op);
  }
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, std::string(78, 'a') + " ");
  EXPECT_DOUBLE_EQ(pageX(words[0]), 1080);
  EXPECT_DOUBLE_EQ(pageY(words[0]), 360);
  EXPECT_EQ(words[1].text, "bbb ");  // ends at 83 x 120 + 480 > 9840: next line
  EXPECT_DOUBLE_EQ(pageX(words[1]), 1080);
  EXPECT_DOUBLE_EQ(pageY(words[1]), 360 + 240);
  EXPECT_EQ(words[2].text, "ccc");
}

TEST_F(MapPrint, DescriptionOffLeavesTheTopEmpty) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.printOptions().PropertyDescr = 0;
  print();
  for (const auto& op : page.ops) EXPECT_NE(op.text, "Lot ");
  // the arrow does not move
  EXPECT_DOUBLE_EQ(pageY(arrowSteps()[0]), 15840 - 4300);
}

TEST_F(MapPrint, EveryCopyIsItsOwnJobWithTheSamePage) {
  load({{"N", "", "", "", "", "100", "", "", "", "B"}, {"E", "", "", "", "", "250", "", "", "", ""}});
  host.copies = 3;
  print();
  const auto jobs = page.jobs();
  ASSERT_EQ(jobs.size(), 3u);
  // the first job opens with an empty line before its page
  ASSERT_EQ(jobs[0].front().name, "Print");
  EXPECT_EQ(jobs[0].front().text, "");
  auto same = [](const std::vector<SurfaceOp>& a, const std::vector<SurfaceOp>& b, size_t skip) {
    if (a.size() != b.size() + skip) return false;
    for (size_t i = 0; i < b.size(); ++i) {
      if (a[i + skip].name != b[i].name || a[i + skip].args != b[i].args || a[i + skip].text != b[i].text) return false;
    }
    return true;
  };
  EXPECT_TRUE(same(jobs[0], jobs[1], 1));
  EXPECT_TRUE(same(jobs[1], jobs[2], 0));
  EXPECT_EQ(host.dialogs, 1);
  EXPECT_EQ(host.done, 1);
}

TEST_F(MapPrint, StatePutBackAfterThePrintout) {
  page.setFontName("Times");
  page.setFontSize(9);
  page.setFontBold(true);
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  print();
  EXPECT_EQ(page.FontName(), "Times");
  EXPECT_EQ(page.FontSize(), 9);
  EXPECT_TRUE(page.FontBold());
  for (const auto& op : page.opsNamed("LineStep")) EXPECT_EQ(op.fontName, "Arial");
  EXPECT_FALSE(driver.state().PrintPass);
  EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
  // a redraw afterwards draws on the screen only
  page.clearLog();
  dialogs.show(driver.mindraw());
  EXPECT_TRUE(page.ops.empty());
}

TEST_F(MapPrint, CourseNumbersAndBalanceShareOnThePrintedMap) {
  // One twip per foot. E 241 is long enough for its number, N 240 is not; a
  // tangent curve of arc 100 on radius 100 turning right; W 300.
  load({{"E", "", "", "", "", "241", "", "", "", ""},
        {"N", "", "", "", "", "240", "", "", "", ""},
        {"", "", "", "", "", "100", "", "100", "R", ""},
        {"W", "", "", "", "", "300", "", "", "", ""}});
  driver.setScaleText("1440");
  driver.printOptions().BalanceGap = 1;
  print();
  const auto ops = mapOps();
  std::vector<SurfaceOp> numbers, steps, arcs;
  for (const auto& op : ops) {
    if (op.name == "Print" && op.text != "") numbers.push_back(op);
    if (op.name == "LineStep" && (op.args[2] != 0 || op.args[3] != 0)) steps.push_back(op);
    if (op.name == "Arc") arcs.push_back(op);
  }
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].text, "1 ");
  EXPECT_DOUBLE_EQ(numbers[0].args[0], 0 - 180);  // 80 + 100 per digit of the row index, left of the start
  EXPECT_EQ(numbers[1].text, "4 ");

  // The curve's chord: it turns 100 / 100 radians from due north, its chord
  // runs half of that right of north, 2 r sin(delta / 2) long.
  const double delta = 100.0 / 100.0, pi = 3.14159265;
  const double chordAngle = -pi / 2 + delta / 2, chord = 200 * std::sin(delta / 2);
  const double endX = 241 + chord * std::cos(chordAngle) - 300;
  const double endY = -240 + chord * std::sin(chordAngle);
  // three straight courses share the misclosure
  const double cx = endX / 3, cy = endY / 3;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0].args[2], 241 - cx, 1e-2);
  EXPECT_NEAR(steps[0].args[3], 0 - cy, 1e-2);
  EXPECT_NEAR(steps[1].args[2], 0 - cx, 1e-2);
  EXPECT_NEAR(steps[1].args[3], -240 - cy, 1e-2);
  EXPECT_NEAR(steps[2].args[2], -300 - cx, 1e-2);
  EXPECT_NEAR(steps[2].args[3], 0 - cy, 1e-2);
  // the curve keeps its radius; it starts where the shortened course ended
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].args[2], 100, 1e-3);
  EXPECT_EQ(driver.state().BalanceCount, 3);
}

TEST_F(MapPrint, AFailedDrawingStillPrintsTheRestOfThePage) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}, {"E", "", "", "", "", "12ft", "", "", "", ""}});
  // the extent pass and the drawing pass both stop at the distance that is
  // no number, which is told once, by its row; the page goes on
  dialogs.expectMessage("Row 2, Distance: \"12ft\" is not a number.");
  print();
  EXPECT_EQ(page.opsNamed("EndDoc").size(), 1u);
  const auto list = listPrints();
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[1].text, " N 100");
  EXPECT_EQ(list[3].text, " E 12ft");
}

TEST_F(MapPrint, AJobThatCannotStartIsTold) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  page.failJobs("no printer is installed");
  dialogs.expectMessage("The printout could not be made: no printer is installed.");
  print();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_TRUE(minmap.ops.empty());
  EXPECT_FALSE(driver.state().PrintPass);
  EXPECT_EQ(host.done, 1);
}

TEST_F(MapPrint, OutputThatCannotBeWrittenIsTold) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  host.doneFailure = "the file cannot be written";
  dialogs.expectMessage("The printout could not be made: the file cannot be written.");
  print();
}

TEST(ScaleLineText, ShortestNumberOrTheAutoScaleCaption) {
  EXPECT_EQ(scaleLineText(" 1500", ""), "Scale = 1:1500");
  EXPECT_EQ(scaleLineText("62.50", "AutoScale = 7"), "Scale = 1:62.5");
  EXPECT_EQ(scaleLineText("Maximum", "AutoScale = 12 = 3"), "Scale = 1: 12 = 3");
  EXPECT_EQ(scaleLineText("Small", "AutoScale"), "");
}

// The word wrap on its own, 100 twips a character, the limit at 1000.
struct Wrap : ::testing::Test {
  test::RecordingSurface p;
  std::vector<std::pair<std::string, float>> words() const {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& op : p.opsNamed("PrintKeep")) out.push_back({op.text, static_cast<float>(op.args[1])});
    return out;
  }
};

TEST_F(Wrap, AWordThatWouldEndBeyondTheLimitGoesToTheNextLine) {
  printWrapped(p, "one two three four", 1000);
  using W = std::vector<std::pair<std::string, float>>;
  // "four" ends exactly at the limit: it stays
  EXPECT_EQ(words(), (W{{"one ", 0.f}, {"two ", 0.f}, {"three ", 195.f}, {"four", 195.f}}));
}

TEST_F(Wrap, BlanksAreWordsAndLongWordsStandAlone) {
  printWrapped(p, "a  bcdefghijklm", 1000);
  using W = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(words(), (W{{"a ", 0.f}, {" ", 0.f}, {"bcdefghijklm", 195.f}}));
  EXPECT_FLOAT_EQ(p.CurrentX(), 1200);  // runs past the limit
}

TEST_F(Wrap, LineBreaksStartNewLines) {
  printWrapped(p, "ab\r\ncd\nef", 1000);
  using W = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(words(), (W{{"ab", 0.f}, {"cd", 195.f}, {"ef", 390.f}}));
}

TEST_F(Wrap, EmptyTextPrintsNothing) {
  printWrapped(p, "", 1000);
  EXPECT_TRUE(p.ops.empty());
}

}  // namespace
}  // namespace quorvel
