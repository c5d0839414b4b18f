// The blunder finder lists exactly what trying every candidate on a walk of
// the whole table lists: the same suspects, in the same order, with the same
// figures to the last bit, however it gets there (estimates from the rows
// alone, walks of only the rows after a change, walks of the whole table).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/analysis_fixture.h"
#include "analysis/blunder_search_reference.h"
#include "core/bearing_text.h"
#include "core/calc_error.h"
#include "core/number.h"

namespace quorvel {
namespace {

// A table of every kind of row the finder meets: quadrant bearings, E and
// W, angles turned from the previous course, courses and tangent curves
// going on without a bearing, curves by chord and by arc with a bearing,
// negative distances, blank rows, and now and then a point of beginning, a
// new lot, a point of origin or a closing row (straight or curved) among
// them.
CourseTable randomTable(std::mt19937_64& rng) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto number = [](double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return std::string(text);
  };
  auto side = [&](const char* a, const char* b) { return std::string(whole(0, 1) ? a : b); };
  CourseTable t;
  const int rows = whole(3, 29);
  for (int r = 0; r < rows; ++r) {
    std::array<std::string, 10> f;
    const std::string deg = std::to_string(whole(0, 89)), min = std::to_string(whole(0, 59));
    switch (whole(0, 11)) {
      case 0:
      case 1:
      case 2:
        f = {
            side("N", "S"), deg, min, std::to_string(whole(0, 59)), side("E", "W"), number(real(20, 900), whole(0, 2))};
        break;
      case 3:
        f = {side("E", "W"), "", "", "", "", number(real(20, 900), 2)};
        break;
      case 4:
        f = {side("+", "-"), std::to_string(whole(10, 170)), min, "", "", number(real(20, 900), 2)};
        break;
      case 5:  // a curve going on from the course before it
        f = {"", "", "", "", "", number(real(20, 300), 2), "", number(real(150, 900), 1), side("L", "R")};
        break;
      case 6: {
        const double radius = real(100, 900);
        f = {side("N", "S"),    deg,           min, "", side("E", "W"), "", number(real(20, 1.8 * radius), 2),
             number(radius, 1), side("L", "R")};
        break;
      }
      case 7: {
        const double radius = real(100, 900);
        f = {side("N", "S"),    deg,           min, "", side("E", "W"), number(real(20, 2.5 * radius), 2), "",
             number(radius, 1), side("L", "R")};
        break;
      }
      case 8:  // a course going on from the one before it
        f = {"", "", "", "", "", number(real(20, 400), 2)};
        break;
      case 9:  // walked backwards, with a bearing or without one
        f = {whole(0, 1) ? "N" : "", deg, "", "", "E", number(-real(20, 300), 2)};
        break;
      case 10:  // a row left blank
        break;
      default:
        f = {"S", std::to_string(whole(10, 80)), "30", "", "W", number(real(20, 900), 2)};
    }
    const int tag = whole(0, 30);
    if (r > 0 && tag == 0) f[9] = "B";
    if (r > 2 && tag == 1) f[9] = "N";
    if (tag == 2) f[9] = "O";
    if (r > 2 && tag == 3)
      f = {"", "", "", "", "", "", "", whole(0, 1) ? "" : number(real(300, 2000), 0), side("R", "L"), "C"};
    for (int k = 0; k < 10; ++k) t.setCell(r, k + 1, f[static_cast<size_t>(k)]);
  }
  // Mostly a last call back to the point of beginning, to the second and
  // the hundredth, so that the last lot closes but for one blunder: one
  // call spoiled as a deed is miscopied.
  t.getHighest();
  Notices notices;
  try {
    const GroundTraverse g = groundTraverse(rowPass(t, t.rowExtent() + 1, notices));
    const GroundLot& last = g.lots.back();
    const double back =
        azimuthOf(last.pointOfBeginning.east - last.end.east, last.pointOfBeginning.north - last.end.north);
    const QuadrantBearing b = quadrantBearing(back);
    const double length =
        std::hypot(last.end.east - last.pointOfBeginning.east, last.end.north - last.pointOfBeginning.north);
    if (whole(0, 3) > 0 && length > 1) {
      const std::array<std::string, 6> call = {std::string(1, b.ns),  std::to_string(b.deg), std::to_string(b.min),
                                               std::to_string(b.sec), std::string(1, b.ew),  number(length, 2)};
      for (int k = 0; k < 6; ++k) t.setCell(rows, k + 1, call[static_cast<size_t>(k)]);
    }
  } catch (const CalcError&) {
  }
  t.getHighest();
  const int spoiled = whole(0, t.rowExtent());
  const CourseRow& row = t.row(spoiled);
  std::string distance = row.field(Distance), ns = row.field(NS);
  const size_t at = distance.find_first_of("123456789");
  switch (whole(0, 3)) {
    case 0:
      if (at != std::string::npos && at + 1 < distance.size() && distance[at + 1] != '.' &&
          distance[at] != distance[at + 1]) {
        std::swap(distance[at], distance[at + 1]);
        t.setCell(spoiled, Distance, distance);
      }
      break;
    case 1:
      if (readNumber(distance) > 60) t.setCell(spoiled, Distance, number(readNumber(distance) + real(-50, 50), 2));
      break;
    case 2:
      if (ns == "N" || ns == "S") t.setCell(spoiled, NS, ns == "N" ? "S" : "N");
      if (ns == "+" || ns == "-") t.setCell(spoiled, NS, ns == "+" ? "-" : "+");
      break;
    default:
      break;
  }
  return t;
}

TEST(BlunderSearch, ListsWhatTryingEveryCandidateLists) {
  std::mt19937_64 rng(20250103);
  int lists = 0;
  for (int k = 0; k < 1000; ++k) {
    const CourseTable table = randomTable(rng);
    Notices notices;
    const CourseList list = rowPass(table, table.rowExtent() + 1, notices);
    const ClosureAnalysis analysis = analyzeClosure(table, list);
    for (size_t lot = 0; lot < analysis.lots.size(); ++lot) {
      const LotAnalysis& a = analysis.lots[lot];
      if (!a.precision || *a.precision >= kNoSuspectsPrecision) continue;
      const std::vector<Suspect> everyOne =
          test::suspectsOfEveryCandidate(table, static_cast<int>(list.size()) - 1, groundTraverse(list), lot, a);
      EXPECT_EQ(test::describe(a.suspects), test::describe(everyOne)) << "table " << k << ", lot " << lot + 1;
      if (!everyOne.empty()) ++lists;
    }
  }
  // Most of the tables have suspects to compare.
  EXPECT_GT(lists, 500);
}

}  // namespace
}  // namespace quorvel
