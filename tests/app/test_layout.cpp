/*
 * Checks the geometry of the main window, which is held in twips, 15 to a pixel. Controls are
 * looked up by name and array index, and their rectangles are compared with fixed numbers or moved
 * into client coordinates to test that they fit. The entry grid is computed from row and field
 * instead, with neighbours overlapping by one pixel so that they share a border. The last tests
 * cover the conversion to pixels, which has to preserve those shared edges, and the centring of
 * content in a larger or smaller space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layout.h"

namespace quorvel {
namespace {

// Touching edges count as inside, so a rectangle contains itself and a box may lie flush against
// its container.
bool contains(const TwipsRect& outer, const TwipsRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// Each button starts 130 twips after the end of the one before: 60 + 1335 + 130 = 1525 for the
// second. The first six widths add up to 6635, so the last one starts at 60 + 6635 + 6 * 130 =
// 7475.
TEST(Layout, ToolbarSpacing) {
  const int widths[] = {1335, 1115, 1085, 840, 1145, 1115, 1115};
  int expectedLeft = 60;
  for (int i = 0; i < 7; ++i) {
    const ControlLayout* b = findControl("Toolbar", i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->rect.left, expectedLeft) << i;
    EXPECT_EQ(b->rect.top, 90);
    EXPECT_EQ(b->rect.width, widths[i]);
    EXPECT_EQ(b->rect.height, 345);
    expectedLeft += widths[i] + 130;
  }
  EXPECT_EQ(findControl("Toolbar", 7), nullptr);
  EXPECT_EQ(findControl("Toolbar", 6)->rect.left, 7475);
}

TEST(Layout, SpacingRuleKeepsTheFirstButton) {
  // The left values 0 and 9999 are deliberately out of place, since only the first button's
  // position counts. The others follow as 500 + 100 + 130 = 730 and 730 + 200 + 130 = 1060.
  std::vector<TwipsRect> buttons = {{500, 0, 100, 10}, {0, 0, 200, 10}, {9999, 0, 50, 10}};
  spaceToolbar(buttons);
  EXPECT_EQ(buttons[0].left, 500);
  EXPECT_EQ(buttons[1].left, 730);
  EXPECT_EQ(buttons[2].left, 1060);
  std::vector<TwipsRect> none;
  spaceToolbar(none);
  EXPECT_TRUE(none.empty());
}

TEST(Layout, ControlsAsDesigned) {
  struct Case {
    const char* name;
    int index;
    int left, top, width, height;
    const char* caption;
  } cases[] = {
      {"entryFrame", -1, 60, 540, 5220, 4170, "Enter Metes and Bounds here"},
      {"entryPanel", -1, 180, 570, 4695, 2910, ""},
      {"VScroll1", -1, 4905, 570, 240, 2715, ""},
      {"CommandInsert", -1, 300, 3630, 1200, 315, "&Insert a Row"},
      {"CommandDelete", -1, 1560, 3630, 1350, 315, "Remove a Row"},
      {"Headerbox", -1, 60, 5100, 5235, 915, ""},
      {"Label1", -1, 5370, 570, 1275, 555, "Scale"},
      {"Scalebox", -1, 5370, 780, 1215, 315, ""},
      {"metrix", 0, 6930, 840, 705, 255, "Feet"},
      {"metrix", 1, 7800, 840, 825, 255, "Meters"},
      {"metrix", 2, 8790, 840, 735, 255, "Other"},
      {"Acresbox", -1, 5370, 1260, 4080, 300, ""},
      {"Autoscalebox", -1, 7110, 1650, 2355, 225, ""},
      {"minmap", -1, 5370, 1920, 4095, 4095, ""},
      {"Commentbox", -1, 120, 6090, 9345, 255, ""},
      {"utility", -1, 6900, 450, 1155, 285, "Utility"},
  };
  for (const auto& c : cases) {
    const ControlLayout* ctl = findControl(c.name, c.index);
    ASSERT_NE(ctl, nullptr) << c.name;
    EXPECT_EQ(ctl->rect.left, c.left) << c.name;
    EXPECT_EQ(ctl->rect.top, c.top) << c.name;
    EXPECT_EQ(ctl->rect.width, c.width) << c.name;
    EXPECT_EQ(ctl->rect.height, c.height) << c.name;
    EXPECT_EQ(ctl->caption, c.caption) << c.name;
  }
  // metrix is an array of three, so a lookup without an index finds nothing, just like an unknown
  // name.
  EXPECT_EQ(findControl("metrix"), nullptr);
  EXPECT_EQ(findControl("noSuchControl"), nullptr);
}

TEST(Layout, EverythingFitsTheClientAreaAndTheFrame) {
  const TwipsRect client{0, 0, kClientWidth, kClientHeight};
  // clientRect is needed because a control inside a container has to be compared in the same
  // coordinates as the client area.
  const TwipsRect frame = clientRect(*findControl("entryFrame"));
  for (const ControlLayout& c : mainWindowLayout()) {
    TwipsRect r = clientRect(c);
    EXPECT_TRUE(contains(client, r)) << c.name << " " << c.index;
    if (c.parent == "entryFrame") {
      // Inside the frame and below its caption line.
      EXPECT_TRUE(contains(frame, r)) << c.name;
      EXPECT_GE(r.top, frame.top + 195) << c.name;
    }
  }
  // Containers come before what they contain.
  const auto& all = mainWindowLayout();
  // Whoever creates the controls in list order can rely on the parent being there already.
  // Controls without a parent are passed over.
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].parent.empty()) continue;
    bool parentBefore = false;
    for (size_t j = 0; j < i; ++j) parentBefore |= all[j].name == all[i].parent;
    EXPECT_TRUE(parentBefore) << all[i].name;
  }
  EXPECT_GT(kWindowHeight, kClientHeight);
}

TEST(Layout, EntryRowsOverlapByOnePixel) {
  EXPECT_EQ(entryRowTop(0), kEntryRow0Top);
  // The step is the box height less 15 twips, one pixel, so the bottom border of one row and the
  // top border of the next coincide. Rows outside the range give -1.
  for (int i = 1; i < kEntryRows; ++i) EXPECT_EQ(entryRowTop(i), entryRowTop(i - 1) + kEntryBoxHeight - 15) << i;
  EXPECT_EQ(entryRowTop(-1), -1);
  EXPECT_EQ(entryRowTop(kEntryRows), -1);

  // Every box of a row shares the top and height of Text1.
  for (int row = 0; row < kEntryRows; ++row) {
    for (int field = 1; field <= kEntryColumns; ++field) {
      TwipsRect r = entryBoxRect(row, field);
      EXPECT_EQ(r.top, entryRowTop(row));
      EXPECT_EQ(r.height, kEntryBoxHeight);
    }
  }
}

TEST(Layout, EntryColumnsFillThePanel) {
  const ControlLayout* panel = findControl("entryPanel");
  ASSERT_NE(panel, nullptr);
  const TwipsRect inside{0, 0, panel->rect.width, panel->rect.height};

  const auto& cols = entryColumns();
  ASSERT_EQ(cols.size(), static_cast<size_t>(kEntryColumns));
  const char* headings[] = {"NS", "Deg", "Min", "Sec", "EW", "Distance", "Chord", "Radius", "LR", "Tag"};
  for (int k = 0; k < kEntryColumns; ++k) {
    const EntryColumn& c = cols[static_cast<size_t>(k)];
    EXPECT_EQ(c.field, k + 1);
    EXPECT_EQ(c.box, "Text" + std::to_string(k + 1));
    EXPECT_EQ(c.heading, headings[k]);
    if (k > 0) {
      const EntryColumn& before = cols[static_cast<size_t>(k) - 1];
      // Columns overlap by a pixel as rows do. With nine overlaps, the ten widths must add up to
      // 4695 + 9 * 15 = 4830 for the last column to end at the panel's right edge.
      EXPECT_EQ(c.left, before.left + before.width - 15);
    }
    // Whole pixels, so that every border lands on a pixel.
    EXPECT_EQ(c.left % kTwipsPerPixel, 0);
    EXPECT_EQ(c.width % kTwipsPerPixel, 0);
  }
  EXPECT_EQ(cols.front().left, 0);
  EXPECT_EQ(cols.back().left + cols.back().width, panel->rect.width);

  // One-letter columns are narrower than every number column.
  for (int letter : {1, 5, 9, 10})
    for (int number : {2, 3, 4, 6, 7, 8})
      EXPECT_LT(cols[static_cast<size_t>(letter) - 1].width, cols[static_cast<size_t>(number) - 1].width);

  for (int field = 1; field <= kEntryColumns; ++field) {
    EXPECT_TRUE(contains(inside, headingRect(field))) << field;
    EXPECT_LE(headingRect(field).bottom(), entryRowTop(0));
    for (int row = 0; row < kEntryRows; ++row) EXPECT_TRUE(contains(inside, entryBoxRect(row, field)));
  }
  // One step outside the range on each side: a row or field that does not exist yields an empty
  // rectangle, not an error.
  for (auto [row, field] : {std::pair{-1, 1}, {10, 1}, {0, 0}, {0, 11}}) {
    TwipsRect r = entryBoxRect(row, field);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
  }
}

// Rounds to the nearest pixel, the same way on both sides of zero: 22 / 15 = 1.47 gives 1 and 23 /
// 15 = 1.53 gives 2, while -8 gives -1. Plain integer division would turn 8 into 0. An exact half
// cannot occur, as 15 is odd.
TEST(Layout, TwipsToPixels) {
  struct Case {
    int twips;
    int pixels;
  } cases[] = {
      {0, 0}, {15, 1}, {1440, 96}, {7, 0}, {8, 1}, {22, 1}, {23, 2}, {-8, -1}, {-7, 0}, {1115, 74}, {9630, 642},
  };
  for (const auto& c : cases) EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(Layout, PixelRectanglesKeepSharedEdges) {
  // Toolbar buttons 74.33 px wide: the edges, not the widths, are rounded.
  PixelRect a = toPixels({0, 0, 1115, 345});
  // The shared edge 1115 becomes 74 and the right edge 2230 becomes 149, so the second button is
  // 75 pixels wide and the first 74. Rounding the widths would give 74 twice and lose a pixel.
  PixelRect b = toPixels({1115, 0, 1115, 345});
  EXPECT_EQ(a.x + a.width, b.x);
  EXPECT_EQ(a.width + b.width, twipsToPixels(2230));
  // Neighbouring entry rows share one pixel row.
  for (int row = 1; row < kEntryRows; ++row) {
    PixelRect above = toPixels(entryBoxRect(row - 1, 1));
    PixelRect below = toPixels(entryBoxRect(row, 1));
    EXPECT_EQ(above.y + above.height - 1, below.y);
  }
}

TEST(Layout, CentringMayGoNegative) {
  EXPECT_EQ(centredOffset(1000, 600), 200);
  EXPECT_EQ(centredOffset(600, 600), 0);
  // Half of 500 - 600 is -50. The result is not held at zero, so content larger than its space
  // sticks out equally on both sides.
  EXPECT_EQ(centredOffset(500, 600), -50);
}

}  // namespace
}  // namespace quorvel
