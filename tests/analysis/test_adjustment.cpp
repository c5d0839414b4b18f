#include <gtest/gtest.h>

#include "analysis/adjustment.h"

namespace quorvel {
namespace {

// A rectangle walked N 400.00, E 300.00, S 400.40, W 299.70 from (0, 0):
// it ends at east 0.30, north -0.40, so the misclosure m is (0.30, -0.40),
// 0.50 long, and the perimeter L = 400 + 300 + 400.40 + 299.70 = 1400.10.
//
// Compass rule, P'k = Pk - m * Lk / L:
//   P1 (0, 400):      L1 = 400,    f = 400 / 1400.1    = 0.2856939
//                     east 0 - 0.30 f = -0.0857082, north 400 + 0.40 f = 400.1142776
//   P2 (300, 400):    L2 = 700,    f = 0.4999643
//                     east 299.8500107, north 400.1999857
//   P3 (300, -0.40):  L3 = 1100.4, f = 0.7859439
//                     east 299.7642168, north -0.40 + 0.3143776 = -0.0856225
//   P4 (0.30, -0.40): f = 1, back on (0, 0).
//
// Transit rule: sum |lat| = 400 + 0 + 400.40 + 0 = 800.40,
// sum |dep| = 0 + 300 + 0 + 299.70 = 599.70.
//   north corrections +0.40 * (400, 400, 800.40, 800.40) / 800.40
//                   = +0.1999000, +0.1999000, +0.40, +0.40
//   east corrections  -0.30 * (0, 300, 300, 599.70) / 599.70
//                   = 0, -0.1500750, -0.1500750, -0.30
//   P1 (0, 400.1999000), P2 (299.8499250, 400.1999000), P3 (299.8499250, 0),
//   P4 (0, 0): the transit rule keeps the sides north-south and east-west.
const std::vector<GroundPoint> kRectangle = {{0, 0}, {0, 400}, {300, 400}, {300, -0.40}, {0.30, -0.40}};
const std::vector<double> kSides = {400, 300, 400.40, 299.70};

void expectPoints(const std::vector<GroundPoint>& got, const std::vector<GroundPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].east, want[k].east, 5e-7) << "point " << k;
    EXPECT_NEAR(got[k].north, want[k].north, 5e-7) << "point " << k;
  }
}

TEST(Adjustment, CompassRuleOnTheRectangle) {
  expectPoints(adjustTraverse(AdjustMethod::Compass, kRectangle, kSides, {0, 0}),
               {{0, 0}, {-0.0857082, 400.1142776}, {299.8500107, 400.1999857}, {299.7642168, -0.0856225}, {0, 0}});
}

TEST(Adjustment, TransitRuleOnTheRectangle) {
  expectPoints(adjustTraverse(AdjustMethod::Transit, kRectangle, kSides, {0, 0}),
               {{0, 0}, {0, 400.1999000}, {299.8499250, 400.1999000}, {299.8499250, 0}, {0, 0}});
}

TEST(Adjustment, TheTargetNeedNotBeTheStart) {
  // From (10, 0) due east 100 to (110, 0), to end on (110, 2): the whole
  // north correction of +2 reaches the end, half of it the midpoint.
  const std::vector<GroundPoint> line = {{10, 0}, {60, 0}, {110, 0}};
  for (AdjustMethod m : {AdjustMethod::Compass, AdjustMethod::Transit}) {
    expectPoints(adjustTraverse(m, line, {50, 50}, {110, 2}), {{10, 0}, {60, 1}, {110, 2}});
  }
}

TEST(Adjustment, NothingToShareByFallsBackAndNoneChangesNothing) {
  // No course has a latitude: the transit rule shares the north part by the
  // lengths walked (30 of 40, then all).
  const std::vector<GroundPoint> eastWest = {{0, 0}, {30, 0}, {40, 0}};
  expectPoints(adjustTraverse(AdjustMethod::Transit, eastWest, {30, 10}, {40, -4}), {{0, 0}, {30, -3}, {40, -4}});
  // Nothing walked at all: by the number of courses.
  expectPoints(adjustTraverse(AdjustMethod::Compass, {{0, 0}, {0, 0}, {0, 0}}, {0, 0}, {2, 0}),
               {{0, 0}, {1, 0}, {2, 0}});
  expectPoints(adjustTraverse(AdjustMethod::None, kRectangle, kSides, {0, 0}), kRectangle);
  expectPoints(adjustTraverse(AdjustMethod::Compass, {{5, 5}}, {}, {0, 0}), {{5, 5}});
}

}  // namespace
}  // namespace quorvel
