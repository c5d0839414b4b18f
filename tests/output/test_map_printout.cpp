#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "io/samples.h"
#include "output/map_printout.h"
#include "output/page_text.h"
#include "output/plat_legend.h"
#include "render/label_text.h"
#include "render/map_overlay.h"
#include "support/fake_print_host.h"
#include "support/label_check.h"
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
  MapPrintSource source{"Lot 7", "2024-05-17"};

  void SetUp() override { page.followFontSize(10, 20); }

  void load(std::initializer_list<Row> rows) { table = tableOf(rows); }
  void print() { filePrint(host, dialogs, driver, table, source); }

  // A table whose highest filled row is `row` (a lone "B" tag there).
  void filledUpTo(int row) {
    table = tableOf({{"N", "", "", "", "", "100", "", "", "", ""}});
    table.setCell(row, Tag, "B");
  }

  // The printer's line steps drawn before the map: the arrow and the N, ten
  // steps.
  std::vector<SurfaceOp> arrowSteps() const {
    std::vector<SurfaceOp> out;
    for (const auto& op : page.ops) {
      if (op.name == "LineStep" && out.size() < 10) out.push_back(op);
    }
    return out;
  }
  // The index of the scale line: the first text kept on its line at 7.8
  // points from the lower left, printed after the map.
  size_t scaleLineIndex() const {
    size_t i = 0;
    while (i < page.ops.size() &&
           !(page.ops[i].name == "PrintKeep" && page.ops[i].fontSize == 7.8 && page.ops[i].scaleLeft == -720))
      ++i;
    return i;
  }
  // The operations of the redraw's print pass: after the arrow and the two
  // empty lines below it, up to the scale line.
  std::vector<SurfaceOp> mapOps() const {
    std::vector<SurfaceOp> out;
    size_t steps = 0, empties = 0;
    const size_t last = scaleLineIndex();
    for (size_t i = 0; i < last; ++i) {
      const SurfaceOp& op = page.ops[i];
      if (steps == 10 && empties == 2) out.push_back(op);
      if (op.name == "LineStep" && steps < 10) ++steps;
      if (steps == 10 && op.name == "Print" && op.text.empty() && empties < 2 && out.empty()) ++empties;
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
    return op.name == "NewPage" || op.name == "EndDoc" || op.scaleTop == static_cast<float>(3720 - page.height());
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
  EXPECT_EQ(page.fontName(), "Default");
  EXPECT_FALSE(driver.state().printPass);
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
  driver.printOptions().referenceList = GetParam().ReferenceList;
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
  driver.scale().scaleText = "100";
  print();
  const size_t i = scaleLineIndex();
  ASSERT_LT(i, page.ops.size());
  const SurfaceOp& scale = page.ops[i];
  EXPECT_EQ(scale.text, "Scale 1 in = 100 ft");
  const double topOfN = 15840 - 4300 - 180;
  EXPECT_DOUBLE_EQ(pageX(scale), 720);
  EXPECT_DOUBLE_EQ(pageY(scale), topOfN + 2 * 156);  // two empty lines of 7.8 points
  EXPECT_EQ(scale.fontSize, 7.8);
  EXPECT_FALSE(scale.fontBold);
  EXPECT_EQ(scale.fontName, "Arial");
  // The line says its unit: no "(Feet)" after it.
  EXPECT_NE(page.ops.at(i + 1).text, " (Feet)");
}

struct ScaleCase {
  const char* name;
  const char* scaleText;
  Unit unit;
  int16_t ReferenceList;
  std::string line;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class MapPrintScale : public MapPrint, public ::testing::WithParamInterface<ScaleCase> {};

// The line tells the scale the map was printed at: with feet an engineer's
// scale, one inch for N feet; with metres and the unnamed unit a true ratio
// (it used to say "1:100" with feet for one inch per 100 feet, a ratio of
// 1:1200, and "1:N" with metres for 2.5 N metres an inch). The named scales:
// N 100 in the 4095-twip box fits 4095 / 100 twips a foot, 0.72 of it and
// doubled on the printer, 58.968 twips a foot: 1440 / 58.968 = 24.4 ft an
// inch; a metre of paper, 56,692.9 twips, for 961.4 m.
TEST_P(MapPrintScale, Texts) {
  const ScaleCase& c = GetParam();
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.scale().scaleText = c.scaleText;
  driver.scale().unit = c.unit;
  driver.printOptions().referenceList = c.ReferenceList;
  print();
  const size_t i = scaleLineIndex();
  ASSERT_LT(i, page.ops.size());
  EXPECT_EQ(page.ops[i].text, c.line);
  for (const auto& op : page.ops) EXPECT_NE(op.text.rfind(" (", 0), 0u) << op.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, MapPrintScale,
                         ::testing::Values(ScaleCase{"Numeric", " 100", Unit::Feet, 1, "Scale 1 in = 100 ft"},
                                           ScaleCase{"ShortestForm", "62.50", Unit::Feet, 1, "Scale 1 in = 62.5 ft"},
                                           ScaleCase{"CustomMetric", "1000:1", Unit::Meters, 1, "Scale 1:1000"},
                                           ScaleCase{"MetricTrueRatio", " 500", Unit::Meters, 1, "Scale 1:500"},
                                           ScaleCase{"NamedFeet", "Standard", Unit::Feet, 1, "Scale 1 in = 24 ft"},
                                           ScaleCase{"NamedMetres", "Standard", Unit::Meters, 1, "Scale 1:961"},
                                           ScaleCase{"ZeroIsNamed", "0", Unit::Meters, 1, "Scale 1:961"},
                                           ScaleCase{"OtherIsATrueRatio", " 200", Unit::Other, 1, "Scale 1:200"},
                                           ScaleCase{"WithoutTheList", " 200", Unit::Feet, 0, "Scale 1 in = 200 ft"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The title block stands at the foot of the first page, 720 twips in, as
// wide as the description's lines reach (Width - 1320), its foot 390 above
// the sheet's: the title row (the title bold at 9 points, 180 high; the
// date at its right), a rule, then lines of 156 twips each, the scale bar
// beside the first two in the block's lower right corner.
TEST_F(MapPrint, TitleBlockAtTheFootOfTheFirstPage) {
  load({{"N", "", "", "", "", "100", "", "", "", ""},
        {"E", "", "", "", "", "100", "", "", "", ""},
        {"S", "", "", "", "", "100", "", "", "", ""},
        {"W", "", "", "", "", "100", "", "", "", ""}});
  source.header = "Lot 7, Block 3\nBeing part of the farm";
  driver.scale().scaleText = " 100";
  print();
  // 60 + 180 + 60 + 3 x 156 + 60 = 828 high.
  const double top = 15840 - 390 - 828, left = 720, right = 720 + 10200;
  auto at = [&](const std::string& text) {
    for (const auto& op : page.ops)
      if (op.name == "PrintKeep" && op.text == text) return op;
    ADD_FAILURE() << text << " not printed";
    return SurfaceOp{};
  };
  struct Text {
    std::string text;
    double x, y, points;
  };
  const double lines = top + 60 + 180 + 60;
  for (const Text& t : std::vector<Text>{{"Lot 7, Block 3", left + 60, top + 60, 9},
                                         {"Date: 2024-05-17", right - 60 - 16 * 78, top + 60 + 180 - 156, 7.8},
                                         {"Scale 1 in = 100 ft; unit: feet", left + 60, lines, 7.8},
                                         {"Area: 0.23 acres [10,000.00 sq ft]", left + 60, lines + 156, 7.8},
                                         {"Closure: closes", left + 60, lines + 312, 7.8}}) {
    const SurfaceOp op = at(t.text);
    EXPECT_DOUBLE_EQ(pageX(op), t.x) << t.text;
    EXPECT_DOUBLE_EQ(pageY(op), t.y) << t.text;
    EXPECT_EQ(op.fontSize, t.points) << t.text;
    EXPECT_EQ(op.fontBold, t.text == "Lot 7, Block 3") << t.text;
  }
  std::vector<SurfaceOp> rules;
  for (const auto& op : page.ops) {
    if (op.name == "Line" && op.scaleTop == 0 && op.scaleLeft == 0) rules.push_back(op);
  }
  // The border, the rule under the title row, the bar and its three ticks.
  ASSERT_EQ(rules.size(), 9u);
  const std::vector<std::vector<double>> border = {{left, top, right, top},
                                                   {right, top, right, top + 828},
                                                   {right, top + 828, left, top + 828},
                                                   {left, top + 828, left, top},
                                                   {left, top + 60 + 180 + 30, right, top + 60 + 180 + 30}};
  for (size_t i = 0; i < border.size(); ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(rules[i].args[k], border[i][k]) << i << " " << k;
  // The bar: 12240 / 4 / 14.4 = 212.5 ft at most, so 200 ft, 2880 twips,
  // ending half its label ("200 ft", 468 wide) and 60 inside the border;
  // its base 108 below the first line's top, its ticks up from it.
  const double barLeft = right - 60 - 234 - 2880, base = lines + 108;
  EXPECT_NEAR(rules[5].args[0], barLeft, 1e-3);  // 200 x 14.4, the printing scale in single precision
  EXPECT_NEAR(rules[5].args[1], base, 1e-9);
  EXPECT_NEAR(rules[5].args[2], barLeft + 2880, 1e-3);
  EXPECT_NEAR(rules[6].args[3], base - 60, 1e-9);
  EXPECT_NEAR(pageY(at("200 ft")), base, 1e-9);
}

// What the first page prints besides the block ends above its top: the
// list, the tables, the north arrow and its scale line, the map. Six
// samples with their labels and tables, lists of every length, a long
// header and several lots.
TEST_F(MapPrint, NothingOnTheFirstPageReachesIntoTheTitleBlock) {
  std::vector<std::pair<std::string, CourseTable>> cases;
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable t;
    loadSample(k, t);
    cases.push_back({"sample " + std::to_string(k), t});
  }
  for (int last : {6, 14, 18, 20, 22, 30}) {
    filledUpTo(last);
    cases.push_back({"filled up to " + std::to_string(last), table});
  }
  // Two to four lots of three sides, each closed by the curve of its "C"
  // row, the next started by an "N": a tall block above lists of several
  // lengths.
  for (int count : {2, 3, 4}) {
    std::vector<Row> rows;
    for (int k = 0; k < count; ++k) {
      if (k > 0) rows.push_back({"", "", "", "", "", "", "", "", "", "N"});
      rows.push_back({"N", "", "", "", "", "100", "", "", "", ""});
      rows.push_back({"E", "", "", "", "", "100", "", "", "", ""});
      rows.push_back({"S", "", "", "", "", "100", "", "", "", ""});
      // A closing curve: its closure a line that goes on below.
      rows.push_back({"", "", "", "", "", "", "", "500", "R", "C"});
    }
    for (int extra : {0, 2, 4}) {
      CourseTable lots;
      for (size_t r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 10; ++k) lots.setCell(static_cast<int>(r), k + 1, rows[r][static_cast<size_t>(k)]);
      if (extra > 0) lots.setCell(static_cast<int>(rows.size()) + extra, Tag, "B");
      lots.getHighest();
      cases.push_back({std::to_string(count) + " lots " + std::to_string(extra), lots});
    }
  }
  for (const auto& [name, t] : cases) {
    table = t;
    page.ops.clear();
    source.header = std::string(300, 'W') + " long";
    driver.setShowLabels(true);
    print();
    // The block: from its border's first line, drawn at no scale, to the
    // list's first output.
    size_t first = 0;
    while (first < page.ops.size() &&
           !(page.ops[first].name == "Line" && page.ops[first].scaleLeft == 0 && page.ops[first].scaleTop == 0))
      ++first;
    ASSERT_LT(first, page.ops.size()) << name;
    size_t end = first;
    while (end < page.ops.size() && page.ops[end].scaleLeft == 0 && page.ops[end].scaleTop == 0 &&
           page.ops[end].name != "NewPage")
      ++end;
    const double top = pageY(page.ops[first]);
    EXPECT_GE(top, 15840 / 2.0) << name;
    for (size_t i = 0; i < page.ops.size() && page.ops[i].name != "NewPage"; ++i) {
      if (i >= first && i < end) {
        // The block itself stays on the sheet, inside its quarter-inch edge.
        if (page.ops[i].name == "Line") {
          EXPECT_LE(std::max(page.ops[i].args[1], page.ops[i].args[3]), 15840 - 360) << name;
          EXPECT_LE(std::max(page.ops[i].args[0], page.ops[i].args[2]), 12240 - 360) << name;
        }
        continue;
      }
      const SurfaceOp& op = page.ops[i];
      if (op.args.size() < 2) continue;  // no place on the page
      double lowest = pageY(op);
      if (op.name == "Line") lowest = std::max(op.args[1], op.args[3]) - op.scaleTop;
      if (op.name == "LineStep") lowest = std::max(op.args[1], op.args[1] + op.args[3]) - op.scaleTop;
      if (op.name == "Circle" || op.name == "Arc") lowest = op.args[1] + op.args[2] - op.scaleTop;
      if ((op.name == "Print" || op.name == "PrintKeep") && !op.text.empty()) lowest += op.fontSize * 20;
      if (op.name == "Label") lowest += op.args[3] * op.fontSize * 20 / 2;
      EXPECT_LE(lowest, top) << name << ": " << op.name << " " << op.text;
    }
  }
}

// The course numbers the print pass prints on the map stand apart: on
// Demo Sample 6 courses 2 and 3 both leave the point of origin, and 3 was
// printed over 2.
TEST_F(MapPrint, CourseNumbersOnTheMapStandApart) {
  for (int k = 1; k <= kSampleCount; ++k) {
    loadSample(k, table);
    page.ops.clear();
    print();
    std::vector<SurfaceOp> numbers;
    for (const SurfaceOp& op : mapOps()) {
      if (op.name == "Print" && op.text.size() > 1 && op.text.back() == ' ' &&
          op.text.find_first_not_of("0123456789 ") == std::string::npos)
        numbers.push_back(op);
    }
    ASSERT_FALSE(numbers.empty()) << k;
    for (size_t i = 0; i < numbers.size(); ++i)
      for (size_t j = i + 1; j < numbers.size(); ++j) {
        const SurfaceOp &a = numbers[i], &b = numbers[j];
        const double aw = static_cast<double>(a.text.size()) * a.fontSize * 10, h = a.fontSize * 20;
        const double bw = static_cast<double>(b.text.size()) * b.fontSize * 10;
        const bool apart = a.args[0] + aw <= b.args[0] || b.args[0] + bw <= a.args[0] || a.args[1] + h <= b.args[1] ||
                           b.args[1] + h <= a.args[1];
        EXPECT_TRUE(apart) << "sample " << k << ": " << a.text << "and " << b.text;
      }
  }
}

// With Balance Gap on the printed map closes on the point of origin: the
// labelled map draws no red misclosure spur on it (it drew one from the
// unbalanced end); the screen keeps it.
TEST_F(MapPrint, BalancedPrintoutDrawsNoMisclosure) {
  load({{"N", "", "", "", "", "400", "", "", "", ""},
        {"E", "", "", "", "", "300", "", "", "", ""},
        {"S", "", "", "", "", "400.40", "", "", "", ""},
        {"W", "", "", "", "", "299.70", "", "", "", ""}});
  driver.setShowLabels(true);
  auto redLines = [&] {
    int n = 0;
    for (const auto& op : page.ops) n += op.name == "Line" && op.color == kRed;
    return n;
  };
  print();
  EXPECT_EQ(redLines(), 1);
  page.clearLog();
  driver.printOptions().balanceGap = 1;
  print();
  EXPECT_EQ(redLines(), 0);
  minmap.clearLog();
  dialogs.show(driver.redrawMap());
  int screenRed = 0;
  for (const auto& op : minmap.ops) screenRed += op.name == "Line" && op.color == kRed;
  EXPECT_EQ(screenRed, 1);
}

// A metric number is printed as the true ratio it names: 1:500 draws a
// metre of paper (56,692.9 twips) for 500 m, 113.39 twips a metre.
TEST_F(MapPrint, MetricScaleIsATrueRatio) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.scale().unit = Unit::Meters;
  driver.scale().scaleText = " 500";
  print();
  EXPECT_NEAR(driver.state().scaleFactor, 1440 / 25.4 * 1000 / 500, 1e-3);
}

TEST_F(MapPrint, MapAtItsTrueScaleOnThePrinterAndTheScreen) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}, {"E", "", "", "", "", "250", "", "", "", ""}});
  driver.scale().scaleText = " 100";
  print();
  EXPECT_FLOAT_EQ(driver.state().scaleFactor, 14.4f);  // 1 inch (1440 twips) per 100 feet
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
  driver.printOptions().propertyDescr = 0;  // the second page prints it all the same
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

// A list too long for the second page's two columns runs on down them and
// onto the next page, every row once, none past the page's foot; one that
// fits keeps its two halves.
TEST_F(MapPrint, ALongListRunsOnRatherThanOffThePage) {
  table = test::polygonLot(180, 5);
  source.header = "A long lot";
  print();
  std::vector<int> numbers;
  for (const SurfaceOp& op : listPrints()) {
    // A row's number, " 12 ".
    if (op.name != "PrintKeep" || op.text.find_first_not_of(" 0123456789") != std::string::npos) continue;
    numbers.push_back(std::stoi(op.text));
    EXPECT_LE(pageY(op) + 156, 15840 - 1080) << op.text;
  }
  std::vector<int> all(180);
  for (int i = 0; i < 180; ++i) all[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(numbers, all);
  EXPECT_EQ(page.opsNamed("NewPage").size(), 2u);
}

TEST_F(MapPrint, SecondPageWithoutListHoldsOnlyDescriptionAndRule) {
  filledUpTo(30);
  driver.printOptions().referenceList = 0;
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
  driver.printOptions().propertyDescr = 0;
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
  EXPECT_EQ(page.fontName(), "Times");
  EXPECT_EQ(page.fontSize(), 9);
  EXPECT_TRUE(page.fontBold());
  for (const auto& op : page.opsNamed("LineStep")) EXPECT_EQ(op.fontName, "Arial");
  EXPECT_FALSE(driver.state().printPass);
  EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
  // a redraw afterwards draws on the screen only
  page.clearLog();
  dialogs.show(driver.redrawMap());
  EXPECT_TRUE(page.ops.empty());
}

// The labelled map's line and curve tables below it: every row the print
// pass tabled, printed once and in course order, a piece that goes on in
// another column or page titled as continued; inside the page's margins;
// beside the reference list when they fit there, else on the next page.
TEST_F(MapPrint, LabelledMapPrintsItsTablesBesideTheListOrAfterIt) {
  struct Case {
    const char* what;
    CourseTable table;
    bool beside;     // the tables on the first page
    bool continued;  // a table longer than a column
  };
  CourseTable sample2;
  loadSample(2, sample2);
  sample2.getHighest();
  const Case cases[] = {
      {"sample 2", sample2, true, false},
      {"60 short courses", test::polygonLot(60, 20, 6), false, false},
      {"180 short courses", test::polygonLot(180, 5), false, true},
  };
  for (const Case& c : cases) {
    table = c.table;
    // A fresh page: the last case's job left its origin.
    page.setScaleLeft(0);
    page.setScaleTop(0);
    page.clearLog();
    driver.setShowLabels(true);
    print();
    const std::vector<TextTable>& tables = driver.printLabels().tables;
    ASSERT_FALSE(tables.empty()) << c.what;

    // The texts of the tables, in the order printed, after the list.
    std::vector<SurfaceOp> printed;
    std::vector<std::string> tagsOnMap;
    bool below = false;
    for (const auto& op : page.ops) {
      if (isLowerBlock(op)) below = true;
      if (op.name != "Label") continue;
      if (below)
        printed.push_back(op);
      else if ((op.text[0] == 'L' || op.text[0] == 'C') &&
               op.text.find_first_not_of("0123456789", 1) == std::string::npos)
        tagsOnMap.push_back(op.text);
    }
    std::vector<std::string> expected, got;
    for (const TextTable& t : tables)
      for (const auto& row : t.rows) expected.insert(expected.end(), row.begin(), row.end());
    bool continuedTitle = false;
    for (const SurfaceOp& op : printed) {
      bool frame = false;
      for (const TextTable& t : tables) {
        frame = frame || op.text == t.title || op.text == t.title + map_page::kTableContinued;
        continuedTitle = continuedTitle || op.text == t.title + map_page::kTableContinued;
        frame = frame || std::find(t.heading.begin(), t.heading.end(), op.text) != t.heading.end();
      }
      if (!frame) got.push_back(op.text);
      // Inside the margins: where the description's lines end, and 1080
      // above the sheet's bottom.
      const double halfW = page.textWidth(op.text) * op.args[3] / 2;
      EXPECT_LE(pageX(op) + halfW, 12240 - 1320 + 1e-6) << c.what << ": " << op.text;
      EXPECT_LE(pageY(op), 15840 - 1080) << c.what << ": " << op.text;
    }
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(continuedTitle, c.continued) << c.what;
    // Every tag on the map has its row.
    for (const std::string& tag : tagsOnMap)
      EXPECT_NE(std::find(got.begin(), got.end(), tag), got.end()) << c.what << ": " << tag;
    EXPECT_EQ(page.opsNamed("NewPage").empty(), c.beside) << c.what;
    if (c.beside) {
      // Right of the list's columns or under its right column, in the
      // lower block.
      for (const SurfaceOp& op : printed) {
        EXPECT_GE(pageX(op), 6240) << op.text;
        EXPECT_GE(pageY(op), 15840 - 3720) << op.text;
      }
    }
  }
}

// The labels of the printed map keep clear of its strokes (the courses,
// the marks at curve ends and points of beginning), of the course numbers
// the printout prints itself and of each other.
TEST_F(MapPrint, LabelledMapLabelsKeepClearOfThePrintedMap) {
  struct Case {
    std::string what;
    CourseTable table;
    bool balance = false;  // the misclosure spread over the straight courses
  };
  std::vector<Case> cases;
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable t;
    loadSample(k, t);
    cases.push_back({"sample " + std::to_string(k), t});
  }
  cases.push_back({"60 short courses", test::polygonLot(60, 20, 6)});
  // An octagon whose last side comes 120 short: balanced, its courses
  // stand on paper where the ground traverse does not have them.
  CourseTable open = test::polygonLot(8, 600);
  open.setCell(7, Distance, "480");
  cases.push_back({"an open octagon, balanced", open, true});
  for (const Case& c : cases) {
    const std::string& what = c.what;
    table = c.table;
    driver.printOptions().balanceGap = c.balance ? 1 : 0;
    page.setScaleLeft(0);
    page.setScaleTop(0);
    page.clearLog();
    driver.setShowLabels(true);
    print();
    // The map's part of the page, measured in the font it was printed in
    // (the printout has put the printer's own back).
    const std::vector<SurfaceOp> map = mapOps();
    page.setFontSize(map_page::kListPoints);
    std::vector<std::pair<test::Quad, std::string>> taken;
    for (const SurfaceOp& op : map) {
      if (op.name != "Print" || op.text.empty()) continue;
      // A course number: its text's box from its top-left corner.
      const double x = op.args[0], y = op.args[1], w = page.textWidth(op.text), h = page.textHeight(op.text);
      taken.push_back({test::Quad{{x, x + w, x + w, x}, {y, y, y + h, y + h}}, op.text});
    }
    int labels = 0;
    for (const SurfaceOp& op : map) {
      if (op.name != "Label") continue;
      ++labels;
      const test::Quad q = test::quadOf(op, page);
      if (const SurfaceOp* stroke = test::strokeThrough(q, map))
        ADD_FAILURE() << what << ": \"" << op.text << "\" crosses a " << stroke->name;
      for (const auto& [other, text] : taken)
        EXPECT_FALSE(test::meet(q, other)) << what << ": \"" << op.text << "\" on \"" << text << "\"";
      taken.push_back({q, op.text});
    }
    EXPECT_GE(labels, 3) << what;
  }
}

TEST_F(MapPrint, CourseNumbersAndBalanceShareOnThePrintedMap) {
  // One twip per foot. E 241 is long enough for its number, N 240 is not; a
  // tangent curve of arc 100 on radius 100 turning right; W 300.
  load({{"E", "", "", "", "", "241", "", "", "", ""},
        {"N", "", "", "", "", "240", "", "", "", ""},
        {"", "", "", "", "", "100", "", "100", "R", ""},
        {"W", "", "", "", "", "300", "", "", "", ""}});
  driver.scale().scaleText = "1440";
  driver.printOptions().balanceGap = 1;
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
  EXPECT_EQ(driver.state().balanceCount, 3);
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
  EXPECT_FALSE(driver.state().printPass);
  EXPECT_EQ(host.done, 1);
}

TEST_F(MapPrint, OutputThatCannotBeWrittenIsTold) {
  load({{"N", "", "", "", "", "100", "", "", "", ""}});
  host.doneFailure = "the file cannot be written";
  dialogs.expectMessage("The printout could not be made: the file cannot be written.");
  print();
}

// The legend reads each lot as the reports do: the area as the toolbar's
// Area gives it, the closure as the analysis gives it.
TEST(PlatLegendText, TitleScaleAreaClosureAndDatePerLot) {
  auto legendOf = [&](const CourseTable& t, Unit unit) {
    test::RecordingSurface minmap;
    test::RecordingLabels labels;
    CourseTable table = t;
    table.getHighest();
    RedrawDriver driver(table, minmap, labels);
    driver.scale().unit = unit;
    EXPECT_TRUE(driver.redrawMap().empty());
    return platLegend(driver.ground(), unit, 14.4, 12240, "2024-05-17", "  Lot 7, Block 3  \r\nBeing part of",
                      unit == Unit::Feet ? "Scale 1 in = 100 ft" : "Scale 1:1200");
  };
  // 300 x 400, its end 0.3 east and 0.4 south of the point of beginning:
  // 1,400.1 / 0.5 = 2,800.2, rounded down; closed N 36 52 12 W.
  const PlatLegend open = legendOf(tableOf({{"N", "", "", "", "", "400", "", "", "", ""},
                                            {"E", "", "", "", "", "300", "", "", "", ""},
                                            {"S", "", "", "", "", "400.40", "", "", "", ""},
                                            {"W", "", "", "", "", "299.70", "", "", "", ""}}),
                                   Unit::Feet);
  EXPECT_EQ(open.title, "Lot 7, Block 3");
  EXPECT_EQ(open.date, "Date: 2024-05-17");
  EXPECT_EQ(open.lines,
            (std::vector<std::string>{"Scale 1 in = 100 ft; unit: feet", "Area: 2.76 acres [120,119.94 sq ft]",
                                      "Closure: precision 1:2,800, misclosure 0.50 ft, end to POB N 36\xB0"
                                      "52'12\" W"}));
  // A bar of at most a quarter of the page: 12240 / 4 / 14.4 = 212.5 ft, so
  // 200 ft.
  EXPECT_EQ(open.barLength, 200);
  EXPECT_EQ(open.barLabel, "200 ft");

  CourseTable two;
  loadSample(4, two);
  EXPECT_EQ(
      legendOf(two, Unit::Meters).lines,
      (std::vector<std::string>{"Scale 1:1200; unit: meters",
                                "Lot 1: area 1000000 Square Meters [100.00 Ha]; closed by a computed course N "
                                "90\xB0"
                                "00'00\" W 1,000.00 m",
                                "Lot 2: area 225000 Square Meters [22.50 Ha]; closed by a computed course N 78\xB0"
                                "41'24\" W 509.90 m",
                                "Total area: 1225000 Square Meters [122.50 Ha]"}));
  // Without figures (a print pass whose drawing failed), a scale or a
  // description: the date alone.
  const PlatLegend bare = platLegend(nullptr, Unit::Feet, 14.4, 12240, "2024-05-17");
  EXPECT_TRUE(bare.lines.empty());
  EXPECT_TRUE(bare.title.empty());
  EXPECT_EQ(bare.date, "Date: 2024-05-17");
}

// The title block's own layout, on a page whose font is 10 twips wide and
// 20 high a point: a title too long for its row is cut short between words
// with "...", a line too long for the block goes on below, indented, and
// lines beside the bar are wrapped narrower.
TEST(PlatLegendBlock, LongTitleAndLinesWrapInsideTheBlock) {
  test::RecordingSurface p(12240, 15840);
  p.followFontSize(10, 20);
  p.setFontSize(7.8);
  auto words = [](const char* word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::string(word);
    return out;
  };
  PlatLegend legend;
  legend.title = "Lot seven of the farm. " + std::string(80, 'x');
  legend.date = "Date: 2024-05-17";
  legend.barLength = 200;
  legend.barLabel = "200 ft";
  legend.lines = {"Scale 1 in = 100 ft; unit: feet", words("aaaa", 40), words("bbbbbbb", 12)};
  for (double width : {4000.0, 9000.0}) {
    // 4000 wide: 3880 inside; the bar's 2880 + 234 and 360 leave 406 beside
    // it, less than half the block, so the bar goes below the lines. 9000
    // wide: 8880 inside, 5406 beside the bar for its first two lines.
    const bool beside = width == 9000.0;
    p.ops.clear();
    drawPlatLegend(p, legend, 14.4, 0, 0, width);
    std::vector<SurfaceOp> texts;
    for (const auto& op : p.ops)
      if (op.name == "PrintKeep") texts.push_back(op);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Date: 2024-05-17");
    if (!beside) {
      // The date (1248 wide and 360 apart) leaves 2272 for the title at 90 a
      // character: "Lot seven of the farm" and "..." (2160), its stop dropped.
      EXPECT_EQ(texts[1].text, "Lot seven of the farm...");
    }
    // The lines, each joined to what goes on below it, are the legend's; each
    // stands inside the block, narrower beside the bar, and what goes on
    // stands 240 further in.
    std::vector<std::string> joined;
    size_t rows = 0;
    for (size_t i = 2; i < texts.size(); ++i) {
      const SurfaceOp& op = texts[i];
      if (op.text == "0" || op.text == "200 ft") continue;
      const bool goesOn = op.args[0] == 60 + 240;
      EXPECT_TRUE(goesOn || op.args[0] == 60) << op.text;
      const double room = beside && rows < 2 ? 60 + 8880 - 3114 - 360 : width - 60;
      EXPECT_LE(op.args[0] + static_cast<double>(op.text.size()) * 78, room + 1e-9) << op.text << " " << width;
      if (goesOn)
        joined.back() += " " + op.text;
      else
        joined.push_back(op.text);
      ++rows;
    }
    EXPECT_EQ(joined, legend.lines) << width;
    EXPECT_GT(rows, legend.lines.size()) << width;
    const double height = platLegendHeight(p, legend, 14.4, width);
    const double bar = beside ? 0 : 60 + 60 + 156;
    EXPECT_DOUBLE_EQ(height, 60 + 180 + 60 + static_cast<double>(rows) * 156 + bar + 60) << width;
    EXPECT_EQ(p.currentY(), height) << width;
  }
}

TEST(ScaleLineText, EngineersScaleWithFeetTrueRatioOtherwise) {
  const ScaleSettings defaults;
  EXPECT_EQ(scaleLineText(14.4, Unit::Feet, " 100", defaults), "Scale 1 in = 100 ft");
  EXPECT_EQ(scaleLineText(1440 / 1500.0f, Unit::Feet, " 1500", defaults), "Scale 1 in = 1500 ft");
  EXPECT_EQ(scaleLineText(static_cast<float>(1440 / 62.5), Unit::Feet, "62.50", defaults), "Scale 1 in = 62.5 ft");
  EXPECT_EQ(scaleLineText(defaults.scaleMetric / 500, Unit::Meters, " 500", defaults), "Scale 1:500");
  // A named scale: the scale the map was printed at, to the whole number
  // (1440 / 4.32 = 333.3 ft an inch; 56,692.9 / 113.4 = 499.9).
  EXPECT_EQ(scaleLineText(4.32, Unit::Feet, "Standard", defaults), "Scale 1 in = 333 ft");
  EXPECT_EQ(scaleLineText(113.4, Unit::Meters, "Maximum", defaults), "Scale 1:500");
  // A settings file's own drawing length: the line still says what was
  // printed (576 twips for 100 m is 1:9,842.52).
  ScaleSettings old;
  old.scaleMetric = 576;
  EXPECT_EQ(scaleLineText(5.76, Unit::Meters, " 100", old), "Scale 1:9842.52");
  EXPECT_EQ(scaleLineText(0, Unit::Feet, "Small", defaults), "");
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
  EXPECT_FLOAT_EQ(p.currentX(), 1200);  // runs past the limit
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
