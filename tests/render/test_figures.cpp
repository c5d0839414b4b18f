// The figures of the map commands come from the ground traverse: the same at
// every scale and map box, and none at all after a drawing that failed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/calc_error.h"
#include "render/drawmap.h"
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

// A deed as a surveyor writes one: an optional tie to the point of
// beginning, straight calls and chord curves to the second and the
// hundredth, and a last call back to the beginning that misses it by up to
// half a foot.
CourseTable randomDeed(std::mt19937& rng) {
  std::uniform_int_distribution<int> deg(0, 89), minsec(0, 59), coin(0, 1), count(3, 8);
  std::uniform_real_distribution<double> length(20, 3000), miss(-0.5, 0.5);
  std::vector<std::vector<std::string>> rows;
  double east = 0, north = 0;
  const auto call = [&](bool last, double backEast, double backNorth) {
    std::string ns, ew;
    int d, m, s;
    double L;
    if (!last) {
      ns = coin(rng) ? "N" : "S";
      ew = coin(rng) ? "E" : "W";
      d = deg(rng);
      m = minsec(rng);
      s = minsec(rng);
      L = std::round(length(rng) * 100) / 100;
    } else {
      // back to the beginning, to the second, then missed on purpose
      const double a = std::atan2(std::fabs(backEast), std::fabs(backNorth)) * 180 / M_PI;
      const long total = std::lround(a * 3600);
      d = static_cast<int>(total / 3600);
      m = static_cast<int>(total / 60 % 60);
      s = static_cast<int>(total % 60);
      ns = backNorth >= 0 ? "N" : "S";
      ew = backEast >= 0 ? "E" : "W";
      L = std::round((std::hypot(backEast, backNorth) + miss(rng)) * 100) / 100;
    }
    const double az = (ns == "N" ? (ew == "E" ? 1 : -1) * (d + m / 60.0 + s / 3600.0)
                                 : 180 - (ew == "E" ? 1 : -1) * (d + m / 60.0 + s / 3600.0)) *
                      M_PI / 180;
    char dist[32];
    std::snprintf(dist, sizeof dist, "%.2f", L);
    std::vector<std::string> row = {ns, std::to_string(d), std::to_string(m), std::to_string(s), ew, dist};
    const bool curve = !last && coin(rng) && coin(rng);
    if (curve) {
      // the same call as a chord with a radius somewhat longer than half of it
      row[5] = "";
      row.push_back(dist);
      row.push_back(std::to_string(static_cast<int>(L * (0.6 + coin(rng)))));
      row.push_back(coin(rng) ? "L" : "R");
    }
    rows.push_back(row);
    east += L * std::sin(az);
    north += L * std::cos(az);
  };
  const bool tie = coin(rng);
  if (tie) {
    call(false, 0, 0);
    rows.back().resize(10);
    rows.back()[9] = "B";
    east = north = 0;
  }
  const int n = count(rng);
  for (int i = 0; i < n; ++i) call(false, 0, 0);
  call(true, -east, -north);

  CourseTable t;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t f = 0; f < rows[r].size(); ++f) t.setCell(static_cast<int>(r), static_cast<int>(f) + 1, rows[r][f]);
  t.getHighest();
  return t;
}

struct Figures {
  std::vector<std::string> texts;
  bool operator==(const Figures& o) const { return texts == o.texts; }
};

Figures figuresOf(const CourseTable& deed, const std::string& scale, double width, double height) {
  CourseTable table = deed;
  test::RecordingSurface minmap(width, height);
  test::ScriptedDialogs dialogs;
  dialogs.answerAll(Answer::OK);
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.scale().scaleText = scale;
  Figures f;
  dialogs.show(driver.redrawMap());
  for (auto command : {&MapFigures::gap, &MapFigures::perimeter, &MapFigures::acres}) {
    labels.acresbox = "(none)";
    dialogs.show((MapFigures(driver).*command)());
    f.texts.push_back(labels.acresbox);
  }
  driver.scale().unit = Unit::Meters;
  labels.acresbox = "(none)";
  dialogs.show(MapFigures(driver).hectares());
  f.texts.push_back(labels.acresbox);
  for (const auto& shown : dialogs.shown) f.texts.push_back("message: " + shown.text);
  return f;
}

