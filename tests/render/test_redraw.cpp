#include <gtest/gtest.h>

#include <cmath>

#include "core/calc_error.h"
#include "core/closure.h"
#include "core/number.h"
#include "render/map_figures.h"
#include "render/redraw_driver.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Row;
using test::tableOf;

const Row kN1000{"N", "", "", "", "", "1000", "", "", "", ""};
const Row kE1000{"E", "", "", "", "", "1000", "", "", "", ""};
const Row kS1000{"S", "", "", "", "", "1000", "", "", "", ""};
const Row kW1000{"W", "", "", "", "", "1000", "", "", "", ""};
const Row kClose{"", "", "", "", "", "", "", "", "", "C"};

struct Redraw : ::testing::Test {
  CourseTable table;
  test::RecordingSurface minmap;
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};

  void load(std::initializer_list<Row> rows) { table = tableOf(rows); }
  // The courses actually drawn (rows without course step by nothing).
  std::vector<test::SurfaceOp> drawnSteps() const {
    std::vector<test::SurfaceOp> out;
    for (const auto& op : minmap.opsNamed("LineStep"))
      if (op.args[2] != 0 || op.args[3] != 0) out.push_back(op);
    return out;
  }
  std::string run(Notices (MapFigures::*command)()) {
    dialogs.show((MapFigures(driver).*command)());
    return labels.acresbox;
  }
};

TEST_F(Redraw, EmptyTableDrawsOnlyTheEndMarker) {
  table.getHighest();
  labels.acresbox = "old";
  dialogs.show(driver.redrawMap());
  EXPECT_TRUE(driver.mapShownFlag);
  EXPECT_EQ(labels.acresbox, "");
  ASSERT_EQ(minmap.opsNamed("Print").size(), 1u);
  const test::SurfaceOp x = minmap.opsNamed("Print")[0];
  EXPECT_EQ(x.text, "x");
  EXPECT_EQ(x.color, kDarkRed);
  EXPECT_EQ(x.args, (std::vector<double>{-36, -112}));
  EXPECT_TRUE(drawnSteps().empty());
  EXPECT_EQ(minmap.foreColor(), kDarkBlue);
  EXPECT_FLOAT_EQ(minmap.currentX(), 0);
  // extent 1 x 1: fit = min(W, H)
  EXPECT_FLOAT_EQ(driver.state().scaleFactor, static_cast<float>(4095 * 0.72));
}

TEST_F(Redraw, SquareClosesWithItsAreaInAcresAndHectares) {
  load({kN1000, kE1000, kS1000, kW1000});
  EXPECT_EQ(run(&MapFigures::gap), "Gap = 0");
  EXPECT_EQ(run(&MapFigures::gap), "Gap = 0");
  EXPECT_EQ(run(&MapFigures::perimeter), "Perimeter = 4,000.00");
  EXPECT_EQ(run(&MapFigures::acres), "22.96 acres [1,000,000.00 sq ft]");
  driver.scale().unit = Unit::Meters;
  EXPECT_EQ(run(&MapFigures::area), "1000000 Square Meters [100.00 Ha]");

  load({kW1000, kS1000, kE1000, kN1000});  // counterclockwise
  driver.scale().unit = Unit::Feet;
  EXPECT_EQ(run(&MapFigures::area), "22.96 acres [1,000,000.00 sq ft]");
}

