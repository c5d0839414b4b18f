// How often the blunder finder names the spoiled course first, measured on
// traverses made up for the purpose, each with exactly one blunder.
//
// The generator: a closed figure of 4 to 9 corners around a centre (so it
// never crosses itself), courses 60 to 1,700 long, no two within 5 degrees
// of the same direction (either way round: a blunder along one of two
// parallel courses could be on either). Its calls are written as a deed
// gives them, bearings to the second and distances to the hundredth, with
// the small errors of a fair survey on top (5" on each bearing, 0.02 plus
// 1:50,000 on each distance), so the unspoiled traverses close to about
// 1:20,000. A third of them start with a tie to the point of beginning.
// Then one call is spoiled, in one of the ways a deed is miscopied: a
// distance off by 10 to 100, two neighbouring digits of a distance's whole
// part transposed, N and S swapped, E and W swapped, the two digits of the
// degrees transposed. A spoiled call that still leaves the traverse at
// 1:5,000 or better is no blunder by the program's own measure (it reports
// no suspects there) and is drawn again. Each list is also held to the one
// that trying every candidate on a walk of the whole table makes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/blunder_search_reference.h"
#include "core/bearing_text.h"

namespace quorvel {
namespace {

using Rows = std::vector<std::array<std::string, 10>>;

constexpr double kPi = 3.14159265358979323846;

std::string fixed2(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::array<std::string, 10> call(double azimuth, double distance, const char* tag = "") {
  const QuadrantBearing b = quadrantBearing(azimuth);
  return {std::string(1, b.ns),
          std::to_string(b.deg),
          std::to_string(b.min),
          std::to_string(b.sec),
          std::string(1, b.ew),
          fixed2(distance),
          "",
          "",
          "",
          tag};
}

CourseTable tableOf(const Rows& rows) {
  CourseTable t;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int k = 0; k < 10; ++k) t.setCell(static_cast<int>(r), k + 1, rows[r][static_cast<size_t>(k)]);
  }
  t.getHighest();
  return t;
}

enum class Blunder { DistanceOff, DistanceDigits, NorthSouth, EastWest, DegreeDigits, Count };

class Generator {
 public:
  explicit Generator(uint64_t seed) : rng_(seed) {}

  // A closed figure's calls (with a tie first, sometimes); `first` is the
  // table row of its first course.
  Rows traverse(int& first) {
    for (;;) {
      const int n = uniformInt(4, 9);
      std::vector<double> angles;
      for (int i = 0; i < n; ++i) angles.push_back(uniform(0, 2 * kPi));
      std::sort(angles.begin(), angles.end());
      std::vector<std::array<double, 2>> p;  // east, north
      for (double a : angles) {
        const double r = uniform(150, 900);
        p.push_back({r * std::sin(a), r * std::cos(a)});
      }
      std::vector<double> az, len;
      for (int i = 0; i < n; ++i) {
        const auto& a = p[static_cast<size_t>(i)];
        const auto& b = p[static_cast<size_t>((i + 1) % n)];
        az.push_back(std::fmod(std::atan2(b[0] - a[0], b[1] - a[1]) * 180 / kPi + 360, 360));
        len.push_back(std::hypot(b[0] - a[0], b[1] - a[1]));
      }
      if (!apart(az) || *std::min_element(len.begin(), len.end()) < 60) continue;
      Rows rows;
      first = 0;
      if (uniform(0, 1) < 1.0 / 3) {
        rows.push_back(call(uniform(0, 360), uniform(100, 3000), "B"));
        first = 1;
      }
      std::normal_distribution<double> bearingNoise(0, 5.0 / 3600);
      for (int i = 0; i < n; ++i) {
        const double d = len[static_cast<size_t>(i)];
        std::normal_distribution<double> distanceNoise(0, 0.02 + d / 50000);
        rows.push_back(call(az[static_cast<size_t>(i)] + bearingNoise(rng_), d + distanceNoise(rng_)));
      }
      return rows;
    }
  }

