#include <gtest/gtest.h>

#include <cmath>

#include "render/redraw_driver.h"
#include "render/zoom_view.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

TEST(ZoomSetup, WindowMapBoxAndScrollRangesFromTheScreen) {
  const struct {
    double screenW, screenH;  // twips
    double left, size, box;
    int max, small;
  } cases[] = {
      // 1920 x 1080 pixels
      {28800, 16200, 6660, 15480, 32400, 22680, 2268},
      // 3840 x 2160: the ranges pass 32767 and still work
      {57600, 32400, 12960, 31680, 64800, 45360, 4536},
      // 0.7 of the box is no whole number
      {3000, 1001, 1359.5, 281, 2002, 1401, 140},
  };
  for (const auto& c : cases) {
    const ZoomSetup z = zoomSetup(c.screenW, c.screenH);
    EXPECT_DOUBLE_EQ(z.windowHeight, c.size) << c.screenH;
    EXPECT_DOUBLE_EQ(z.windowWidth, c.size) << c.screenH;
    EXPECT_DOUBLE_EQ(z.windowLeft, c.left) << c.screenH;
    EXPECT_DOUBLE_EQ(z.windowTop, 240) << c.screenH;
    EXPECT_DOUBLE_EQ(z.mapBoxSize, c.box) << c.screenH;
    EXPECT_EQ(z.hScrollMax, c.max) << c.screenH;
    EXPECT_EQ(z.vScrollMax, c.max) << c.screenH;
    EXPECT_EQ(z.hSmallChange, c.small) << c.screenH;
    EXPECT_EQ(z.vSmallChange, c.small) << c.screenH;
  }
}

TEST(ZoomSetup, ScrollBarsFollowTheWindowAndMoveTheMapBox) {
  const ZoomLayout l = zoomLayout(15480, 12000, 255);
  EXPECT_DOUBLE_EQ(l.vScrollLeft, 15120);
  EXPECT_DOUBLE_EQ(l.vScrollHeight, 11310);
  EXPECT_DOUBLE_EQ(l.hScrollTop, 11310);
  EXPECT_DOUBLE_EQ(l.hScrollWidth, 15105);
  // Dragged to 1000 the box's edge is at -1000; released there, at -940.
  EXPECT_DOUBLE_EQ(mapBoxEdge(1000, true), -1000);
  EXPECT_DOUBLE_EQ(mapBoxEdge(1000, false), -940);
  EXPECT_DOUBLE_EQ(mapBoxEdge(0, false), 60);
}

TEST(ZoomSetup, MagnificationAnswers) {
  EXPECT_DOUBLE_EQ(menuMagnification("2"), 2);
  EXPECT_DOUBLE_EQ(menuMagnification("0.6"), 0.6);
  EXPECT_DOUBLE_EQ(buttonMagnification("6"), 6 / 6.3);
  EXPECT_NEAR(buttonMagnification("6"), 0.952, 0.0005);
  EXPECT_NEAR(buttonMagnification("12"), 1.905, 0.0005);
  for (const char* nothing : {"", "0", "abc", " "}) {
    EXPECT_DOUBLE_EQ(menuMagnification(nothing), 0.95) << nothing;
    EXPECT_DOUBLE_EQ(buttonMagnification(nothing), 0.95) << nothing;
  }
}

struct Zoom : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  test::RecordingSurface minmap;             // the main window's map box
  test::RecordingSurface box{32400, 32400};  // the zoom window's, 2 x 16200
  CourseTable table = test::tableOf({{"E", "", "", "", "", "1000", "", "", "", ""}});
  RedrawDriver driver{table, minmap, labels};
  ZoomView zoom{driver.courseList(), table, box};

  // The first course drawn on the zoom box since its last Cls.
  test::SurfaceOp firstStep() const {
    const auto steps = box.opsNamed("LineStep");
    return steps.empty() ? test::SurfaceOp{} : steps.front();
  }
};

TEST_F(Zoom, BeforeAnyRedrawTheBoxShowsNothing) {
  zoom.onActivated();
  EXPECT_TRUE(box.opsNamed("LineStep").empty());
  EXPECT_EQ(box.opsNamed("Cls").size(), 1u);
}

TEST_F(Zoom, ActivationFitsTheMapAt095CentredAndLeavesTheMainWindowAlone) {
  dialogs.show(driver.redrawMap());
  const TraverseState main = driver.state();
  const size_t mainOps = minmap.ops.size();
  zoom.onActivated();
  // Fit: min(32400 / 1000, 32400 / 1) = 32.4; times 0.95 for the zoom form
  // of rescaling, times 0.95 again for the activation's magnification.
  const float fitted = static_cast<float>(32.4 * 0.95);
  const float s = static_cast<float>(static_cast<double>(fitted) * 0.95);
  EXPECT_FLOAT_EQ(zoom.state().scaleFactor, s);
  ASSERT_EQ(firstStep().args.size(), 4u);
  EXPECT_NEAR(firstStep().args[2], 1000.0 * s, 1e-2);
  // Centred on the box at the scale it is drawn at: (32400 - 29241) / 2 to
  // the left, half the box less half a twip's worth of height above.
  EXPECT_FLOAT_EQ(box.scaleLeft(), std::floor(-(32400 - 1000.0 * s) / 2));
  EXPECT_FLOAT_EQ(box.scaleTop(), std::floor(-(32400 - 1.0 * s) / 2));
  ASSERT_TRUE(zoom.mapCentre());
  EXPECT_NEAR(zoom.mapCentre()->x, 16200, 1);
  EXPECT_NEAR(zoom.mapCentre()->y, 16200, s);  // a line has its height of 1 foot centred
  EXPECT_EQ(driver.state().scaleFactor, main.scaleFactor);
  EXPECT_EQ(driver.state().runningPoint, main.runningPoint);
  EXPECT_EQ(minmap.ops.size(), mainOps);
}