TEST(Figures, SameAtEveryScaleAndMapBox) {
  std::mt19937 rng(20240611);
  const struct {
    const char* scale;
    double width, height;
  } views[] = {{"Minimum", 4095, 4095},  {"Standard", 4095, 4095}, {"Maximum", 4095, 4095}, {" 250", 4095, 4095},
               {"Standard", 7200, 3000}, {"Standard", 1500, 6000}, {"Maximum", 9000, 2500}, {"Small", 333, 777}};
  for (int k = 0; k < 40; ++k) {
    const CourseTable deed = randomDeed(rng);
    const Figures first = figuresOf(deed, views[0].scale, views[0].width, views[0].height);
    ASSERT_EQ(first.texts.at(0).rfind("Gap = ", 0), 0u) << k;
    for (const auto& v : views) {
      const Figures f = figuresOf(deed, v.scale, v.width, v.height);
      EXPECT_EQ(f.texts, first.texts) << "deed " << k << ", scale " << v.scale << ", box " << v.width << " x "
                                      << v.height;
    }
  }
}

struct FailedRedraw : ::testing::Test {
  CourseTable table = tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                               {"E", "", "", "", "", "1000", "", "", "", ""},
                               {"S", "", "", "", "", "1000", "", "", "", ""},
                               {"W", "", "", "", "", "1000", "", "", "", ""}});
  test::RecordingSurface minmap;
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};
};

TEST_F(FailedRedraw, ScaleThatCannotBeComputedGivesNoFigures) {
  minmap.setSize(0, 0);  // no map box to fit into: ScaleFactor 0
  dialogs.expectMessage(kDrawingFailed);
  dialogs.show(driver.redrawMap());
  EXPECT_EQ(driver.ground(), nullptr);
  // The area commands show the failure instead of passing on a gap of 0.
  labels.acresbox = "kept";
  dialogs.expectMessage(kDivisionByZero);
  dialogs.show(MapFigures(driver).acres());
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  dialogs.expectMessage(kDivisionByZero);
  dialogs.show(MapFigures(driver).hectares());
  EXPECT_EQ(labels.acresbox, "kept");
  // The gap and perimeter commands' own redraws fail and leave no figure.
  dialogs.expectMessage(kDrawingFailed);
  dialogs.show(MapFigures(driver).gap());
  EXPECT_EQ(labels.acresbox, "");
  dialogs.expectMessage(kDrawingFailed);
  dialogs.show(MapFigures(driver).perimeter());
  EXPECT_EQ(labels.acresbox, "");

  minmap.setSize(4095, 4095);
  dialogs.show(driver.redrawMap());
  ASSERT_NE(driver.ground(), nullptr);
  dialogs.show(MapFigures(driver).acres());
  EXPECT_EQ(labels.acresbox, "22.96 acres [1,000,000.00 sq ft]");
}

// A redraw that a row stops shows one message naming the row and the field,
// and the area commands after it show the same: no bare "Type mismatch".
TEST_F(FailedRedraw, EachFailureNamesItsRowAndField) {
  struct Case {
    CourseTable rows;
    const char* message;
  } cases[] = {
      {tableOf({{"N", "", "", "", "", "1000", "", "", "", ""}, {"E", "", "", "", "", "12ft", "", "", "", ""}}),
       "Row 2, Distance: \"12ft\" is not a number."},
      // The row pass cannot turn it into a direction.
      {tableOf({{"+", "1e999", "", "", "", "10", "", "", "", ""}}), "Row 1, Deg: 1e999 is too large."},
      // The row pass cannot complete its arc, and the drawing stops at it.
      {tableOf({{"N", "", "", "", "", "", "300", "100", "L", ""}}),
       "Row 1, Chord: 300 is longer than the diameter of the curve (radius 100)."},
      {tableOf({{"N", "", "", "", "", "100", "", "12ft", "L", ""}, {"E", "", "", "", "", "1000", "", "", "", ""}}),
       "Row 1, Radius: \"12ft\" is not a number."},
      // A closing row's own distance is read too.
      {tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                {"E", "", "", "", "", "1000", "", "", "", ""},
                {"", "", "", "", "", "12ft", "", "", "", "C"}}),
       "Row 3, Distance: \"12ft\" is not a number."},
  };
  for (const Case& c : cases) {
    table = c.rows;
    dialogs.expectMessage(c.message);
    dialogs.show(driver.redrawMap());
    EXPECT_EQ(driver.ground(), nullptr) << c.message;
    dialogs.expectMessage(c.message);
    dialogs.show(MapFigures(driver).acres());
    dialogs.expectMessage(c.message);
    dialogs.show(MapFigures(driver).gap());
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  }
}

