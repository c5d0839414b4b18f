// The map box without pixels: sized as a raster map box, and a redraw on it
// gives every figure, caption and message a redraw on a drawn surface gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/samples.h"
#include "render/map_figures.h"
#include "render/redraw_driver.h"
#include "render/unpainted_surface.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

TEST(UnpaintedSurface, SizedInWholePixelsAsARasterBox) {
  const struct {
    double twips, expected;
  } cases[] = {{4095, 4095}, {4100, 4095}, {4103, 4110}, {7, 15}, {0, 15}, {-30, 15}, {NAN, 15}, {1e9, 32767 * 15}};
  for (const auto& c : cases) {
    const UnpaintedSurface box(c.twips, 4095);
    EXPECT_EQ(box.width(), c.expected) << c.twips;
    EXPECT_EQ(UnpaintedSurface(300, c.twips).height(), c.expected) << c.twips;
  }
}

// Gap, perimeter and area as the toolbar shows them, the AutoScale caption,
// the messages and the course list's distances after a redraw on `minmap`.
std::vector<std::string> redrawOn(DrawingSurface& minmap, int sample) {
  CourseTable table;
  if (!loadSample(sample, table)) return {"no sample"};
  table.getHighest();
  test::ScriptedDialogs dialogs;
  dialogs.answerAll(Answer::OK);
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  dialogs.show(driver.redrawMap());
  std::vector<std::string> seen{labels.autoscalebox};
  for (auto command : {&MapFigures::gap, &MapFigures::perimeter, &MapFigures::area}) {
    labels.acresbox = "(none)";
    dialogs.show((MapFigures(driver).*command)());
    seen.push_back(labels.acresbox);
  }
  for (const CourseEntry& e : driver.courseList()) seen.push_back(e.distance + "/" + e.tag);
  for (const auto& shown : dialogs.shown) seen.push_back("message: " + shown.text);
  return seen;
}

TEST(UnpaintedSurface, ARedrawGivesWhatADrawnBoxGives) {
  for (int sample = 1; sample <= 6; ++sample) {
    test::RecordingSurface drawn(kMapBoxTwips, kMapBoxTwips);
    UnpaintedSurface unpainted(kMapBoxTwips, kMapBoxTwips);
    const std::vector<std::string> expected = redrawOn(drawn, sample);
    ASSERT_GT(expected.size(), 4u) << sample;
    // (sample 4's two lots each have their own, "Lot 1: Gap = ...")
    EXPECT_NE(expected[1].find("Gap = "), std::string::npos) << sample << ": " << expected[1];
    EXPECT_FALSE(drawn.ops.empty()) << sample;
    EXPECT_EQ(redrawOn(unpainted, sample), expected) << "sample " << sample;
  }
}

}  // namespace
}  // namespace quorvel
