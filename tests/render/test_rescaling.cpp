#include <gtest/gtest.h>

#include <cmath>

#include "core/calc_error.h"
#include "core/row_pass.h"
#include "render/drawmap.h"
#include "render/redraw_driver.h"
#include "render/rescaling.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Row;
using test::tableOf;

struct Fit {
  CourseTable table;
  test::RecordingSurface minmap{4000, 3000};
  test::ScriptedDialogs dialogs;
  TraverseState st;
  CourseList list;

  float run(std::initializer_list<Row> rows, const ScaleInputs& in, test::RecordingSurface* printer = nullptr) {
    table = tableOf(rows);
    Notices notices;
    list = rowPass(table, table.rowExtent() + 1, notices);
    const float s = rescaling(list, table.rowExtent() + 1, st, in, minmap, printer, notices);
    dialogs.show(notices);
    return s;
  }
};

// The sixth cell is the distance. This course has no width, which leaves the height to decide the
// fit.
const Row kN1000{"N", "", "", "", "", "1000", "", "", "", ""};

ScaleInputs scale(const char* text, Unit unit = Unit::Feet) { return ScaleInputs{text, unit, ScaleSettings{}}; }

TEST(Rescaling, SingleCourseIsFittedAndCentred) {
  Fit f;
  EXPECT_FLOAT_EQ(f.run({kN1000}, scale("Standard")), 2.16f);
  // the course runs from y = 0 up to y = -2160: centred in the 3000-twip box,
  // the origin rounded down to a whole twip
  const double top = -2160 - f.minmap.scaleTop(), bottom = f.minmap.scaleTop() + 3000;
  EXPECT_NEAR(top, 420, 1);
  EXPECT_NEAR(bottom, 420, 1);
  EXPECT_FLOAT_EQ(f.minmap.scaleTop(), std::floor(f.minmap.scaleTop()));
  EXPECT_NEAR(f.minmap.scaleLeft(), -1999, 1);
  EXPECT_EQ(autoScaleText(f.st.scaleFactor, scale("Standard", Unit::Feet)), "AutoScale = 333");
  EXPECT_EQ(autoScaleText(1000, scale("Standard", Unit::Feet)), "");
  EXPECT_THROW(autoScaleText(0, scale("Standard", Unit::Feet)), CalcError);
}

TEST(Rescaling, EmptyTableFitsAUnitSquare) {
  Fit f;
  // Both extents count as 1, so the smaller side of the 4000 x 3000 box decides: 3000 * 0.96 =
  // 2880.
  EXPECT_FLOAT_EQ(f.run({}, scale("Maximum")), static_cast<float>(3000 * 0.96));
}

