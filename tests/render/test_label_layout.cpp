#include <gtest/gtest.h>

#include <cmath>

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

TEST(LabelLayout, SecondLabelMovesToItsNextSpotThenShrinksThenDrops) {
  // Both want the same spot; the second has a second spot further along.
  LabelRequest a{"AAAA", {{1000, 1000, 0, 0, 0}}, {}, 1};
  LabelRequest b{"BBBB", {{1000, 1000, 0, 0, 0}, {2000, 1000, 0, 0, 0}}, {}, 1};
  LabelLayout l = layoutLabels({a, b}, kBox, measure, 45);
  ASSERT_EQ(l.placed.size(), 2u);
  EXPECT_EQ(l.placed[1].box.cx, 2000);
  EXPECT_EQ(l.placed[1].scale, 1);

  // A label 600 wide at full size between two taken ones 500 apart: only
  // the smallest step (0.7: 420 wide) fits the gap.
  const std::vector<LabelBox> taken = {{750, 1000, 250, 100, 0}, {1750, 1000, 250, 100, 0}};
  l = layoutLabels({{"CCCCCC", {{1250, 1000, 0, 0, 0}}, {}, 1}}, kBox, measure, 45, taken);
  ASSERT_EQ(l.placed.size(), 1u);
  EXPECT_DOUBLE_EQ(l.placed[0].scale, 0.7);

  // Nothing fits between walls 300 apart: dropped, with its target kept.
  const std::vector<LabelBox> walls = {{750, 1000, 350, 100, 0}, {1750, 1000, 350, 100, 0}};
  l = layoutLabels({{"CCCCCC", {{1250, 1000, 0, 0, 0}}, {100, 100, 300, 100}, 1}}, kBox, measure, 45, walls);
  EXPECT_TRUE(l.placed.empty());
  ASSERT_EQ(l.dropped.size(), 1u);
  EXPECT_EQ(l.dropped[0].text, "CCCCCC");
  ASSERT_NE(droppedLabelAt(l, 200, 104, 10), nullptr);
  EXPECT_EQ(droppedLabelAt(l, 200, 120, 10), nullptr);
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