// The box position of a point of the drawing (twips at scale 1).
BoxPoint onBox(const test::RecordingSurface& box, const TraverseState& st, double x, double y) {
  return BoxPoint{x * st.scaleFactor - box.scaleLeft(), y * st.scaleFactor - box.scaleTop()};
}

TEST_F(Zoom, TheMenuAndTheButtonMagnifyAboutTheMiddleOfTheView) {
  dialogs.show(driver.redrawMap());
  zoom.onActivated();
  // The view shows the box about (20000, 16200): the course's point 700 ft
  // east of the start, near enough.
  const BoxPoint middle{20000, 16200};
  zoom.setViewCentre(middle);
  const double worldX = (middle.x + box.scaleLeft()) / zoom.state().scaleFactor;
  const double worldY = (middle.y + box.scaleTop()) / zoom.state().scaleFactor;
  box.clearLog();
  zoom.mnuRedraw("1");
  const double one = firstStep().args[2];
  EXPECT_NEAR(onBox(box, zoom.state(), worldX, 0).x, middle.x, 1.5);
  box.clearLog();
  zoom.mnuRedraw("2");
  // Twice as large, the middle of the view where it was.
  EXPECT_DOUBLE_EQ(firstStep().args[2], 2 * one);
  EXPECT_NEAR(onBox(box, zoom.state(), worldX, 0).x, middle.x, 1.5);
  EXPECT_NEAR(onBox(box, zoom.state(), worldX, worldY).y, middle.y, 1.5);

  box.clearLog();
  zoom.redraw("6");
  EXPECT_NEAR(firstStep().args[2], one * 6 / 6.3, 1e-2);
  EXPECT_NEAR(onBox(box, zoom.state(), worldX, 0).x, middle.x, 1.5);
  box.clearLog();
  zoom.redraw("");  // cancelled
  EXPECT_NEAR(firstStep().args[2], one * 0.95, 1e-2);
}

TEST_F(Zoom, TheWheelZoomsAboutThePointer) {
  zoom.wheel(BoxPoint{100, 100}, 1);  // nothing drawn yet: nothing to zoom
  EXPECT_TRUE(box.ops.empty());
  dialogs.show(driver.redrawMap());
  zoom.onActivated();
  const BoxPoint pointer{9000, 16000};
  const TraverseState before = zoom.state();
  const double wx = (pointer.x + box.scaleLeft()) / before.scaleFactor;
  const double wy = (pointer.y + box.scaleTop()) / before.scaleFactor;
  zoom.wheel(pointer, 2);
  EXPECT_NEAR(zoom.magnification(), 0.95 * 1.25 * 1.25, 1e-9);
  EXPECT_NEAR(zoom.state().scaleFactor, before.scaleFactor * 1.25 * 1.25, 1e-3);
  EXPECT_NEAR(onBox(box, zoom.state(), wx, wy).x, pointer.x, 1.5);
  EXPECT_NEAR(onBox(box, zoom.state(), wx, wy).y, pointer.y, 1.5);
  zoom.wheel(pointer, -1);
  EXPECT_NEAR(zoom.magnification(), 0.95 * 1.25, 1e-9);
  EXPECT_NEAR(onBox(box, zoom.state(), wx, wy).x, pointer.x, 3);
  // Within its bounds however far the wheel turns.
  zoom.wheel(pointer, -100);
  EXPECT_DOUBLE_EQ(zoom.magnification(), ZoomView::kMinMagnification);
  zoom.wheel(pointer, 200);
  EXPECT_DOUBLE_EQ(zoom.magnification(), ZoomView::kMaxMagnification);
}

TEST(ZoomScroll, TheValueThatShowsABoxPointInTheMiddleOfTheView) {
  // The edge at 60 - value: 60 + 16200 - 6000 puts the box's 16200 at 6000.
  EXPECT_EQ(scrollValueShowing(16200, 12000, 22680), 10260);
  EXPECT_EQ(scrollValueShowing(1000, 12000, 22680), 0);
  EXPECT_EQ(scrollValueShowing(32000, 12000, 22680), 22680);
}

TEST_F(Zoom, ADrawingFailureIsNotShown) {
  table.setCell(1, Distance, "12");
  table.setCell(1, NS, "N");
  dialogs.show(driver.redrawMap());
  // The list of the last redraw, spoilt afterwards: drawing it fails.
  driver.courseList()[1].distance = "12x";
  zoom.onActivated();  // the scripted dialogs fail on any message
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(box.opsNamed("LineStep").size(), 0u);
}

}  // namespace
}  // namespace quorvel
