#include <gtest/gtest.h>

#include "support/recording_surface.h"

namespace quorvel {
namespace {

TEST(DrawingSurface, CurrentPointRules) {
  test::RecordingSurface s;
  s.setScaleLeft(-1080);
  s.setScaleTop(-360);
  s.LineStep(10, 20, 5.5, -2.25);
  EXPECT_FLOAT_EQ(s.CurrentX(), 15.5f);
  EXPECT_FLOAT_EQ(s.CurrentY(), 17.75f);
  s.Arc(0, 0, 100, 5.5, 0.5);  // an arc leaves the current point to the caller
  EXPECT_FLOAT_EQ(s.CurrentX(), 15.5f);
  s.setCurrent(500, 700);
  s.Print("N 45 E");  // ends the line: back to x = 0 of the user coordinates
  EXPECT_FLOAT_EQ(s.CurrentX(), 0);
  EXPECT_FLOAT_EQ(s.CurrentY(), 700 + 195);
  s.PrintKeep("abc");
  EXPECT_FLOAT_EQ(s.CurrentX(), 300);
  EXPECT_FLOAT_EQ(s.CurrentY(), 895);
  s.Cls();
  EXPECT_FLOAT_EQ(s.CurrentX(), 0);
  EXPECT_FLOAT_EQ(s.CurrentY(), 0);
  EXPECT_FLOAT_EQ(s.ScaleLeft(), -1080);  // the origin stays until set again
}

TEST(DrawingSurface, TabColumnsWrapToTheNextLine) {
  test::RecordingSurface s;
  s.TabTo(5);
  EXPECT_FLOAT_EQ(s.CurrentX(), 400);
  s.PrintKeep("123456");
  s.TabTo(7);  // already past column 7: next line
  EXPECT_FLOAT_EQ(s.CurrentX(), 600);
  EXPECT_FLOAT_EQ(s.CurrentY(), 195);
}

}  // namespace
}  // namespace quorvel
