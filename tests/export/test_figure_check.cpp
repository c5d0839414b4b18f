#include <gtest/gtest.h>

#include "export/figure_check.h"
#include "export_fixture.h"
#include "io/samples.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Redrawn;
using test::tableOf;

std::vector<std::string> warningsOf(const CourseTable& t) {
  Redrawn r(t);
  return crossingWarnings(r.ground(), r.list());
}

TEST(CrossingWarnings, NameTheCoursesThatCross) {
  // A bow tie: N 100, S 45 E to (100, 0), N 100, and the closing course back
  // to the start, which crosses the second course at (50, 50).
  EXPECT_EQ(warningsOf(tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                                {"S", "45", "", "", "E", "141.4213562", "", "", "", ""},
                                {"N", "", "", "", "", "100", "", "", "", ""},
                                {"", "", "", "", "", "", "", "", "", "C"}})),
            (std::vector<std::string>{"Lot 1 crosses itself: course 2 (row 2) and course 4 (row 4)"}));
  // An open lot whose last course crosses the east side at (100, 50), and
  // whose misclosure, from (150, 50) back to the start, cuts the east side at
  // (100, 33.3) and the fifth course at (50, 16.7).
  EXPECT_EQ(warningsOf(tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                                {"E", "", "", "", "", "100", "", "", "", ""},
                                {"S", "", "", "", "", "100", "", "", "", ""},
                                {"W", "", "", "", "", "50", "", "", "", ""},
                                {"N", "", "", "", "", "50", "", "", "", ""},
                                {"E", "", "", "", "", "100", "", "", "", ""}})),
            (std::vector<std::string>{"Lot 1 crosses itself: course 3 (row 3) and course 6 (row 6)",
                                      "Lot 1 crosses itself: course 3 (row 3) and the misclosure",
                                      "Lot 1 crosses itself: course 5 (row 5) and the misclosure"}));
}

TEST(CrossingWarnings, CurvesAreFollowedAlongTheirArcs) {
  // The east side's chord stays 60 clear of the west side, but turning left
  // as it runs south its half circle of radius 100 bulges 100 to the west and
  // crosses the west side.
  const CourseTable crossing = tableOf({{"N", "", "", "", "", "200", "", "", "", ""},
                                        {"E", "", "", "", "", "60", "", "", "", ""},
                                        {"S", "", "", "", "", "", "200", "100", "L", ""},
                                        {"W", "", "", "", "", "60", "", "", "", ""}});
  EXPECT_EQ(warningsOf(crossing),
            (std::vector<std::string>{"Lot 1 crosses itself: course 1 (row 1) and course 3 (row 3)"}));
}

TEST(CrossingWarnings, FiguresThatDoNotCrossSayNothing) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Redrawn r(k);
    EXPECT_TRUE(crossingWarnings(r.ground(), r.list()).empty()) << k;
  }
  // Neighbours that meet at a corner do not cross, even at a sharp angle.
  EXPECT_TRUE(warningsOf(tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                                  {"S", "1", "", "", "E", "1000", "", "", "", ""},
                                  {"", "", "", "", "", "", "", "", "", "C"}}))
                  .empty());
}

}  // namespace
}  // namespace quorvel