// The "C" row is the deed's closing call: the lot closes by construction,
// with no gap, and its computed closing course is named beside it (it used
// to be reported as a gap of 1,000.00).
TEST_F(Redraw, StraightClosingCourseClosesTheLotAndIsNamed) {
  load({kN1000, kE1000, kS1000, kClose});
  const std::string gap = run(&MapFigures::gap);
  EXPECT_EQ(gap, "Gap = 0.  Closed by a computed course S 90\xB0 0' W 1,000.00");
  const auto lines = minmap.opsNamed("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].args[2], 0);  // drawn back to the point of beginning
  EXPECT_FLOAT_EQ(lines[0].args[3], 0);
  EXPECT_EQ(run(&MapFigures::acres).substr(0, 13), "22.96 acres [");
}

TEST_F(Redraw, AreaCommandsRefuseAnOpenTraverse) {
  load({kN1000, kE1000, kS1000, {"W", "", "", "", "", "995", "", "", "", ""}});
  dialogs.show(driver.redrawMap());
  dialogs.expectMessage(
      "Before you can calculate the acreage, please close the gap.  Click on Calc Gap button to see gap information.");
  labels.acresbox = "";
  run(&MapFigures::acres);
  EXPECT_EQ(labels.acresbox, "");
  dialogs.expectMessage("Before you can calculate the hectares, please close the 5  gap.");
  run(&MapFigures::hectares);

  table.setCell(4, Tag, "C");
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(run(&MapFigures::acres).substr(0, 13), "22.96 acres [");
}

TEST_F(Redraw, GapOfExactlyOneUnitLetsTheAreaRun) {
  // The west side 999 long leaves a gap of exactly 1; 998.99 leaves 1.01.
  for (const char* west : {"999", "998.99"}) {
    load({kN1000, kE1000, kS1000, {"W", "", "", "", "", west, "", "", "", ""}});
    dialogs.show(driver.redrawMap());
    const bool open = std::string(west) == "998.99";
    if (open)
      dialogs.expectMessage(
          "Before you can calculate the acreage, please close the gap.  Click on Calc Gap button to see gap "
          "information.");
    labels.acresbox = "";
    run(&MapFigures::acres);
    EXPECT_EQ(labels.acresbox.empty(), open) << west;
    if (open) dialogs.expectMessage("Before you can calculate the hectares, please close the 1  gap.");
    labels.acresbox = "";
    run(&MapFigures::hectares);
    EXPECT_EQ(labels.acresbox.empty(), open) << west;
  }
  EXPECT_EQ(hectaresRefusal(12.4), "Before you can calculate the hectares, please close the 12  gap.");
}

TEST_F(Redraw, TwoLotsStartAtTheOriginAndHaveAnAreaEach) {
  load({{"E", "", "", "", "", "1000", "", "", "", "O"},
        {"N", "", "", "", "", "500", "", "", "", "B"},
        kN1000,
        kE1000,
        kS1000,
        kClose,
        {"", "", "", "", "", "", "", "", "", "N"},
        {"E", "", "", "", "", "500", "", "", "", ""},
        {"N", "", "", "", "", "400", "", "", "", ""},
        kClose});
  // Each lot's area and their total: 1000 x 1000, and the trapezoid of the
  // second lot from the point of origin to the first lot's point of
  // beginning, (400 + 500) / 2 x 500.
  EXPECT_EQ(run(&MapFigures::acres),
            "Lot 1: 22.96 acres [1,000,000.00 sq ft]; Lot 2: 5.17 acres [225,000.00 sq ft]; "
            "Total: 28.12 acres [1,225,000.00 sq ft]");
  EXPECT_EQ(driver.resultParts().size(), 3u);
  minmap.ops.clear();
  dialogs.show(driver.redrawMap());
  const float s = driver.state().scaleFactor;
  const auto steps = drawnSteps();
  ASSERT_EQ(steps.size(), 7u);
  // the second lot's first course starts at the point of origin, 1000 east
  EXPECT_FLOAT_EQ(steps[5].args[0], 1000 * s);
  EXPECT_FLOAT_EQ(steps[5].args[1], 0);
  // both closing courses end at the first lot's point of beginning
  const auto lines = minmap.opsNamed("Line");
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_FLOAT_EQ(l.args[2], 1000 * s);
    EXPECT_FLOAT_EQ(l.args[3], -500 * s);
  }
  EXPECT_EQ(minmap.opsNamed("Circle").size(), 1u);  // the POB marker

  load({kN1000, kE1000, kS1000, kW1000});
  EXPECT_EQ(run(&MapFigures::acres), "22.96 acres [1,000,000.00 sq ft]");
  EXPECT_EQ(driver.resultParts(), std::vector<std::string>{"22.96 acres [1,000,000.00 sq ft]"});
}

