#include <gtest/gtest.h>

#include <cmath>

#include "io/samples.h"
#include "render/map_figures.h"
#include "render/map_view.h"
#include "render/redraw_driver.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// The fitted map's point shown at box point (x, y).
void fittedPointAt(const MapView& v, double x, double y, double& fx, double& fy) {
  fx = (x - v.shiftX()) / v.zoom();
  fy = (y - v.shiftY()) / v.zoom();
}

TEST(MapView, ZoomKeepsThePointUnderThePointer) {
  MapView v;
  EXPECT_TRUE(v.fitted());
  v.pan(300, -120);
  for (auto [x, y, f] : {std::tuple{1000.0, 2000.0, 2.0}, {0.0, 0.0, 0.5}, {4095.0, 17.0, 3.7}}) {
    double bx, by, ax, ay;
    fittedPointAt(v, x, y, bx, by);
    v.zoomAbout(x, y, f);
    fittedPointAt(v, x, y, ax, ay);
    EXPECT_NEAR(ax, bx, 1e-9);
    EXPECT_NEAR(ay, by, 1e-9);
  }
  EXPECT_NEAR(v.zoom(), 2.0 * 0.5 * 3.7, 1e-12);
}

TEST(MapView, WheelNotchesPanAndLimits) {
  MapView v;
  v.wheel(100, 100, 2);  // two notches in: 1.25 squared
  EXPECT_NEAR(v.zoom(), 1.5625, 1e-12);
  v.wheel(100, 100, -2);
  EXPECT_TRUE(v.fitted());  // back where it began, no stray shift
  v.pan(15, -30);
  EXPECT_EQ(v.shiftX(), 15);
  EXPECT_EQ(v.shiftY(), -30);
  v.zoomAbout(0, 0, 1e9);
  EXPECT_EQ(v.zoom(), MapView::kMaxZoom);
  v.zoomAbout(0, 0, 1e-12);
  EXPECT_EQ(v.zoom(), MapView::kMinZoom);
  v.fit();
  EXPECT_TRUE(v.fitted());
}

TEST(MapView, AppliedToAFittedDrawing) {
  // Zoom 2 about (1000, 500) of the box: shift (-1000, -500). A drawing
  // fitted at scale 3 with its box's corner at (-200, 100) then draws at
  // scale 6, corner (2 * -200 + 1000, 2 * 100 + 500) = (600, 700).
  MapView v;
  v.zoomAbout(1000, 500, 2);
  double s = 3, left = -200, top = 100;
  ASSERT_TRUE(v.apply(s, left, top));
  EXPECT_EQ(s, 6);
  EXPECT_EQ(left, 600);
  EXPECT_EQ(top, 700);
  // A ground point drawn at x = 100 twips sat at 100 - (-200) = 300 of the
  // fitted box; now at 200 - 600 = -400, which is 2 * 300 - 1000.
  EXPECT_EQ(100 * 2 - left, 2 * (100 - (-200)) - 1000);
}

struct Map {
  CourseTable table;
  test::RecordingSurface minmap{4095, 4095};
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};
  explicit Map(int sample) {
    loadSample(sample, table);
    table.getHighest();
  }
};

TEST(MapViewDrawing, ZoomedMapKeepsItsAutoScaleFiguresAndPrintout) {
  Map m(2);
  m.dialogs.show(m.driver.redrawMap());
  const float fitted = m.driver.state().scaleFactor;
  const std::string autoscale = m.labels.autoscalebox;
  m.dialogs.show(MapFigures(m.driver).gap());
  const std::string gap = m.labels.acresbox;

  m.driver.view().zoomAbout(2000, 2000, 4);
  m.dialogs.show(m.driver.redrawMap());
  EXPECT_FLOAT_EQ(m.driver.state().scaleFactor, fitted * 4);
  EXPECT_EQ(m.labels.autoscalebox, autoscale);  // the printout's scale, as fitted
  m.dialogs.show(MapFigures(m.driver).gap());
  EXPECT_EQ(m.labels.acresbox, gap);

  // The print pass draws at the printing scale, whatever the view.
  test::RecordingSurface printer(12240, 15840);
  m.driver.setPrinter(&printer);
  m.driver.state().printPass = true;
  m.dialogs.show(m.driver.redrawMap());
  const float printed = m.driver.state().scaleFactor;
  m.driver.view().fit();
  m.dialogs.show(m.driver.redrawMap());
  EXPECT_EQ(m.driver.state().scaleFactor, printed);
}

TEST(MapViewDrawing, RepaintMovesTheMapWithoutARedrawsSideEffects) {
  Map m(1);
  m.dialogs.show(m.driver.redrawMap());
  m.dialogs.show(MapFigures(m.driver).gap());
  const std::string gap = m.labels.acresbox;
  const auto first = m.minmap.opsNamed("LineStep").front();
  const float left = m.minmap.scaleLeft(), top = m.minmap.scaleTop();
  m.minmap.clearLog();

  // Panned by (150, -75): the surface's corner moves the other way, the
  // drawing itself stays where it was in user coordinates.
  m.driver.view().pan(150, -75);
  m.driver.repaint();
  EXPECT_FLOAT_EQ(m.minmap.scaleLeft(), left - 150);
  EXPECT_FLOAT_EQ(m.minmap.scaleTop(), top + 75);
  ASSERT_FALSE(m.minmap.opsNamed("LineStep").empty());
  EXPECT_EQ(m.minmap.opsNamed("LineStep").front().args, first.args);
  EXPECT_EQ(m.labels.acresbox, gap);  // the result line keeps its figure
  EXPECT_EQ(m.minmap.opsNamed("Cls").size(), 1u);
}

TEST(MapViewDrawing, RepaintBeforeAnyRedrawDrawsNothing) {
  Map m(1);
  m.driver.view().pan(10, 10);
  m.driver.repaint();
  EXPECT_TRUE(m.minmap.ops.empty());
}

}  // namespace
}  // namespace quorvel
