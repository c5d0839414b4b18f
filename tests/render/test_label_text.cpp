/*
 * Checks the exact text of map labels: lengths with their unit suffix, bearing calls and curve
 * calls.
 */
#include <gtest/gtest.h>

#include "render/label_text.h"

namespace quorvel {
namespace {

TEST(LabelText, LengthsAndCalls) {
  EXPECT_EQ(lengthText(1000, Unit::Feet), "1000.00'");
  EXPECT_EQ(lengthText(25.404, Unit::Meters), "25.40 m");
  // The half goes up, and Unit::Other adds no suffix.
  EXPECT_EQ(lengthText(7.005, Unit::Other), "7.01");

  GroundCourse line;
  line.azimuth = 45;
  line.length = 100;
  // The literal breaks after \xB0 because a hex escape would swallow the digits that follow.
  EXPECT_EQ(courseCallText(line, Unit::Feet),
            "N 45\xB0"
            "00'00\" E 100.00'");
  line.length = -100;  // walks backwards: the line runs south-west
  EXPECT_EQ(courseCallText(line, Unit::Feet),
            "S 45\xB0"
            "00'00\" W 100.00'");

  GroundCourse curve;
  curve.kind = CourseKind::Curve;
  curve.radius = 500;
  curve.length = 304.69265;
  // 0.915206 x 60 = 54.912 minutes, and 0.912 x 60 = 54.7 seconds, rounded to 55.
  curve.delta = 34.915206;
  EXPECT_EQ(courseCallText(curve, Unit::Meters),
            "R=500.00 m L=304.69 m Delta=34\xB0"
            "54'55\"");
}

}  // namespace
}  // namespace quorvel