TEST_F(Redraw, LotClosedFromTwoSidesIsATriangle) {
  load({{"S", "", "", "", "", "100", "", "", "", "O"},
        {"S", "45", "", "", "E", "75", "", "", "", "B"},
        {"", "", "", "", "", "", "", "", "", "N"},
        {"S", "45", "", "", "W", "75", "", "", "", ""},
        kClose});
  dialogs.show(driver.redrawMap());
  const auto lines = minmap.opsNamed("Line");
  ASSERT_EQ(lines.size(), 1u);
  const auto steps = drawnSteps();
  ASSERT_EQ(steps.size(), 3u);
  // the closing course joins the ends of the two courses from the origin
  EXPECT_FLOAT_EQ(lines[0].args[0], steps[2].args[0] + steps[2].args[2]);
  EXPECT_NEAR(lines[0].args[2], steps[1].args[0] + steps[1].args[2], 1e-3);
  EXPECT_NEAR(lines[0].args[1], lines[0].args[3], 1e-3);  // due east-west
}

TEST_F(Redraw, ClosingCurveThatCannotCloseSaysSo) {
  for (const char* radius : {"700", "400"}) {
    load({kE1000, {"", "", "", "", "", "", "", radius, "L", "C"}});
    minmap.clearLog();
    dialogs.show(driver.redrawMap());
    const auto texts = minmap.printedTexts();
    if (std::string(radius) == "700") {
      EXPECT_EQ(minmap.opsNamed("Arc").size(), 1u);
      EXPECT_EQ(texts, (std::vector<std::string>{"x"}));
    } else {
      EXPECT_TRUE(minmap.opsNamed("Arc").empty());
      EXPECT_EQ(texts, (std::vector<std::string>{"x", "CANNOT CLOSE.", "Error in curve", "x"}));
      const auto prints = minmap.opsNamed("Print");
      EXPECT_EQ(prints[0].color, kDarkRed);
      EXPECT_EQ(prints[1].args, (std::vector<double>{0, 600}));
      EXPECT_EQ(prints[1].scaleLeft, -360);
      EXPECT_EQ(prints[2].args[1], 600 + 195);  // on its own line below
    }
  }
  load({kE1000, {"", "", "", "", "", "", "", "400", "R", "C"}});
  minmap.clearLog();
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(minmap.printedTexts().at(2), "Error int curve");
}

// After "CANNOT CLOSE." the map goes on from the text, away from the
// traverse's running point; a course whose end overflows from there ends the
// drawing too, never a line to infinity. The print pass at a true scale of
// 1:1 (1440 twips to the foot) gets that far.
TEST_F(Redraw, ACourseOverflowingFromTheCannotCloseTextFailsTheDrawing) {
  test::RecordingSurface printer(12240, 15840);  // a letter page
  driver.setPrinter(&printer);
  driver.state().printPass = true;
  driver.scale().scaleText = "1";
  load({{"E", "", "", "", "", "1.6e35", "", "", "", ""},
        {"", "", "", "", "", "", "", "1", "L", "C"},
        {"W", "", "", "", "", "1.2e35", "", "", "", ""},
        {"W", "", "", "", "", "1.2e35", "", "", "", ""}});
  table.getHighest();
  dialogs.expectMessage("Row 4, Distance: 1.2e35 is too large.");
  dialogs.show(driver.redrawMap());
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(minmap.printedTexts().at(1), "CANNOT CLOSE.");
  for (const test::RecordingSurface* s : {&minmap, &printer}) {
    for (const auto& op : s->ops) {
      for (double v : op.args) EXPECT_TRUE(std::isfinite(v)) << op.name;
    }
  }
}

TEST_F(Redraw, ZeroPerimeterGapShowsTheFailure) {
  // A negative distance walks backwards and takes length off the perimeter.
  load({{"N", "", "", "", "", "100", "", "", "", ""}, {"E", "", "", "", "", "-100", "", "", "", ""}});
  labels.acresbox = "kept";
  dialogs.expectMessage("Division by zero");
  run(&MapFigures::gap);
  EXPECT_EQ(dialogs.shown.at(0).icon, Icon::Exclamation);
  EXPECT_EQ(labels.acresbox, "");  // emptied by the redraw, not overwritten after the failure
  EXPECT_FALSE(driver.state().perimeterRequested);
}

