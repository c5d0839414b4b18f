#include <gtest/gtest.h>

#include <cmath>

#include "sheet/sheet_editor.h"
#include "sheet_fixture.h"

namespace quorvel::sheet {
namespace {

using test::blockPoint;

double apart(GroundPoint a, GroundPoint b) { return std::hypot(a.east - b.east, a.north - b.north); }

// The block on a canvas of 800 x 600, fitted.
struct Canvas {
  SheetEditor editor;
  explicit Canvas(Sheet sheet = test::blockSheet(), const test::Block& block = test::Block{}) {
    editor.viewport().setSize(800, 600);
    editor.reset(std::move(sheet), "/deeds", test::blockDeeds(block));
  }
  ScreenPoint at(GroundPoint p) const { return editor.viewport().toScreen(p); }
  GroundPoint corner(int deed, int k) const {
    return editor.layout().deeds[static_cast<size_t>(deed)].lots[0].corners[static_cast<size_t>(k)];
  }
  // Presses at `from`, moves in steps to `to` and lets go there.
  bool drag(ScreenPoint from, ScreenPoint to) {
    editor.press(from);
    for (int k = 1; k <= 4; ++k) editor.move({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
    return editor.release(to);
  }
};

TEST(SheetViewport, MapsBetweenTheGroundAndTheCanvasNorthUp) {
  SheetViewport v;
  v.setSize(800, 600);
  Box box;
  box.add(GroundPoint{1000, 2000});
  box.add(GroundPoint{1400, 2100});
  v.fit(box);
  // The box's width fills the canvas less a margin of 24 on each side.
  EXPECT_DOUBLE_EQ(v.pixelsPerUnit(), (800 - 48) / 400.0);
  const ScreenPoint middle = v.toScreen({1200, 2050});
  EXPECT_DOUBLE_EQ(middle.x, 400);
  EXPECT_DOUBLE_EQ(middle.y, 300);
  EXPECT_LT(v.toScreen({1200, 2100}).y, 300);  // north is up
  EXPECT_DOUBLE_EQ(v.toScreen({1000, 2050}).x, 24);
  // Zooming keeps the point under the pointer where it is.
  const ScreenPoint pointer{100, 500};
  const GroundPoint under = v.toGround(pointer);
  v.zoom(pointer, 3);
  EXPECT_NEAR(v.pixelsPerUnit(), (800 - 48) / 400.0 * std::pow(1.25, 3), 1e-12);
  EXPECT_NEAR(apart(v.toGround(pointer), under), 0, 1e-9);
  v.pan(30, -40);
  const ScreenPoint moved = v.toScreen(under);
  EXPECT_NEAR(moved.x, 130, 1e-9);
  EXPECT_NEAR(moved.y, 460, 1e-9);
}

TEST(SheetEditor, ADescriptionDraggedNearAnotherSnapsToItsCornerAndIsTiedThere) {
  // C lies loose, 3 ft off its place beside A (its corner 0 away from A's
  // corner 1), and is dragged most of the way back.
  Sheet s = test::blockSheet();
  s.entries[2].ties.clear();
  s.entries[2].at = GroundPoint{blockPoint(90, 0).east + 3, blockPoint(90, 0).north - 2};
  Canvas c(s);
  EXPECT_FALSE(c.editor.report().overlaps.empty());
  const double ppu = c.editor.viewport().pixelsPerUnit();
  // A point inside C, and where it would land 2 pixels short of the place.
  const ScreenPoint grab = c.at(blockPoint(140, 70));
  const ScreenPoint drop{grab.x - 3 * ppu + 2, grab.y - 2 * ppu};
  EXPECT_TRUE(c.drag(grab, drop));
  const SheetEntry& e = c.editor.sheet().entries[2];
  EXPECT_FALSE(e.at);
  ASSERT_EQ(e.ties.size(), 1u);
  EXPECT_EQ(e.ties[0], (Tie{{1, 0}, "a.map", {1, 1}}));
  EXPECT_NEAR(apart(c.corner(2, 0), blockPoint(90, 0)), 0, 1e-9);
  EXPECT_TRUE(c.editor.report().overlaps.empty());
  EXPECT_TRUE(c.editor.report().gaps.empty());
  EXPECT_EQ(c.editor.selected(), 2);
}

TEST(SheetEditor, ADescriptionDraggedIntoTheOpenIsPlacedWhereItWasLetGo) {
  Canvas c;
  const double ppu = c.editor.viewport().pixelsPerUnit();
  const GroundPoint before = c.corner(2, 0);
  const ScreenPoint grab = c.at(blockPoint(140, 70));
  // 60 pixels right and 80 down: far from every other corner.
  EXPECT_TRUE(c.drag(grab, {grab.x + 60, grab.y + 80}));
  const SheetEntry& e = c.editor.sheet().entries[2];
  EXPECT_TRUE(e.ties.empty());
  ASSERT_TRUE(e.at);
  EXPECT_NEAR(e.at->east, before.east + 60 / ppu, 1e-9);
  EXPECT_NEAR(e.at->north, before.north - 80 / ppu, 1e-9);
  EXPECT_FALSE(c.editor.report().overlaps.empty());  // now over D
}

TEST(SheetEditor, WhatIsTiedToTheDraggedDescriptionComesAlong) {
  Canvas c;
  const double ppu = c.editor.viewport().pixelsPerUnit();
  const GroundPoint d0 = c.corner(3, 0);
  const ScreenPoint grab = c.at(blockPoint(45, 70));  // inside A
  // A drag of (40, 25) pixels: B, C and D, all tied to A, move with it, and
  // none of them is a corner A could snap to.
  EXPECT_TRUE(c.drag(grab, {grab.x + 40, grab.y + 25}));
  ASSERT_TRUE(c.editor.sheet().entries[0].at);
  EXPECT_TRUE(c.editor.sheet().entries[3].at == std::nullopt);
  EXPECT_NEAR(c.corner(3, 0).east, d0.east + 40 / ppu, 1e-9);
  EXPECT_NEAR(c.corner(3, 0).north, d0.north - 25 / ppu, 1e-9);
  EXPECT_FALSE(c.editor.report().hasOverlapsOrGaps());
}

TEST(SheetEditor, TheHandleTurnsADescriptionAboutTheCornerThatTiesIt) {
  Canvas c;
  c.editor.select(2);  // C, tied by its corner 0 to A's corner 1
  const SheetScene scene = c.editor.scene();
  const auto handle = std::find_if(scene.markers.begin(), scene.markers.end(),
                                   [](const SceneMarker& m) { return m.kind == MarkerKind::Handle; });
  ASSERT_NE(handle, scene.markers.end());
  const ScreenPoint pivot = c.at(blockPoint(90, 0));
  // From the handle to the point a quarter turn clockwise about the pivot.
  const double dx = handle->at.x - pivot.x, dy = handle->at.y - pivot.y;
  const ScreenPoint quarter{pivot.x - dy, pivot.y + dx};
  EXPECT_TRUE(c.drag(handle->at, quarter));
  const SheetEntry& e = c.editor.sheet().entries[2];
  EXPECT_NEAR(e.rotation, 90, 1.0 / 3600);
  EXPECT_EQ(e.rotation * 3600, std::round(e.rotation * 3600));  // a whole second
  ASSERT_EQ(e.ties.size(), 1u);
  EXPECT_NEAR(apart(c.corner(2, 0), blockPoint(90, 0)), 0, 1e-9);
  // Its +u side, turned a quarter clockwise, runs along +v.
  EXPECT_NEAR(apart(c.corner(2, 1), blockPoint(90, 110)), 0, 0.01);
}

TEST(SheetEditor, ClicksSelectAndDragsOnTheOpenSheetMoveTheView) {
  Canvas c;
  EXPECT_EQ(c.editor.selected(), -1);
  const ScreenPoint inB = c.at(blockPoint(45, 250));
  EXPECT_TRUE(c.editor.press(inB));
  EXPECT_FALSE(c.editor.release(inB));
  EXPECT_EQ(c.editor.selected(), 1);
  const Sheet before = c.editor.sheet();
  const ScreenPoint open{5, 5};
  const GroundPoint under = c.editor.viewport().toGround(open);
  EXPECT_FALSE(c.drag(open, {105, 45}));
  EXPECT_EQ(c.editor.sheet(), before);
  EXPECT_NEAR(apart(c.editor.viewport().toGround({105, 45}), under), 0, 1e-9);
  EXPECT_EQ(c.editor.selected(), 1);  // a drag is no click
  EXPECT_TRUE(c.editor.press(open));
  EXPECT_FALSE(c.editor.release(open));
  EXPECT_EQ(c.editor.selected(), -1);
}

TEST(SheetEditor, HoverNamesWhatLiesUnderThePointer) {
  test::Block block;
  block.b[0].distance = 92;
  Canvas c(test::oldDeedsSheet(), block);
  EXPECT_EQ(c.editor.hoverText(c.at(blockPoint(91, 235))), "Overlap of b.map and d.map: 340.00 sq ft");
  EXPECT_EQ(c.editor.hoverText(c.at(blockPoint(45, 70))), "a.map: 13,500.00 sq ft");
  const GroundPoint corner = blockPoint(90, 0);
  const ScreenPoint near = c.at(corner);
  const std::string text = c.editor.hoverText({near.x + 2, near.y - 1});
  // A's corner 1 and C's corner 0 lie on one point: the first found is named.
  EXPECT_EQ(text.substr(0, text.find(':')), "a.map corner 1");
  EXPECT_EQ(c.editor.hoverText({2, 2}), "");
}

TEST(SheetEditor, RemovingADescriptionKeepsWhatWasTiedToItInPlace) {
  Canvas c;
  const GroundPoint d2 = c.corner(3, 2), c1 = c.corner(2, 1);
  c.editor.remove(0);  // A: B, C and D were all tied to it
  ASSERT_EQ(c.editor.sheet().entries.size(), 3u);
  EXPECT_FALSE(c.editor.layout().hasProblems());
  EXPECT_NEAR(apart(c.corner(2, 2), d2), 0, 1e-9);
  EXPECT_NEAR(apart(c.corner(1, 1), c1), 0, 1e-9);
  // D keeps its tie to B, and with it its place.
  ASSERT_EQ(c.editor.sheet().entries[2].ties.size(), 1u);
  EXPECT_EQ(c.editor.sheet().entries[2].ties[0].file, "b.map");
}

TEST(SheetEditor, TheSceneDrawsEachDescriptionInItsColourAndThePiecesHatched) {
  Canvas c(test::oldDeedsSheet(), test::oldDeedsBlock());
  const double whole = c.editor.viewport().pixelsPerUnit();
  c.editor.select(1);
  c.editor.show({ReportKind::Gap, 0});
  const SheetScene scene = c.editor.scene();
  ASSERT_EQ(scene.polygons.size(), 6u);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(scene.polygons[static_cast<size_t>(d)].stroke, deedColour(d));
    EXPECT_EQ(scene.polygons[static_cast<size_t>(d)].fill, FillKind::Tint);
    EXPECT_EQ(scene.polygons[static_cast<size_t>(d)].emphasised, d == 1);
  }
  EXPECT_EQ(scene.polygons[4].fill, FillKind::HatchRed);
  EXPECT_FALSE(scene.polygons[4].emphasised);
  EXPECT_EQ(scene.polygons[5].fill, FillKind::HatchBlue);
  EXPECT_TRUE(scene.polygons[5].emphasised);
  // The chosen gap fills the middle of the view.
  const ScreenPoint gap = c.at(c.editor.report().gaps[0].piece.box.centre());
  EXPECT_NEAR(gap.x, 400, 1e-6);
  EXPECT_NEAR(gap.y, 300, 1e-6);
  EXPECT_GT(c.editor.viewport().pixelsPerUnit(), whole);
  // B's five corners and its handle.
  EXPECT_EQ(std::count_if(scene.markers.begin(), scene.markers.end(),
                          [](const SceneMarker& m) { return m.kind == MarkerKind::Corner; }),
            5);
  // The names of the four, the scale bar's length and the north arrow's N.
  ASSERT_EQ(scene.texts.size(), 6u);
  EXPECT_EQ(scene.texts[3].text, "d");
  EXPECT_EQ(scene.texts[5].text, "N");
  const std::string bar = scene.texts[4].text;
  EXPECT_EQ(bar.substr(bar.size() - 3), " ft");
  const double length = std::stod(bar), ppu = c.editor.viewport().pixelsPerUnit();
  EXPECT_LE(length * ppu, 120 + 1e-9);
  EXPECT_GT(length * ppu, 120 / 2.5 - 1e-9);
  // A common line chosen is drawn over its course.
  c.editor.show({ReportKind::CommonLine, 1});
  const SheetScene lines = c.editor.scene();
  ASSERT_FALSE(lines.lines.empty());
  EXPECT_EQ(lines.lines[0].colour, kCommonLineColour);
  EXPECT_EQ(lines.lines[0].width, 4);
}

TEST(SheetEditor, TheKeyboardMovesAndTurnsTheSelectedDescription) {
  Canvas c;
  EXPECT_FALSE(c.editor.nudge(1, 0));  // nothing selected
  c.editor.select(3);
  const GroundPoint before = c.corner(3, 0);
  EXPECT_TRUE(c.editor.nudge(10, -1));
  EXPECT_NEAR(c.corner(3, 0).east, before.east + 10, 1e-9);
  EXPECT_NEAR(c.corner(3, 0).north, before.north - 1, 1e-9);
  EXPECT_TRUE(c.editor.sheet().entries[3].ties.empty());
  // Loose now, it turns about its middle.
  const GroundPoint middle = c.editor.layout().deeds[3].box.centre();
  EXPECT_TRUE(c.editor.turn(180));
  EXPECT_NEAR(c.editor.sheet().entries[3].rotation, 180, 1e-12);
  EXPECT_NEAR(apart(c.editor.layout().deeds[3].box.centre(), middle), 0, 1e-6);
}

TEST(SheetEditor, AddedDescriptionsLandInTheMiddleOfTheViewOnce) {
  SheetEditor editor;
  editor.viewport().setSize(800, 600);
  editor.reset(Sheet{}, "/deeds/block", {});
  // An empty sheet says how to begin, in its middle.
  const SheetScene empty = editor.scene();
  ASSERT_FALSE(empty.texts.empty());
  EXPECT_EQ(empty.texts.back().text, kEmptySheetHint);
  EXPECT_EQ(empty.texts.back().at.x, 400);
  const test::Block block;
  const auto deeds = test::blockDeeds(block);
  EXPECT_TRUE(editor.add("/deeds/block/a.map", deeds[0]));
  EXPECT_TRUE(editor.add("/deeds/old/b.map", deeds[1]));
  EXPECT_FALSE(editor.add("/deeds/block/a.map", deeds[0]));
  ASSERT_EQ(editor.sheet().entries.size(), 2u);
  EXPECT_EQ(editor.sheet().entries[0].file, "a.map");
  EXPECT_EQ(editor.sheet().entries[1].file, "../old/b.map");
  EXPECT_EQ(editor.pathOf(1), "/deeds/old/b.map");
  EXPECT_EQ(editor.selected(), 1);
  EXPECT_NE(editor.scene().texts.back().text, kEmptySheetHint);
  const ScreenPoint middle = editor.viewport().toScreen(editor.layout().deeds[1].box.centre());
  EXPECT_NEAR(middle.x, 400, 1e-9);
  EXPECT_NEAR(middle.y, 300, 1e-9);

  // Saved elsewhere, the names follow, ties and alignments too.
  Sheet s = editor.sheet();
  s.entries[1].ties = {Tie{{1, 0}, "a.map", {1, 3}}};
  s.entries[1].at.reset();
  editor.reset(s, "/deeds/block", deeds);
  editor.select(1);
  EXPECT_TRUE(editor.nudge(1, 1));
  editor.moveToFolder("/deeds");
  EXPECT_EQ(editor.sheet().entries[0].file, "block/a.map");
  EXPECT_EQ(editor.sheet().entries[1].file, "old/b.map");
  EXPECT_EQ(editor.sheet().entries[1].ties, std::vector<Tie>{});  // moved loose by the nudge
  // What Undo gives back is named from the new folder too.
  EXPECT_TRUE(editor.undo());
  EXPECT_EQ(editor.sheet().entries[0].file, "block/a.map");
  ASSERT_EQ(editor.sheet().entries[1].ties.size(), 1u);
  EXPECT_EQ(editor.sheet().entries[1].ties[0].file, "block/a.map");
  EXPECT_FALSE(editor.layout().hasProblems());
}

TEST(SheetEditor, UndoTakesBackEachChangeTheLastFirst) {
  Canvas c;
  EXPECT_FALSE(c.editor.canUndo());  // nothing since the sheet was opened
  EXPECT_FALSE(c.editor.undo());
  const Sheet opened = c.editor.sheet();
  // A drag into the open, a move by the keyboard, a turn, a description
  // removed.
  const ScreenPoint grab = c.at(blockPoint(140, 70));
  EXPECT_TRUE(c.drag(grab, {grab.x + 60, grab.y + 80}));
  const Sheet dragged = c.editor.sheet();
  c.editor.select(3);
  EXPECT_TRUE(c.editor.nudge(5, 0));
  const Sheet nudged = c.editor.sheet();
  EXPECT_TRUE(c.editor.turn(10));
  c.editor.remove(0);
  ASSERT_EQ(c.editor.sheet().entries.size(), 3u);
  EXPECT_TRUE(c.editor.undo());
  EXPECT_EQ(c.editor.sheet().entries.size(), 4u);
  EXPECT_TRUE(c.editor.undo());
  EXPECT_EQ(c.editor.sheet(), nudged);
  EXPECT_TRUE(c.editor.undo());
  EXPECT_EQ(c.editor.sheet(), dragged);
  EXPECT_TRUE(c.editor.undo());
  EXPECT_EQ(c.editor.sheet(), opened);
  EXPECT_FALSE(c.editor.report().hasOverlapsOrGaps());  // laid out again
  EXPECT_FALSE(c.editor.canUndo());
}

}  // namespace
}  // namespace quorvel::sheet