TEST(Rescaling, NamedScalesFillTheirShare) {
  struct Case {
    const char* text;
    double fraction;
  } cases[] = {
      {"Minimum", 0.36},    {"Small", 0.48},  {"Standard", 0.72}, {"Maximum", 0.96},
      {"  maximum ", 0.96}, {"1000:1", 0.72}, {" 100", 0.72},     {"", 0.72},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(fillFraction(c.text), c.fraction) << c.text;
}

TEST(Rescaling, PrintPassTakesTheNumericScale) {
  struct Case {
    const char* text;
    Unit unit;
    float expected;
  } cases[] = {
      {" 100", Unit::Feet, 14.4f},  // one inch for 100 ft
      // A true ratio with metres and the unnamed unit: 1:100 is a metre of
      // paper, 56,692.9 twips, for 100 of ground (it was 5.76, no ratio, and
      // the unnamed unit ignored the number).
      {" 100", Unit::Meters, static_cast<float>(1440 * 1000 / 25.4 / 100)},
      {" 100", Unit::Other, static_cast<float>(1440 * 1000 / 25.4 / 100)},
      {"Standard", Unit::Feet, 2 * 2.16f},
  };
  for (const auto& c : cases) {
    Fit f;
    f.st.printPass = true;
    test::RecordingSurface printer(12240, 15840);
    EXPECT_FLOAT_EQ(f.run({kN1000}, scale(c.text, c.unit), &printer), c.expected) << c.text;
    EXPECT_LE(printer.scaleLeft(), 0);
  }
  Fit screen;
  EXPECT_FLOAT_EQ(screen.run({kN1000}, scale(" 100", Unit::Feet)), 2.16f);
}

TEST(Rescaling, CloseWithoutBeginningReturnsToTheOrigin) {
  Fit f;
  f.minmap.setSize(4095, 4095);
  f.run({{"E", "", "", "", "", "1000", "", "", "", "O"},
         kN1000,
         {"", "", "", "", "", "", "", "", "", "C"},
         {"E", "", "", "", "", "1000", "", "", "", ""}},
        scale("Standard"));
  EXPECT_TRUE(f.st.lotsPresent);
  EXPECT_FLOAT_EQ(f.st.scaleFactor, static_cast<float>(4095.0 / 2000 * 0.72));  // extent 2000 x 1000
}

TEST(Rescaling, BalanceShareSpreadsTheMisclosure) {
  Fit f;
  const float s =
      f.run({{"E", "", "", "", "", "1000", "", "", "", ""}, kN1000, {"W", "", "", "", "", "990", "", "", "", ""}},
            scale("Standard"));
  EXPECT_EQ(f.st.balanceCount, 3);
  EXPECT_NEAR(f.st.balanceCorrection.x, 10 * s / 3, 1e-3);
  EXPECT_NEAR(f.st.balanceCorrection.y, -1000 * s / 3, 1e-3);
}

// A print pass through the driver at one twip per foot (scale 1:1440).
struct PrintPass : ::testing::Test {
  CourseTable table;
  test::RecordingSurface minmap;
  test::RecordingSurface printer{12240, 15840};
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};

  void print(std::initializer_list<Row> rows) {
    table = tableOf(rows);
    driver.scale().scaleText = "1440";
    driver.setPrinter(&printer);
    driver.state().printPass = true;
    dialogs.show(driver.redrawMap());
    driver.state().printPass = false;
  }
};

TEST_F(PrintPass, CourseNumbersOnlyForLongCourses) {
  Row empty{"", "", "", "", "", "", "", "", "", ""};
  print({{"E", "", "", "", "", "200", "", "", "", ""},
         empty,
         empty,
         empty,
         empty,
         {"E", "", "", "", "", "241", "", "", "", ""},
         empty,
         empty,
         empty,
         empty,
         empty,
         empty,
         {"E", "", "", "", "", "241", "", "", "", ""}});
  EXPECT_FLOAT_EQ(driver.state().scaleFactor, 1);
  const auto labels = printer.opsNamed("Print");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "6 ");
  EXPECT_DOUBLE_EQ(labels[0].args[0], 200 - 180.0);  // 80 + 100 per digit of the row index
  EXPECT_EQ(labels[1].text, "13 ");
  EXPECT_DOUBLE_EQ(labels[1].args[0], 441 - 280.0);
  EXPECT_EQ(this->labels.acresbox, "");
  EXPECT_EQ(this->labels.autoscalebox, "");  // a print pass does not set it
  // every course goes to the printer from the screen's current point
  EXPECT_EQ(printer.opsNamed("LineStep").size(), minmap.opsNamed("LineStep").size());
}

TEST_F(PrintPass, CurveNumbersOnlyForLongChords) {
  // Chord 300 at 45 degrees: 212 twips in x and in y, no label; chord 400:
  // 283, labelled.
  print({{"N", "45", "", "", "W", "", "300", "500", "L", ""}, {"N", "45", "", "", "W", "", "400", "500", "L", ""}});
  const auto labels = printer.opsNamed("Print");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "2 ");
}

TEST_F(PrintPass, ReferencePointsOffPrintsNoNumbers) {
  driver.printOptions().referencePoints = 0;
  print({{"E", "", "", "", "", "500", "", "", "", ""}});
  EXPECT_TRUE(printer.opsNamed("Print").empty());
}