TEST_F(Redraw, DrawingFailureDuringAreaLeavesTheResetText) {
  load({kN1000, kE1000, kS1000, kW1000});
  dialogs.show(driver.redrawMap());
  table.setCell(1, Distance, "12ft");
  dialogs.expectMessage("Row 2, Distance: \"12ft\" is not a number.");
  EXPECT_EQ(run(&MapFigures::acres), "0");
  EXPECT_EQ(dialogs.shown.at(0).icon, Icon::Exclamation);
}

// Overflows stop the drawing with one message naming the row and field.
TEST_F(Redraw, OverflowEndsTheDrawingWithAMessage) {
  load({{"+", "1e999", "", "", "", "10", "", "", "", ""}});
  dialogs.expectMessage("Row 1, Deg: 1e999 is too large.");
  dialogs.show(driver.redrawMap());
  load({kN1000, {"E", "", "", "", "", "1e39", "", "", "", ""}});
  dialogs.expectMessage("Row 2, Distance: 1e39 is too large.");
  dialogs.show(driver.redrawMap());
  load({{"N", "", "", "", "", "100", "", "1e39", "L", ""}});
  dialogs.expectMessage("Row 1, Radius: 1e39 is too large.");
  dialogs.show(driver.redrawMap());
}

TEST_F(Redraw, SuppressedRedrawChangesNothingOnce) {
  load({kN1000});
  driver.suppressRedrawOnce();
  dialogs.show(driver.redrawMap());
  EXPECT_TRUE(minmap.ops.empty());
  EXPECT_FALSE(driver.mapShownFlag);
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(drawnSteps().size(), 1u);
}

// The redraw walks rows 0 to RowExtent + 1 with RowExtent taken as at most
// 200, and leaves the document as it found it.
TEST_F(Redraw, RowExtentIsTakenAsAtMost200) {
  for (const int extent : {200, 201, 202, 5000}) {
    table.setRowExtent(static_cast<int16_t>(extent));
    dialogs.show(driver.redrawMap());
    EXPECT_EQ(table.rowExtent(), extent);
    EXPECT_EQ(driver.courseList().size(), 202u) << extent;
  }
  table.setRowExtent(12);
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(driver.courseList().size(), 14u);
}

TEST_F(Redraw, ChordCurveBulgesAwayFromItsCentre) {
  load({{"N", "45", "", "", "W", "", "300", "500", "L", ""}});
  dialogs.show(driver.redrawMap());
  const auto arcs = minmap.opsNamed("Arc");
  ASSERT_EQ(arcs.size(), 1u);
  const double s = driver.state().scaleFactor;
  const double cx = arcs[0].args[0], cy = arcs[0].args[1], r = arcs[0].args[2];
  double a1 = arcs[0].args[3], a2 = arcs[0].args[4];
  EXPECT_NEAR(r, 500 * s, 1e-3);
  // the arc starts at P0 = (0,0) and ends at P1, 300 along N 45 W
  const double p1x = -300 * s * std::sqrt(0.5), p1y = -300 * s * std::sqrt(0.5);
  EXPECT_NEAR(cx + r * std::cos(a1), 0, 1e-2);
  EXPECT_NEAR(cy - r * std::sin(a1), 0, 1e-2);
  EXPECT_NEAR(cx + r * std::cos(a2), p1x, 1e-2);
  EXPECT_NEAR(cy - r * std::sin(a2), p1y, 1e-2);
  EXPECT_NEAR(minmap.currentX(), p1x, 1e-2);
  // its middle lies to the right of the chord walking from P0 to P1
  if (a2 < a1) a2 += 2 * M_PI;
  const double mid = (a1 + a2) / 2;
  const double mx = cx + r * std::cos(mid), my = cy - r * std::sin(mid);
  const double cross = p1x * my - p1y * mx;  // > 0: right of the chord (y down)
  EXPECT_GT(cross, 0);
  EXPECT_LT(a2 - a1, M_PI);
}

