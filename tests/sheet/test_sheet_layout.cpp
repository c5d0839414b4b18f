#include <gtest/gtest.h>

#include <cmath>

#include "analysis/closure_analysis.h"
#include "core/row_pass.h"
#include "io/samples.h"
#include "sheet/sheet_layout.h"
#include "sheet_fixture.h"
#include "support/scratch_dir.h"

namespace quorvel::sheet {
namespace {

using test::blockPoint;

void expectAt(GroundPoint p, GroundPoint q, double tolerance = 1e-9) {
  EXPECT_NEAR(p.east, q.east, tolerance);
  EXPECT_NEAR(p.north, q.north, tolerance);
}

TEST(SheetLayout, TiesPutTheBlockTogether) {
  const test::Block block;
  const SheetLayout layout = layOut(test::blockSheet(), test::blockDeeds(block));
  ASSERT_EQ(layout.deeds.size(), 4u);
  EXPECT_FALSE(layout.hasProblems()) << layout.deeds[1].problems.front();
  // Each lot's corners in order, from its point of beginning round to it
  // again, where the block puts them.
  const double corners[4][5][2] = {
      {{0, 0}, {90, 0}, {90, 150}, {0, 150}, {0, 0}},
      {{0, 150}, {90, 150}, {90, 320}, {0, 320}, {0, 150}},
      {{90, 0}, {200, 0}, {200, 150}, {90, 150}, {90, 0}},
      {{90, 150}, {200, 150}, {200, 320}, {90, 320}, {90, 150}},
  };
  for (size_t d = 0; d < 4; ++d) {
    const PlacedDeed& deed = layout.deeds[d];
    EXPECT_TRUE(deed.drawn);
    ASSERT_EQ(deed.lots.size(), 1u);
    ASSERT_EQ(deed.lots[0].corners.size(), 5u) << deed.file;
    for (size_t k = 0; k < 5; ++k) expectAt(deed.lots[0].corners[k], blockPoint(corners[d][k][0], corners[d][k][1]));
    EXPECT_NEAR(deed.lots[0].area,
                std::fabs((corners[d][1][0] - corners[d][0][0]) * (corners[d][2][1] - corners[d][1][1])), 1e-6);
  }
  // Courses keep their rows and turn with the description.
  const PlacedCourse& closing = layout.deeds[1].courses.back();
  EXPECT_EQ(closing.row, 3);
  EXPECT_TRUE(closing.course.closing);
  EXPECT_NEAR(closing.course.azimuth, 300, 1e-9);
}

TEST(SheetLayout, PositionAndRotationTurnAboutThePointOfBeginning) {
  // A square walked N 100, E 100, S 100, W 100 from a tie S 50 to its point
  // of beginning: turned 90 degrees clockwise, its north side runs east.
  const CourseTable t = test::tableOf({{"S", "", "", "", "", "50", "", "", "", "B"},
                                       {"N", "", "", "", "", "100", "", "", "", ""},
                                       {"E", "", "", "", "", "100", "", "", "", ""},
                                       {"S", "", "", "", "", "100", "", "", "", ""},
                                       {"W", "", "", "", "", "100", "", "", "", ""}});
  Sheet s;
  s.entries.push_back(SheetEntry{"sq.map", GroundPoint{500, 300}, {}, 90, std::nullopt});
  const SheetLayout layout = layOut(s, {deedFromTable(t, Unit::Feet, Unit::Feet)});
  ASSERT_TRUE(layout.deeds[0].drawn);
  const auto& corners = layout.deeds[0].lots[0].corners;
  ASSERT_EQ(corners.size(), 5u);
  expectAt(corners[0], {500, 300});
  expectAt(corners[1], {600, 300});
  expectAt(corners[2], {600, 200});
  expectAt(corners[3], {500, 200});
  EXPECT_NEAR(layout.deeds[0].courses[0].course.azimuth, 90, 1e-12);
  const Placement& p = layout.deeds[0].placement;
  expectAt(p.toLocal(p.toSheet({12.5, -7})), {12.5, -7});
}

TEST(SheetLayout, CornersAreTheClosureAnalysisPoints) {
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable t;
    loadSample(k, t);
    t.getHighest();
    Notices notices;
    const CourseList list = rowPass(t, t.rowExtent() + 1, notices);
    const ClosureAnalysis analysis = analyzeClosure(t, list);
    const LoadedDeed deed = deedFromTable(t, Unit::Feet, Unit::Feet);
    if (!deed.shape) continue;  // a sample with no lot to draw
    ASSERT_EQ(deed.shape->lots.size(), analysis.lots.size()) << "sample " << k;
    for (size_t l = 0; l < analysis.lots.size(); ++l) {
      const auto& points = analysis.lots[l].points;
      const auto& corners = deed.shape->lots[l].corners;
      ASSERT_EQ(corners.size(), points.size()) << "sample " << k << " lot " << l + 1;
      for (size_t c = 0; c < points.size(); ++c) expectAt(corners[c], {points[c].east, points[c].north});
    }
  }
}

TEST(SheetLayout, AlignmentSolvesTheRotationFromACommonLine) {
  // B's deed reads every bearing 1°15'30" counterclockwise of the block's
  // basis.
  test::Block block;
  block.b = test::blockLot(90, 170, 90, 0, -4530, true);
  Sheet s = test::blockSheet();
  s.entries[1].ties.resize(1);
  s.entries[3].ties.resize(1);

  // Placed by its tie alone, B's far side swings off the block...
  const auto deeds = test::blockDeeds(block);
  SheetLayout plain = layOut(s, deeds);
  const GroundPoint wrong = plain.deeds[1].lots[0].corners[2];
  EXPECT_GT(std::hypot(wrong.east - blockPoint(90, 320).east, wrong.north - blockPoint(90, 320).north), 3.0);

  // ...aligned with A's course of row 2 (B's row 0 runs along it, the other
  // way), it turns 1°15'30" clockwise and fits.
  s.entries[1].align = Alignment{0, "a.map", 2};
  const SheetLayout aligned = layOut(s, deeds);
  EXPECT_FALSE(aligned.hasProblems());
  EXPECT_NEAR(aligned.deeds[1].placement.rotation, 1 + 15 / 60.0 + 30 / 3600.0, 1e-12);
  const double expected[4][2] = {{0, 150}, {90, 150}, {90, 320}, {0, 320}};
  for (size_t k = 0; k < 4; ++k)
    expectAt(aligned.deeds[1].lots[0].corners[k], blockPoint(expected[k][0], expected[k][1]));
}

TEST(SheetLayout, ProblemsNameWhatIsWrongAndCostNothingElse) {
  struct Case {
    const char* what;
    void (*change)(Sheet&, test::Block&);
    size_t deed;  // whose problem it is
    std::string problem;
    // Where the description lands: its corner 0 at (u, v) of the block.
    double u, v;
  };
  const Case cases[] = {
      {"a tie to a corner that does not exist",
       [](Sheet& s, test::Block&) {
         s.entries[2].ties = {Tie{{1, 0}, "a.map", {1, 9}}};
       },
       2, "'a.map' has no corner 9: its lot 1 has corners 0 to 4", -1, -1},
      {"a tie from a lot that does not exist",
       [](Sheet& s, test::Block&) {
         s.entries[2].ties = {Tie{{2, 0}, "a.map", {1, 1}}};
       },
       2, "'c.map' has no lot 2: it has 1 lot", -1, -1},
      {"a tie to a description not on the sheet",
       [](Sheet& s, test::Block&) {
         s.entries[2].ties = {Tie{{1, 0}, "x.map", {1, 1}}};
       },
       2, "'c.map' is tied to 'x.map', which is not on the sheet", -1, -1},
      {"two ties that disagree",
       [](Sheet& s, test::Block&) {
         s.entries[3].ties[1] = Tie{{1, 3}, "b.map", {1, 1}};
       },
       3, "the ties of 'd.map' disagree: placed by its corner 0, its corner 3 lies 170.00 ft from corner 1 of 'b.map'",
       90, 150},
      {"ties that go round in a circle",
       [](Sheet& s, test::Block&) {
         s.entries[0].at.reset();
         s.entries[0].ties = {Tie{{1, 1}, "c.map", {1, 0}}};
       },
       2, "'c.map' is tied to 'a.map', which is placed by way of 'c.map': the ties go round in a circle", -1, -1},
      {"an alignment with a row that holds no course",
       [](Sheet& s, test::Block&) {
         s.entries[2].align = Alignment{7, "a.map", 1};
       },
       2, "'c.map' has no course in row 7 to align", 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet s = test::blockSheet();
    test::Block block;
    c.change(s, block);
    const SheetLayout layout = layOut(s, test::blockDeeds(block));
    for (size_t d = 0; d < 4; ++d) {
      if (d == c.deed) {
        ASSERT_EQ(layout.deeds[d].problems.size(), 1u);
        EXPECT_EQ(layout.deeds[d].problems[0], c.problem);
      } else {
        EXPECT_TRUE(layout.deeds[d].problems.empty()) << layout.deeds[d].problems.front();
      }
      EXPECT_TRUE(layout.deeds[d].drawn);
    }
    // A tie left out places the description by its position, here none:
    // its point of beginning at north 0, east 0.
    const GroundPoint landed = layout.deeds[c.deed].lots[0].corners[0];
    if (c.u < 0)
      expectAt(landed, {0, 0});
    else
      expectAt(landed, blockPoint(c.u, c.v), 1e-6);
  }
}

TEST(SheetLayout, ADescriptionThatCannotBeDrawnIsLeftOffAlone) {
  const test::Block block;
  std::vector<LoadedDeed> deeds = test::blockDeeds(block);
  CourseTable broken = test::tableOfCourses(block.c);
  broken.setCell(1, Distance, "abc");
  deeds[2] = deedFromTable(broken, Unit::Feet, Unit::Feet);
  deeds[3] = LoadedDeed{"d.map", std::nullopt, "it cannot be read: there is no such file", {}};
  Sheet s = test::blockSheet();
  s.entries.push_back(SheetEntry{"e.map", std::nullopt, {Tie{{1, 0}, "c.map", {1, 0}}}, 0, std::nullopt});
  deeds.push_back(deedFromTable(test::tableOfCourses(block.c), Unit::Feet, Unit::Feet));
  const SheetLayout layout = layOut(s, deeds);
  EXPECT_TRUE(layout.deeds[0].drawn);
  EXPECT_TRUE(layout.deeds[1].drawn);
  EXPECT_FALSE(layout.deeds[2].drawn);
  EXPECT_EQ(layout.deeds[2].problems,
            std::vector<std::string>{"'c.map' cannot be drawn: Row 2, Distance: \"abc\" is not a "
                                     "number."});
  EXPECT_FALSE(layout.deeds[3].drawn);
  EXPECT_EQ(layout.deeds[3].problems,
            std::vector<std::string>{"'d.map' cannot be drawn: it cannot be read: there is no such file"});
  EXPECT_TRUE(layout.deeds[4].drawn);
  EXPECT_EQ(layout.deeds[4].problems, std::vector<std::string>{"'e.map' is tied to 'c.map', which cannot be drawn"});
}

TEST(SheetLayout, DescriptionsAreReadFromTheirFilesInTheSheetsUnit) {
  test::ScratchDir dir;
  // A 100 ft square in feet, the same in metres (30.48 m), and the same as
  // the text of a deed.
  const std::string feet = dir.write(
      "feet.map", "N\t\t\t\t\t100\r\nE\t\t\t\t\t100\r\nS\t\t\t\t\t100\r\nW\t\t\t\t\t100\r\n~\r\n*spec=0Standard\r\n");
  const std::string metres = dir.write(
      "metres.map",
      "N\t\t\t\t\t30.48\r\nE\t\t\t\t\t30.48\r\nS\t\t\t\t\t30.48\r\nW\t\t\t\t\t30.48\r\n~\r\n*spec=1Standard\r\n");
  const std::string text = dir.write(
      "deed.txt",
      "Beginning at an iron pin; thence North 100.00 feet; thence East 100.00 feet; thence South 100.00 feet; "
      "thence West 100.00 feet to the point of beginning.");
  for (Unit unit : {Unit::Feet, Unit::Meters}) {
    const double side = unit == Unit::Feet ? 100 : 30.48;
    for (const std::string& path : {feet, metres, text}) {
      const LoadedDeed deed = loadDeed(path, unit);
      ASSERT_TRUE(deed.shape) << path << ": " << deed.failure;
      EXPECT_EQ(deed.path, path);
      EXPECT_TRUE(deed.notes.empty());
      const auto& corners = deed.shape->lots[0].corners;
      ASSERT_EQ(corners.size(), 5u) << path;
      expectAt(corners[2], {side, side}, 1e-9);
      EXPECT_NEAR(deed.shape->lots[0].area, side * side, 1e-6);
    }
  }
  const LoadedDeed missing = loadDeed(dir.file("none.map"), Unit::Feet);
  EXPECT_FALSE(missing.shape);
  EXPECT_EQ(missing.failure, "it cannot be read: there is no such file");
  const LoadedDeed folder = loadDeed(dir.path(), Unit::Feet);
  EXPECT_FALSE(folder.shape);
  EXPECT_EQ(folder.failure.rfind("it cannot be read: ", 0), 0u);
  const LoadedDeed empty = loadDeed(dir.write("empty.map", ""), Unit::Feet);
  EXPECT_EQ(empty.failure, "it has no lot to draw (fewer than three corners after its point of beginning)");
  const LoadedDeed words = loadDeed(dir.write("words.txt", "A lovely parcel by the river."), Unit::Feet);
  EXPECT_EQ(words.failure, "no calls could be read from its text");
}

}  // namespace
}  // namespace quorvel::sheet
