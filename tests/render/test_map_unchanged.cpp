// The map on the screen is drawn on the scaled coordinates of the map box, and
// the figures the commands report come from the ground traverse beside it.
// This test holds the drawing to the operations it issued before the figures
// moved to ground units: every operation of the redraw and of the four map
// commands, for the six samples at several scales and map box sizes, against
// the log recorded then (data/map_ops_reference.txt holds, per case, the
// number of operations and a 64-bit FNV-1a hash of the log written at full
// precision). What the surface is asked to do fixes every pixel the raster
// adapter paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "io/samples.h"
#include "render/map_figures.h"
#include "render/redraw_driver.h"
#include "support/recorded_fingerprints.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

const std::string kReference = std::string(QUORVEL_RENDER_DATA) + "/map_ops_reference.txt";

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// One line per operation, every argument at full precision.
std::string opLog(const std::vector<test::SurfaceOp>& ops) {
  std::string out;
  for (const auto& op : ops) {
    out += op.name;
    for (double a : op.args) out += " " + number(a);
    out += " |" + op.text + "| rgb " + std::to_string(op.color.r) + "," + std::to_string(op.color.g) + "," +
           std::to_string(op.color.b) + " fill " + std::to_string(static_cast<int>(op.fill)) + " origin " +
           number(op.scaleLeft) + " " + number(op.scaleTop) + "\n";
  }
  return out;
}

struct Config {
  int sample;
  std::string scale;
  double width, height;
  std::string key() const {
    return "sample " + std::to_string(sample) + " scale [" + scale + "] box " + number(width) + "x" + number(height);
  }
};

std::vector<Config> configs() {
  std::vector<Config> out;
  for (int k = 1; k <= kSampleCount; ++k)
    for (const char* scale : {"Standard", "Minimum", "Maximum", " 250"})
      for (auto box : {std::pair<double, double>{4095, 4095}, {7200, 3000}, {2000, 5000}})
        out.push_back({k, scale, box.first, box.second});
  return out;
}

// The screen operations of a redraw and of the gap, perimeter, acreage and
// hectare commands, in that order.
std::string drawnOps(const Config& c) {
  CourseTable table;
  loadSample(c.sample, table);
  test::RecordingSurface minmap(c.width, c.height);
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.scale().scaleText = c.scale;
  dialogs.show(driver.redrawMap());
  dialogs.show(MapFigures(driver).gap());
  dialogs.show(MapFigures(driver).perimeter());
  dialogs.show(MapFigures(driver).acres());
  dialogs.show(MapFigures(driver).hectares());
  return opLog(minmap.ops);
}

// "<operations> <hash>" of a log.
std::string fingerprint(const std::string& log) {
  test::Fnv1a h;
  h.add(log);
  return std::to_string(std::count(log.begin(), log.end(), '\n')) + " " + h.hex();
}

TEST(MapUnchanged, SamplesDrawTheRecordedOperations) {
  // QUORVEL_RECORD_MAP_OPS=1 writes the reference from the code as it stands;
  // it was run once on the drawing before the ground traverse came in.
  test::expectRecordedFingerprints(kReference, "QUORVEL_RECORD_MAP_OPS", configs(), [](const Config& c) {
    const std::string log = drawnOps(c);
    return test::Drawn(fingerprint(log), "; the operations now:\n" + log);
  });
}

}  // namespace
}  // namespace quorvel