TEST_F(Redraw, CurveWithoutChordDrawsNothing) {
  load({{"N", "", "", "", "", "", "", "100", "L", ""}});
  dialogs.show(driver.redrawMap());
  EXPECT_TRUE(minmap.opsNamed("Arc").empty());
  EXPECT_FLOAT_EQ(driver.state().runningPoint.x, 0);
  EXPECT_FLOAT_EQ(driver.state().runningPoint.y, 0);
}

TEST_F(Redraw, CurvedSideAddsItsSegment) {
  // A 1000 x 1000 lot whose east side bulges out as a half circle of radius
  // 500, walked both ways: the polygon plus pi * 500^2 / 2 = 1,392,699.0817.
  const Row curveCW{"S", "", "", "", "", "", "1000", "500", "R", ""};   // bulges east: to the left walking south
  const Row curveCCW{"N", "", "", "", "", "", "1000", "500", "L", ""};  // to the right walking north
  for (bool clockwise : {true, false}) {
    if (clockwise)
      load({kN1000, kE1000, curveCW, kW1000});
    else
      load({kE1000, curveCCW, kW1000, kS1000});
    EXPECT_EQ(run(&MapFigures::acres), "31.97 acres [1,392,699.08 sq ft]") << clockwise;
    // half the circumference, pi * 500, and three sides
    EXPECT_EQ(run(&MapFigures::perimeter), "Perimeter = 4,570.80") << clockwise;
  }
}

TEST_F(Redraw, CoursesBeforeTheBeginningDoNotCount) {
  load({{"S", "", "", "", "", "500", "", "", "", "B"}, kN1000, kE1000, kS1000, kW1000});
  EXPECT_EQ(run(&MapFigures::perimeter), "Perimeter = 4,000.00");
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

const test::Row kNewLot{"", "", "", "", "", "", "", "", "", "N"};

TEST_F(Redraw, ANewLotForgetsTheLastLotsClosingCourse) {
  // Lot 1 closes with a "C" row; lot 2 starts again at the origin and is
  // left open 500 south of it: each lot has its own gap, lot 2's its own
  // misclosure, not lot 1's closing course.
  load({kN1000, kE1000, kS1000, kClose, kNewLot, {"S", "", "", "", "", "500", "", "", "", ""}});
  run(&MapFigures::gap);
  EXPECT_EQ(driver.resultParts(),
            (std::vector<std::string>{"Lot 1: Gap = 0.  Closed by a computed course S 90\xB0 0' W 1,000.00",
                                      "Lot 2: Gap = 500.00.  N 0\xB0 0' E (100.00%)"}));
}

TEST_F(Redraw, TheExtentPassTakesACloseRowBackToThePointOfBeginning) {
  // E 1000 sets the origin and the point of beginning at (1000, 0); after
  // N 1000 the "C" row returns there, so S 1000 ends 1000 south of it:
  // extent 1000 wide, 2000 high. In the 4095-twip box at "Standard" (0.72):
  // 4095 / 2000 x 0.72.
  load({{"E", "", "", "", "", "1000", "", "", "", "O"}, kN1000, kClose, kS1000});
  dialogs.show(driver.redrawMap());
  EXPECT_FLOAT_EQ(driver.state().scaleFactor, static_cast<float>(4095.0 / 2000.0 * 0.72));
}

TEST_F(Redraw, WithoutAnAreaCommandTheAreaTextsAreOfNothing) {
  // "###" shows 0 as nothing: the hectare text begins with the blank.
  load({kN1000, kE1000, kS1000, kW1000});
  driver.scale().unit = Unit::Meters;
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(driver.lastHectaresText(), " Square Meters [0.00 Ha]");
  EXPECT_EQ(driver.lastAcresText(), "0.00 acres [0.00 sq ft]");
}

}  // namespace
}  // namespace quorvel
