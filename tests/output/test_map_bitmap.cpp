#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/map_bitmap.h"
#include "support/fake_clipboard.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

// The map box as the copy sees it, logging each step with the box's size.
struct FakeMapBox : MapBox {
  test::RecordingSurface& surface;
  test::FakeClipboard& clipboard;
  std::vector<std::string> steps;
  bool refuse = false;
  // What the picture held when it went to the clipboard: courses drawn.
  size_t opsOnPicture = 0;
  double pictureWidth = 0, pictureHeight = 0;

  FakeMapBox(test::RecordingSurface& s, test::FakeClipboard& c) : surface(s), clipboard(c) {}
  void setSize(double w, double h) override {
    surface.setSize(w, h);
    steps.push_back("size " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
  }
  void setBackColor(Rgb c) override { steps.push_back("back " + std::to_string(c.r)); }
  bool placePictureOnClipboard() override {
    steps.push_back("picture");
    if (refuse) return false;
    opsOnPicture = 0;
    for (const auto& op : surface.opsNamed("LineStep"))
      if (op.args[2] != 0 || op.args[3] != 0) ++opsOnPicture;
    pictureWidth = surface.width();
    pictureHeight = surface.height();
    return true;
  }
};

struct MapBitmap : ::testing::Test {
  CourseTable table;
  test::RecordingSurface minmap{4095, 4095};
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};
  test::FakeClipboard clipboard;
  FakeMapBox box{minmap, clipboard};
};

TEST_F(MapBitmap, DrawnDoubleOnWhiteThenBackAndDrawnAgain) {
  table = test::tableOf({{"N", "", "", "", "", "100", "", "", "", ""}, {"E", "", "", "", "", "100", "", "", "", ""}});
  clipboard.setText("old");
  dialogs.show(fileMakeBmp(driver, box, clipboard));
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_FALSE(clipboard.holdsText());
  EXPECT_EQ(box.steps,
            (std::vector<std::string>{"size 8190x8190", "back 255", "picture", "size 4095x4095", "back 192"}));
  EXPECT_EQ(box.pictureWidth, 8190);
  // fitted into the doubled box: Standard fills 0.72 of 8190 twips for 100 feet
  EXPECT_EQ(minmap.width(), 4095);
  EXPECT_FLOAT_EQ(driver.state().scaleFactor, static_cast<float>(4095.0 / 100 * 0.72));
  EXPECT_EQ(box.opsOnPicture, 2u);
  // drawn twice: once for the picture, once at the normal size
  EXPECT_EQ(minmap.opsNamed("Cls").size(), 2u);
}

TEST_F(MapBitmap, TwiceGivesTheSameSizesAndARefusedPictureStillRestores) {
  table = test::tableOf({{"N", "", "", "", "", "100", "", "", "", ""}});
  dialogs.show(fileMakeBmp(driver, box, clipboard));
  const auto first = box.steps;
  box.steps.clear();
  box.refuse = true;
  dialogs.show(fileMakeBmp(driver, box, clipboard));
  EXPECT_EQ(box.steps, first);
  EXPECT_EQ(minmap.width(), 4095);
  EXPECT_EQ(minmap.height(), 4095);
}

// The map box of a maximised window is wider than tall: the picture doubles
// each side on its own.
TEST_F(MapBitmap, AWideBoxIsDoubledInBothSides) {
  minmap.setSize(23265, 12420);
  table = test::tableOf({{"N", "", "", "", "", "100", "", "", "", ""}});
  dialogs.show(fileMakeBmp(driver, box, clipboard));
  EXPECT_EQ(box.steps,
            (std::vector<std::string>{"size 46530x24840", "back 255", "picture", "size 23265x12420", "back 192"}));
  EXPECT_EQ(box.pictureWidth, 46530);
  EXPECT_EQ(box.pictureHeight, 24840);
  EXPECT_EQ(minmap.height(), 12420);
}

TEST_F(MapBitmap, EmptyTableGivesOnlyTheEndMarker) {
  table.getHighest();
  dialogs.show(fileMakeBmp(driver, box, clipboard));
  EXPECT_EQ(box.opsOnPicture, 0u);
  // the red "x" of each of the two drawings
  EXPECT_EQ(minmap.opsNamed("Print").size(), 2u);
}

}  // namespace
}  // namespace quorvel
