#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/units.h"
#include "render/label_layout.h"

namespace quorvel {
namespace {

// A fixed-pitch measure: 100 twips a character, 200 a line, times the scale.
void measure(const std::string& text, double scale, double& w, double& h) {
  w = 100.0 * static_cast<double>(text.size()) * scale;
  h = 200.0 * scale;
}

const BoxRect kBox{0, 0, 4000, 4000};

TEST(LabelBoxes, OverlapOfTurnedRectangles) {
  // Two 400 x 100 bars crossing at their centres, one turned 90 degrees.
  const LabelBox a{1000, 1000, 200, 50, 0};
  EXPECT_TRUE(overlaps(a, {1000, 1000, 200, 50, 90}));
  // Side by side along x: apart by 401 between centres, touching at 400.
  EXPECT_FALSE(overlaps(a, {1401, 1000, 200, 50, 0}));
  EXPECT_TRUE(overlaps(a, {1400, 1000, 200, 50, 0}));
  // A square of 100 at (50, 50) and a diamond (the same square turned 45
  // degrees) at (160, 160): their upright boxes meet, but the diamond's
  // side x + y = 249.3 passes the square's corner (100, 100) by. Moved to
  // (130, 130) its side x + y = 189.3 cuts the corner.
  const LabelBox square{50, 50, 50, 50, 0};
  EXPECT_FALSE(overlaps(square, {160, 160, 50, 50, 45}));
  EXPECT_TRUE(overlaps(square, {130, 130, 50, 50, 45}));
}

TEST(LabelBoxes, InsideTheBoxCountsTheTurnedCorners) {
  EXPECT_TRUE(insideBox({200, 100, 200, 50, 0}, kBox));
  EXPECT_FALSE(insideBox({199, 100, 200, 50, 0}, kBox));
  // 400 x 100 turned 90 degrees stands 400 tall: 200 from the centre.
  EXPECT_FALSE(insideBox({1000, 150, 200, 50, 90}, kBox));
  EXPECT_TRUE(insideBox({1000, 201, 200, 50, 90}, kBox));
}

TEST(LabelLayout, SecondLabelMovesToItsNextSpotElseDropsAtItsOwnSize) {
  // Both want the same spot; the second has a second spot further along.
  LabelRequest a{"AAAA", {{1000, 1000, 0, 0, 0}}, {}, 1};
  LabelRequest b{"BBBB", {{1000, 1000, 0, 0, 0}, {2000, 1000, 0, 0, 0}}, {}, 1};
  LabelLayout l = layoutLabels({a, b}, kBox, measure, 45);
  ASSERT_EQ(l.placed.size(), 2u);
  EXPECT_EQ(l.placed[1].box.cx, 2000);
  EXPECT_EQ(l.placed[1].scale, 1);

  // A label 600 wide between two taken ones 500 apart does not shrink to
  // fit: it keeps its size and finds no room. 420 wide (a size of 0.7) it
  // fits, at that size.
  LabelObstacles walls;
  walls.boxes = {{750, 1000, 250, 100, 0}, {1750, 1000, 250, 100, 0}};
  l = layoutLabels({{"CCCCCC", {{1250, 1000, 0, 0, 0}}, {100, 100, 300, 100}, 1}}, kBox, measure, 45, walls);
  EXPECT_TRUE(l.placed.empty());
  ASSERT_EQ(l.dropped.size(), 1u);
  EXPECT_EQ(l.dropped[0].text, "CCCCCC");
  ASSERT_NE(droppedLabelAt(l, 200, 104, 10), nullptr);
  EXPECT_EQ(droppedLabelAt(l, 200, 120, 10), nullptr);
  l = layoutLabels({{"CCCCCC", {{1250, 1000, 0, 0, 0}}, {}, 0.7}}, kBox, measure, 45, walls);
  ASSERT_EQ(l.placed.size(), 1u);
  EXPECT_DOUBLE_EQ(l.placed[0].scale, 0.7);
  // With a clearance of 50 the same label no longer fits: 40 from each wall.
  l = layoutLabels({{"CCCCCC", {{1250, 1000, 0, 0, 0}}, {}, 0.7}}, kBox, measure, 45, walls, 50);
  EXPECT_TRUE(l.placed.empty());
}

TEST(LabelLayout, KeepsClearOfLinesAndArcs) {
  // A 400 x 200 label wanted at (1000, 1000) and, failing that, at (3000,
  // 1000). Each obstacle takes the first spot or leaves it; the clearance
  // counts.
  struct Case {
    const char* what;
    LabelObstacles obstacles;
    double clearance;
    double expectedX;  // 0: dropped
  };
  auto lines = [](std::vector<Segment> v) {
    LabelObstacles o;
    o.lines = std::move(v);
    return o;
  };
  auto arcs = [](std::vector<ArcStroke> v) {
    LabelObstacles o;
    o.arcs = std::move(v);
    return o;
  };
  const double pi = kGroundPi;
  const Case cases[] = {
      {"a line through the first spot", lines({{0, 1000, 2000, 1000}}), 0, 3000},
      {"a line through both", lines({{0, 1050, 4000, 1050}}), 0, 0},
      {"a line 10 below the first spot's edge", lines({{500, 1110, 1500, 1110}}), 0, 1000},
      {"... closer than a clearance of 15", lines({{500, 1110, 1500, 1110}}), 15, 3000},
      {"a line ending short of it", lines({{1000, 2000, 1000, 1120}}), 0, 1000},
      {"a line ending inside it", lines({{1000, 2000, 1000, 1090}}), 0, 3000},
      {"a circle around it", arcs({{1000, 1000, 300, 0, 2 * pi}}), 0, 1000},
      {"a circle through it", arcs({{1000, 1300, 250, 0, 2 * pi}}), 0, 3000},
      // The lower half of the same circle stays below the label.
      {"the half of it below", arcs({{1000, 1300, 250, pi, pi}}), 0, 1000},
      {"the half of it above", arcs({{1000, 1300, 250, 0, pi}}), 0, 3000},
      {"an arc crossing only the second", arcs({{3000, 1000, 150, 1.5 * pi, pi}}), 0, 1000},
  };
  for (const Case& c : cases) {
    const LabelLayout l = layoutLabels({{"ABCD", {{1000, 1000, 0, 0, 0}, {3000, 1000, 0, 0, 0}}, {}, 1}}, kBox, measure,
                                       45, c.obstacles, c.clearance);
    if (c.expectedX == 0) {
      EXPECT_TRUE(l.placed.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(l.placed.size(), 1u) << c.what;
    EXPECT_EQ(l.placed[0].box.cx, c.expectedX) << c.what;
  }
}

TEST(LabelLayout, ManyStrokesFiledInTheGridAnswerAsOneByOne) {
  // A dense field of lines and arcs over a large box, and labels tried all
  // over it: the grid's answer is the plain test against every stroke.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0, 40000), len(-3000, 3000), radius(50, 20000), angle(0, 6.28);
  LabelObstacles o;
  for (int i = 0; i < 300; ++i) {
    const double x = at(rng), y = at(rng);
    o.lines.push_back({x, y, x + len(rng), y + len(rng)});
    o.arcs.push_back({at(rng), at(rng), radius(rng), angle(rng), angle(rng) / 3});
  }
  // Strokes reaching far off the box are filed too.
  o.lines.push_back({-1e6, 20000, 1e6, 20500});
  o.arcs.push_back({20000, -1e6, 1e6 + 20000, 0, kGroundPi});
  const BoxRect box{0, 0, 40000, 40000};
  LabelPlacer placer(box, o, 15, 10);
  int free = 0;
  for (int i = 0; i < 3000; ++i) {
    const LabelBox b{at(rng), at(rng), 300, 100, angle(rng) * 57.3};
    const LabelBox g = grown(b, 15);
    bool expected = insideBox(b, box);
    for (const Segment& s : o.lines) expected = expected && !crosses(g, s);
    for (const ArcStroke& a : o.arcs) expected = expected && !crosses(g, a);
    ASSERT_EQ(placer.isFree(b), expected) << i;
    free += expected ? 1 : 0;
  }
  EXPECT_GT(free, 300);  // both answers are tried
  EXPECT_LT(free, 2700);
}

TEST(LabelTables, ArrangedInColumnsAndPlacedInFreeSpace) {
  const TextTable t{"Line Table", {"Line", "Bearing", "Distance"}, {{"L1", "N 1 E", "10.00'"}, {"L12", "S 2 W", "5"}}};
  const PlacedTable p = arrangeTable(t, measure, 1, 100, 200);
  // Three rows of text 200 tall, each with a tenth of it above and below;
  // a column as wide as its widest text and 80 on each side.
  EXPECT_DOUBLE_EQ(p.bounds.bottom - p.bounds.top, 4 * 240.0);
  EXPECT_DOUBLE_EQ(p.bounds.right - p.bounds.left, (400 + 160) + (700 + 160) + (800 + 160));
  EXPECT_EQ(p.texts.size(), 1u + 3 + 6);
  for (const PlacedLabel& cell : p.texts) {
    EXPECT_TRUE(insideBox(cell.box, p.bounds)) << cell.text;
    for (const PlacedLabel& other : p.texts) {
      if (&other != &cell) {
        EXPECT_FALSE(overlaps(cell.box, other.box)) << cell.text << " " << other.text;
      }
    }
  }
  // "L12" in the first column, centred under "Line".
  const auto l12 = std::find_if(p.texts.begin(), p.texts.end(), [](const PlacedLabel& c) { return c.text == "L12"; });
  ASSERT_NE(l12, p.texts.end());
  EXPECT_DOUBLE_EQ(l12->box.cx, 100 + 280);
  EXPECT_DOUBLE_EQ(l12->box.cy, 200 + 3.5 * 240);

  // In a box with a line across near its top and one down near its left
  // side, of the corners only the bottom right one is free: the table goes
  // there.
  LabelObstacles lines;
  lines.lines = {{0, 500, 4000, 500}, {500, 0, 500, 4000}};
  LabelPlacer placer(kBox, lines, 15, 0);
  const double w = p.bounds.right - p.bounds.left, h = p.bounds.bottom - p.bounds.top;
  const auto at = placer.freeRect(w, h);
  ASSERT_TRUE(at.has_value());
  EXPECT_DOUBLE_EQ(at->left, 4000 - w);
  EXPECT_DOUBLE_EQ(at->top, 4000 - h);
  // Taken: a second table of the same size goes elsewhere, and a third
  // finds no room in a box too small for it.
  const auto second = placer.freeRect(w, h);
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(overlaps({(second->left + second->right) / 2, (second->top + second->bottom) / 2, w / 2, h / 2, 0},
                        {(at->left + at->right) / 2, (at->top + at->bottom) / 2, w / 2, h / 2, 0}));
  EXPECT_FALSE(placer.freeRect(5000, 100).has_value());
}

TEST(LabelTables, SpreadMovesATableWhole) {
  LabelLayout l;
  l.tablesOnMap.push_back(arrangeTable({"T", {"A"}, {{"x"}}}, measure, 1, 1000, 2000));
  const PlacedTable& before = l.tablesOnMap[0];
  // One column of texts 100 wide with 80 of blank each side, three rows of
  // 240.
  const double w = 260, h = 720;
  ASSERT_DOUBLE_EQ(before.bounds.right - before.bounds.left, w);
  ASSERT_DOUBLE_EQ(before.bounds.bottom - before.bounds.top, h);
  EXPECT_DOUBLE_EQ(spreadLimit(l), 1 + kTableDrift / (std::hypot(w, h) / 2 + kTableDrift));
  const LabelLayout s = spread(l, 1.5);
  const PlacedTable& after = s.tablesOnMap[0];
  // Its centre (1130, 2360) spread to (1695, 3540).
  const double dx = 1130 * 0.5, dy = 2360 * 0.5;
  EXPECT_DOUBLE_EQ(after.bounds.left, 1000 + dx);
  EXPECT_DOUBLE_EQ(after.bounds.top, 2000 + dy);
  EXPECT_DOUBLE_EQ(after.bounds.right - after.bounds.left, w);
  for (size_t i = 0; i < before.texts.size(); ++i) {
    EXPECT_DOUBLE_EQ(after.texts[i].box.cx - before.texts[i].box.cx, dx);
    EXPECT_DOUBLE_EQ(after.texts[i].box.cy - before.texts[i].box.cy, dy);
  }
  EXPECT_DOUBLE_EQ(after.rules[0].x1 - before.rules[0].x1, dx);
}

TEST(LabelLayout, StandsOffItsAnchorByTheGapAndItsOwnHalf) {
  // Turned 90 degrees and pushed to the right (+x): its half-height
  // (100) is now along y, its half-width (200) along x.
  const LabelLayout l = layoutLabels({{"ABCD", {{1000, 1000, 90, 1, 0}}, {}, 1}}, kBox, measure, 45);
  ASSERT_EQ(l.placed.size(), 1u);
  EXPECT_NEAR(l.placed[0].box.cx, 1000 + 45 + 100, 1e-9);
  EXPECT_NEAR(l.placed[0].box.cy, 1000, 1e-9);
}

TEST(LabelLayout, NothingRunsOffTheBox) {
  const LabelLayout l =
      layoutLabels({{"EDGE", {{3950, 1000, 0, 0, 0}, {3700, 1000, 0, 0, 0}}, {}, 1}}, kBox, measure, 45);
  ASSERT_EQ(l.placed.size(), 1u);
  EXPECT_EQ(l.placed[0].box.cx, 3700);
}

}  // namespace
}  // namespace quorvel
