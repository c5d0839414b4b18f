// Sheets made for the tests: a block of four lots that fit exactly, and the
// same with one deed changed, each description a course table as the user
// types it.
//
// The block runs along u = N 30° E (azimuth 30) and v = S 60° E (azimuth
// 120), 200 ft along u and 320 ft along v, cut at u = 90 and v = 150:
//
//        v=0        v=150        v=320
//   u=200 +-----------+-----------+
//         |     C     |     D     |
//   u=90  +-----------+-----------+
//         |     A     |     B     |
//   u=0   +-----------+-----------+
//
// Each lot is walked clockwise from its corner of least u and v (its point
// of beginning): +u, +v, -u, -v. B closes with a "C" row instead of its last
// course. A lies at north 1000, east 2000; B, C and D are tied to A's
// corners (B and D twice).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/course_table.h"
#include "sheet/sheet_deed.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_layout.h"
#include "support/table_builder.h"

namespace quorvel::test {

// A course as typed: a quadrant bearing (degrees, minutes, seconds) and a
// distance, or a "C" row.
struct TypedCourse {
  std::string ns;
  int deg = 0, min = 0;
  double sec = 0;
  std::string ew;
  double distance = 0;
  std::string tag;
};

inline std::string numberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

inline CourseTable tableOfCourses(const std::vector<TypedCourse>& courses) {
  CourseTable t;
  int r = 0;
  for (const TypedCourse& c : courses) {
    if (c.tag == "C") {
      t.setCell(r, Tag, "C");
    } else {
      t.setCell(r, NS, c.ns);
      t.setCell(r, Deg, std::to_string(c.deg));
      t.setCell(r, Min, std::to_string(c.min));
      t.setCell(r, Sec, numberText(c.sec));
      t.setCell(r, EW, c.ew);
      t.setCell(r, Distance, numberText(c.distance));
      t.setCell(r, Tag, c.tag);
    }
    ++r;
  }
  t.getHighest();
  return t;
}

// The four courses of a lot of the block: +u, +v, -u, -v, the bearings
// turned clockwise by `turnSeconds` (a deed on another basis of bearings).
inline std::vector<TypedCourse> blockLot(double alongU, double alongV, double backU, double backV, int turnSeconds = 0,
                                         bool closeWithC = false) {
  // N 30 E turned clockwise: N (30 + t) E; S 60 E: S (60 - t) E; S 30 W:
  // S (30 + t) W; N 60 W: N (60 - t) W.
  auto dms = [](int seconds, int& d, int& m, double& s) {
    d = seconds / 3600;
    m = seconds / 60 % 60;
    s = seconds % 60;
  };
  TypedCourse u{"N", 0, 0, 0, "E", alongU, ""}, v{"S", 0, 0, 0, "E", alongV, ""};
  TypedCourse bu{"S", 0, 0, 0, "W", backU, ""}, bv{"N", 0, 0, 0, "W", backV, ""};
  dms(30 * 3600 + turnSeconds, u.deg, u.min, u.sec);
  dms(60 * 3600 - turnSeconds, v.deg, v.min, v.sec);
  dms(30 * 3600 + turnSeconds, bu.deg, bu.min, bu.sec);
  dms(60 * 3600 - turnSeconds, bv.deg, bv.min, bv.sec);
  if (closeWithC) return {u, v, bu, TypedCourse{"", 0, 0, 0, "", 0, "C"}};
  return {u, v, bu, bv};
}

// The deeds as written: A, B, C and D of the block.
struct Block {
  std::vector<TypedCourse> a = blockLot(90, 150, 90, 150);
  std::vector<TypedCourse> b = blockLot(90, 170, 90, 0, 0, true);
  std::vector<TypedCourse> c = blockLot(110, 150, 110, 150);
  std::vector<TypedCourse> d = blockLot(110, 170, 110, 170);
};

// The sheet of the block: A at north 1000, east 2000; B's corner 0 on A's
// corner 3 and its corner 1 on A's corner 2; C's corner 0 on A's corner 1;
// D's corner 0 on A's corner 2 and its corner 3 on B's corner 2.
inline sheet::Sheet blockSheet() {
  using sheet::CornerRef;
  using sheet::Tie;
  sheet::Sheet s;
  s.entries.resize(4);
  s.entries[0].file = "a.map";
  s.entries[0].at = GroundPoint{2000, 1000};
  s.entries[1].file = "b.map";
  s.entries[1].ties = {Tie{{1, 0}, "a.map", {1, 3}}, Tie{{1, 1}, "a.map", {1, 2}}};
  s.entries[2].file = "c.map";
  s.entries[2].ties = {Tie{{1, 0}, "a.map", {1, 1}}};
  s.entries[3].file = "d.map";
  s.entries[3].ties = {Tie{{1, 0}, "a.map", {1, 2}}, Tie{{1, 3}, "b.map", {1, 2}}};
  return s;
}

inline std::vector<sheet::LoadedDeed> blockDeeds(const Block& block) {
  std::vector<sheet::LoadedDeed> out;
  for (const auto* courses : {&block.a, &block.b, &block.c, &block.d})
    out.push_back(sheet::deedFromTable(tableOfCourses(*courses), Unit::Feet, Unit::Feet));
  return out;
}

// The block with two older deeds: B's first course 92 ft instead of 90 (its
// east side 2 ft into D: 340 sq ft) and C's third course 109.5 ft instead
// of 110, closed by a "C" row (a gap of 37.5 sq ft beside A); B and D tied
// by one corner each.
inline Block oldDeedsBlock() {
  Block block;
  block.b[0].distance = 92;
  block.c[2].distance = 109.5;
  block.c[3] = TypedCourse{"", 0, 0, 0, "", 0, "C"};
  return block;
}
inline sheet::Sheet oldDeedsSheet() {
  sheet::Sheet s = blockSheet();
  s.entries[1].ties.resize(1);
  s.entries[3].ties.resize(1);
  return s;
}

// A rectangle walked N, E, S, W from its south-west corner.
inline CourseTable rectangleTable(double east, double north) {
  return tableOfCourses({{"N", 0, 0, 0, "", north, ""},
                         {"E", 0, 0, 0, "", east, ""},
                         {"S", 0, 0, 0, "", north, ""},
                         {"W", 0, 0, 0, "", east, ""}});
}

// A 100 ft square whose east side is a curve of radius 100 over its chord,
// bulging out of it: walked north, east, south, west, the curve on the
// chord due south turns right.
inline CourseTable curvedSquareTable() {
  return tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                  {"E", "", "", "", "", "100", "", "", "", ""},
                  {"S", "", "", "", "", "", "100", "100", "R", ""},
                  {"W", "", "", "", "", "100", "", "", "", ""}});
}

// A description of `file` with its point of beginning at (east, north).
inline sheet::SheetEntry placedAt(std::string file, double east, double north) {
  return sheet::SheetEntry{std::move(file), GroundPoint{east, north}, {}, 0, std::nullopt};
}

// The point of the block at (u, v), A's point of beginning at north 1000,
// east 2000.
inline GroundPoint blockPoint(double u, double v) {
  const double pi = 3.14159265358979323846;
  const double ua = 30 * pi / 180, va = 120 * pi / 180;
  return {2000 + u * std::sin(ua) + v * std::sin(va), 1000 + u * std::cos(ua) + v * std::cos(va)};
}

}  // namespace quorvel::test