TEST_F(FailedRedraw, BeforeTheFirstRedrawThereIsNothingToClose) {
  dialogs.show(MapFigures(driver).acres());
  EXPECT_EQ(labels.acresbox, "22.96 acres [1,000,000.00 sq ft]");
}

// A closing curve whose radius is a hair under half its chord: the map says
// "CANNOT CLOSE." and the figures follow it, with no half circle in the
// perimeter or the area (they used to give 4,221.44 and 29.51 acres).
TEST_F(FailedRedraw, ClosingCurveTheDrawingCannotFormIsNoPartOfTheFigures) {
  table = tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                   {"E", "", "", "", "", "1000", "", "", "", ""},
                   {"", "", "", "", "", "", "", "707.1065", "R", "C"}});
  dialogs.show(MapFigures(driver).perimeter());
  bool cannotClose = false;
  for (const auto& op : minmap.opsNamed("Print")) cannotClose = cannotClose || op.text == "CANNOT CLOSE.";
  EXPECT_TRUE(cannotClose);
  EXPECT_EQ(labels.acresbox, "Perimeter = 2,000.00");
  dialogs.show(MapFigures(driver).gap());
  EXPECT_EQ(labels.acresbox, "Gap = 1,414.21.  S 45\xB0 0' W (70.71%)");
  dialogs.expectMessage(kAcresRefusal);
  dialogs.show(MapFigures(driver).acres());
}

// A curve whose radius is 0 in single precision but not in double: the
// drawing takes it for a straight course, the figures for a curve whose chord
// is longer than its diameter. The gap and perimeter commands name the
// failure by its row once (they used to leave the result line blank without
// a word), and so does an area command after them.
TEST_F(FailedRedraw, FiguresThatFailAfterTheDrawingAreNamed) {
  table = tableOf({{"N", "", "", "", "", "", "100", "1e-50", "R", ""}, {"E", "", "", "", "", "100", "", "", "", ""}});
  const std::string named = "Row 1, Chord: 100 is longer than the diameter of the curve (radius 1e-50).";
  const struct {
    Notices (MapFigures::*command)();
    bool redraws;  // the area commands check the last redraw's figures first
  } cases[] = {{&MapFigures::gap, true}, {&MapFigures::perimeter, true}, {&MapFigures::acres, false}};
  for (const auto& c : cases) {
    labels.acresbox = "kept";
    dialogs.expectMessage(named);
    dialogs.show((MapFigures(driver).*c.command)());
    EXPECT_TRUE(dialogs.allConsumed());
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
    EXPECT_EQ(labels.acresbox, c.redraws ? "" : "kept");
  }
}

TEST_F(FailedRedraw, ClosingCurveThatCannotCloseLeavesItsGapToClose) {
  // The map shows "CANNOT CLOSE." and the traverse stays at the end of the
  // east course, 1000 from the point of beginning.
  table = tableOf({{"E", "", "", "", "", "1000", "", "", "", ""}, {"", "", "", "", "", "", "", "400", "L", "C"}});
  dialogs.show(driver.redrawMap());
  dialogs.expectMessage("Before you can calculate the hectares, please close the 1000  gap.");
  dialogs.show(MapFigures(driver).hectares());
  dialogs.show(MapFigures(driver).gap());
  EXPECT_EQ(labels.acresbox, "Gap = 1,000.00.  S 90\xB0 0' W (100.00%)");
}

}  // namespace
}  // namespace quorvel