TEST_F(PrintPass, CurvesGetFilledDotsAtBothEnds) {
  print({{"N", "45", "", "", "W", "", "300", "500", "L", ""}});
  const auto dots = printer.opsNamed("Circle");
  ASSERT_EQ(dots.size(), 2u);
  for (const auto& d : dots) EXPECT_EQ(d.fill, FillStyle::Solid);
  EXPECT_EQ(printer.opsNamed("Arc").size(), 1u);
  // The second dot sits at the far end of the chord: 300 * sin 45 = 212.1 to the west, hence
  // negative.
  EXPECT_NEAR(dots[1].args[0], -300 * std::sqrt(0.5), 1e-3);
}

// Balancing can carry the traverse past single precision: the gap of
// 3e38 - 5 west is spread as 0.75e38 east on each of the four courses, so
// the second one ends near 4.5e38. The drawing fails, and that course
// reaches neither surface.
TEST_F(PrintPass, CourseOverflowingWhenBalancedIsDrawnNowhere) {
  driver.printOptions().balanceGap = 1;
  dialogs.expectMessage("Row 2, Distance: 3e38 is too large.");
  print({{"E", "", "", "", "", "5", "", "", "", ""},
         {"E", "", "", "", "", "3e38", "", "", "", ""},
         {"W", "", "", "", "", "3e38", "", "", "", ""},
         {"W", "", "", "", "", "3e38", "", "", "", ""}});
  for (const test::RecordingSurface* surface : {&printer, &minmap}) {
    int drawn = 0;
    for (const auto& step : surface->opsNamed("LineStep")) {
      EXPECT_TRUE(std::isfinite(static_cast<float>(step.args[0] + step.args[2])));
      drawn += step.args[2] != 0 || step.args[3] != 0;
    }
    EXPECT_EQ(drawn, 1);
  }
}

// A true scale too small to print at is no row's fault: the scale pass says
// so in its own words, and the map is drawn at the scale reached so far.
TEST_F(PrintPass, ScaleThatCannotBeWorkedWithIsTheScalePassesFailure) {
  table = tableOf({{"N", "", "", "", "", "100", "", "", "", ""}});
  driver.scale().scaleText = "1e-300";
  driver.setPrinter(&printer);
  driver.state().printPass = true;
  dialogs.expectMessage("Error in rescaling");
  dialogs.show(driver.redrawMap());
  driver.state().printPass = false;
  // The fitted scale of the screen, set before the true scale failed.
  const float s = driver.state().scaleFactor;
  EXPECT_GT(s, 0);
  const auto steps = printer.opsNamed("LineStep");
  ASSERT_FALSE(steps.empty());
  EXPECT_FLOAT_EQ(static_cast<float>(steps[0].args[3]), -100 * s);
}

TEST_F(PrintPass, BalanceGapCorrectsTheFirstStraightCourses) {
  driver.printOptions().balanceGap = 1;
  print({{"E", "", "", "", "", "1000", "", "", "", ""},
         {"N", "", "", "", "", "1000", "", "", "", ""},
         {"W", "", "", "", "", "1000", "", "", "", ""},
         {"S", "", "", "", "", "996", "", "", "", ""}});
  EXPECT_EQ(driver.state().balanceCount, 4);
  const auto steps = printer.opsNamed("LineStep");
  double x = 0, y = 0;
  int drawn = 0;
  for (const auto& s : steps) {
    if (s.args[2] == 0 && s.args[3] == 0) continue;
    ++drawn;
    x += s.args[2];
    y += s.args[3];
  }
  EXPECT_EQ(drawn, 4);
  EXPECT_NEAR(x, 0, 1e-3);  // the printed map closes on the origin
  EXPECT_NEAR(y, 0, 1e-3);
  // the screen keeps the courses as described
  EXPECT_NEAR(driver.state().runningPoint.y, 0, 1e-3);
}

}  // namespace
}  // namespace quorvel
