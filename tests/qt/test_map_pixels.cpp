// The map box's pixels on the six samples, held to a reference recorded
// before the labelled map, zoom and pan came in: with the labels off and the
// view fitted, the window paints exactly what it painted then.
// data/map_pixels_reference.txt holds, per case, the image size and a 64-bit
// FNV-1a hash of its pixel rows.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "io/samples.h"
#include "qt/raster_surface.h"
#include "render/map_figures.h"
#include "render/redraw_driver.h"
#include "support/recorded_fingerprints.h"
#include "support/recording_labels.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

const std::string kReference = std::string(QUORVEL_QT_DATA) + "/map_pixels_reference.txt";

struct Config {
  int sample;
  double width, height;
  qreal dpr;
  std::string key() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "sample %d box %gx%g dpr %g", sample, width, height, static_cast<double>(dpr));
    return buf;
  }
};

std::vector<Config> configs() {
  std::vector<Config> out;
  for (int k = 1; k <= kSampleCount; ++k)
    for (const Config& c : {Config{k, 4095, 4095, 1.0}, Config{k, 4095, 4095, 2.0}, Config{k, 7200, 3000, 1.0}})
      out.push_back(c);
  return out;
}

std::string fingerprint(const QImage& image) {
  test::Fnv1a h;
  for (int y = 0; y < image.height(); ++y) {
    h.add({reinterpret_cast<const char*>(image.constScanLine(y)), static_cast<size_t>(image.width()) * 4});
  }
  return std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " + h.hex();
}

// The map box after a redraw and the gap command, as the window shows it.
std::string drawnPixels(const Config& c) {
  CourseTable table;
  loadSample(c.sample, table);
  RasterSurface minmap(c.width, c.height, c.dpr);
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  table.getHighest();
  dialogs.show(driver.redrawMap());
  dialogs.show(MapFigures(driver).gap());
  return fingerprint(minmap.image().convertToFormat(QImage::Format_RGB32));
}

TEST(MapPixels, SamplesPaintTheRecordedPixels) {
  // QUORVEL_RECORD_MAP_PIXELS=1 writes the reference from the code as it
  // stands; it was run once on the map before labels, zoom and pan.
  test::expectRecordedFingerprints(kReference, "QUORVEL_RECORD_MAP_PIXELS", configs(), drawnPixels);
}

// Labels on, then off again on the same map box: every label's pixels are
// erased, and the box shows exactly the map without labels.
TEST(MapPixels, LabelsOffAgainLeaveNoTrace) {
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    loadSample(k, table);
    table.getHighest();
    test::ScriptedDialogs dialogs;
    test::RecordingLabels labels;
    RasterSurface minmap(4095, 4095, 2.0);
    RedrawDriver driver(table, minmap, labels);
    dialogs.show(driver.redrawMap());
    const QImage plain = minmap.image().copy();
    driver.setShowLabels(true);
    dialogs.show(driver.redrawMap());
    const QImage labelled = minmap.image().copy();
    EXPECT_NE(labelled, plain) << "sample " << k << ": the labels show";
    driver.setShowLabels(false);
    dialogs.show(driver.redrawMap());
    EXPECT_EQ(minmap.image(), plain) << "sample " << k;
  }
}

// The labelled map moved about by the wheel and by drags, repainted at
// each step: exactly the pixels a redraw straight into that view paints, and
// with the labels off again exactly the plain map there.
TEST(MapPixels, AMovedLabelledMapPaintsWhatARedrawThereDoes) {
  struct Step {
    double zoom, x, y, dx, dy;
  };
  const Step steps[] = {{1.25, 1200, 900, 0, 0}, {1, 0, 0, 15, 0},          {1, 0, 0, -45, 30},
                        {1, 0, 0, 7.5, 22.5},    {1.5625, 300, 3000, 0, 0}, {1, 0, 0, -600, -1500},
                        {0.8, 4000, 100, 0, 0},  {1, 0, 0, 2000, 2000}};
  // A sample on a map box of its own.
  struct Box {
    CourseTable table;
    RasterSurface minmap;
    test::ScriptedDialogs dialogs;
    test::RecordingLabels labels;
    RedrawDriver driver{table, minmap, labels};
    Box(int sample, qreal dpr, bool show) : minmap(4095, 4095, dpr) {
      loadSample(sample, table);
      table.getHighest();
      driver.setShowLabels(show);
    }
  };
  for (const qreal dpr : {1.0, 1.5}) {
    for (int k : {1, 3, 6}) {
      auto redrawn = [&](const MapView& view, bool labels) {
        Box fresh(k, dpr, labels);
        fresh.driver.view() = view;
        fresh.dialogs.show(fresh.driver.redrawMap());
        return fresh.minmap.image().copy();
      };
      Box moved(k, dpr, true);
      RedrawDriver& driver = moved.driver;
      RasterSurface& minmap = moved.minmap;
      moved.dialogs.show(driver.redrawMap());
      MapView view;
      for (size_t i = 0; i < std::size(steps); ++i) {
        for (MapView* v : {&driver.view(), &view}) {
          if (steps[i].zoom != 1) v->zoomAbout(steps[i].x, steps[i].y, steps[i].zoom);
          v->pan(steps[i].dx, steps[i].dy);
        }
        driver.repaint();
        EXPECT_EQ(minmap.image(), redrawn(view, true)) << "sample " << k << ", ratio " << dpr << ", step " << i;
      }
      driver.setShowLabels(false);
      driver.repaint();
      EXPECT_EQ(minmap.image(), redrawn(view, false)) << "sample " << k << ", ratio " << dpr << ": labels off";
    }
  }
}

}  // namespace
}  // namespace quorvel