  // Spoils one call of rows first..end; false when the kind fits no course.
  bool spoil(Rows& rows, int first, Blunder kind, int& spoiled) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int r = uniformInt(first, static_cast<int>(rows.size()) - 1);
      auto& row = rows[static_cast<size_t>(r)];
      std::string& distance = row[Distance - 1];
      std::string& deg = row[Deg - 1];
      switch (kind) {
        case Blunder::DistanceOff: {
          const double off = uniform(10, 100) * (uniform(0, 1) < 0.5 ? -1 : 1);
          const double v = std::stod(distance) + off;
          if (v < 20) continue;
          distance = fixed2(v);
          break;
        }
        case Blunder::DistanceDigits: {
          const size_t point = distance.find('.');
          if (point < 2) continue;
          const size_t k = static_cast<size_t>(uniformInt(0, static_cast<int>(point) - 2));
          if (distance[k] == distance[k + 1] || (k == 0 && distance[1] == '0')) continue;
          std::swap(distance[k], distance[k + 1]);
          break;
        }
        case Blunder::NorthSouth:
          row[NS - 1] = row[NS - 1] == "N" ? "S" : "N";
          break;
        case Blunder::EastWest:
          row[EW - 1] = row[EW - 1] == "E" ? "W" : "E";
          break;
        case Blunder::DegreeDigits:
          if (deg.size() != 2 || deg[0] == deg[1] || std::stoi(std::string{deg[1], deg[0]}) > 90) continue;
          std::swap(deg[0], deg[1]);
          break;
        case Blunder::Count:
          return false;
      }
      spoiled = r;
      return true;
    }
    return false;
  }

  int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

 private:
  static bool apart(const std::vector<double>& az) {
    for (size_t i = 0; i < az.size(); ++i) {
      for (size_t j = i + 1; j < az.size(); ++j) {
        const double d = std::fmod(std::fabs(az[i] - az[j]), 180.0);
        if (std::min(d, 180 - d) < 5) return false;
      }
    }
    return true;
  }

  std::mt19937_64 rng_;
};

TEST(BlunderRate, TheSpoiledCourseIsNamedFirst) {
  Generator g(20240611);
  constexpr int kTraverses = 2000;
  int named = 0, corrected = 0, closeEnough = 0;
  std::array<int, static_cast<int>(Blunder::Count)> tried{}, hits{};
  for (int t = 0; t < kTraverses; ++t) {
    int first = 0;
    const Rows clean = g.traverse(first);
    const LotAnalysis before = test::analyzeTable(tableOf(clean)).lots.at(0);
    ASSERT_TRUE(before.precision);
    if (*before.precision >= 5000) ++closeEnough;
    for (;;) {
      Rows rows = clean;
      const auto kind = static_cast<Blunder>(g.uniformInt(0, static_cast<int>(Blunder::Count) - 1));
      int spoiled = -1;
      if (!g.spoil(rows, first, kind, spoiled)) continue;
      const CourseTable table = tableOf(rows);
      const LotAnalysis lot = test::analyzeTable(table).lots.at(0);
      if (!lot.precision || *lot.precision >= kNoSuspectsPrecision) continue;  // no blunder: draw again
      ++tried[static_cast<size_t>(kind)];
      // The list is the one trying every candidate on the whole walk makes.
      Notices notices;
      const CourseList list = rowPass(table, table.rowExtent() + 1, notices);
      EXPECT_EQ(test::describe(lot.suspects),
                test::describe(test::suspectsOfEveryCandidate(table, static_cast<int>(list.size()) - 1,
                                                              groundTraverse(list), 0, lot)))
          << "traverse " << t;
      if (!lot.suspects.empty() && lot.suspects[0].row == spoiled) {
        ++named;
        ++hits[static_cast<size_t>(kind)];
        // The corrected call is the deed's own (a fitted distance to the
        // hundredth, within the survey's small errors).
        const auto& want = clean[static_cast<size_t>(spoiled)];
        bool same = true;
        for (const auto& [field, text] : lot.suspects[0].cells) {
          const std::string& w = want[static_cast<size_t>(field - 1)];
          if (field == Distance) {
            same = same && std::fabs(std::stod(text) - std::stod(w)) < 0.5;
          } else {
            same = same && text == w;
          }
        }
        if (same) ++corrected;
      }
      break;
    }
  }
  const double rate = static_cast<double>(named) / kTraverses;
  const char* names[] = {"distance off", "distance digits", "N/S swapped", "E/W swapped", "degree digits"};
  std::cout << "[ blunder rate ] spoiled course named first in " << named << " of " << kTraverses << " ("
            << fixed2(100 * rate) << " %); corrected call the deed's own in " << corrected
            << "; unspoiled at 1:5,000 or better: " << closeEnough << "\n";
  for (size_t k = 0; k < tried.size(); ++k) {
    std::cout << "[ blunder rate ]   " << names[k] << ": " << hits[k] << " of " << tried[k] << "\n";
  }
  RecordProperty("named_first", named);
  RecordProperty("traverses", kTraverses);
  EXPECT_EQ(closeEnough, kTraverses);
  EXPECT_GE(rate, 0.95);
}

}  // namespace
}  // namespace quorvel
