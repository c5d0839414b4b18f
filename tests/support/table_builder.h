// Builds course tables for tests from rows written as the user types them.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>

#include "core/course_table.h"

namespace quorvel::test {

// One row: NS, Deg, Min, Sec, EW, Distance, Chord, Radius, LR, Tag.
using Row = std::array<const char*, 10>;

inline CourseTable tableOf(std::initializer_list<Row> rows, bool getHighest = true) {
  CourseTable t;
  int r = 0;
  for (const Row& row : rows) {
    for (int k = 0; k < 10; ++k) t.setCell(r, k + 1, row[static_cast<size_t>(k)]);
    ++r;
  }
  if (getHighest) t.getHighest();
  return t;
}

// A lot of `sides` equal courses `side` long around a regular polygon,
// clockwise from north, closing on its start: every course a quadrant
// bearing of whole degrees when 360 / sides is whole. Every `curveEvery`th
// course (none when 0) is a curve on the same chord, its radius three
// times the side, bulging out of the lot.
inline CourseTable polygonLot(int sides, double side, int curveEvery = 0) {
  CourseTable t;
  char text[32];
  for (int k = 0; k < sides; ++k) {
    const double azimuth = 360.0 * k / sides;
    double angle = azimuth;
    const char *ns = "N", *ew = "E";
    if (azimuth > 90 && azimuth <= 180) {
      angle = 180 - azimuth;
      ns = "S";
    } else if (azimuth > 180 && azimuth <= 270) {
      angle = azimuth - 180;
      ns = "S";
      ew = "W";
    } else if (azimuth > 270) {
      angle = 360 - azimuth;
      ew = "W";
    }
    const int seconds = static_cast<int>(std::lround(angle * 3600));
    t.setCell(k, NS, ns);
    t.setCell(k, Deg, std::to_string(seconds / 3600));
    t.setCell(k, Min, std::to_string(seconds / 60 % 60));
    t.setCell(k, Sec, std::to_string(seconds % 60));
    t.setCell(k, EW, ew);
    std::snprintf(text, sizeof text, "%.2f", side);
    if (curveEvery > 0 && k % curveEvery == curveEvery - 1) {
      t.setCell(k, Chord, text);
      std::snprintf(text, sizeof text, "%.2f", 3 * side);
      t.setCell(k, Radius, text);
      t.setCell(k, LR, "L");
    } else {
      t.setCell(k, Distance, text);
    }
  }
  t.getHighest();
  return t;
}

// A random table of 2 to 30 rows: straight courses and curves (with and
// without bearings), now and then a point of beginning or of origin, and
// half the time a closing row after the last.
inline CourseTable randomTable(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto text = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  CourseTable t;
  const int rows = pick(2, 30);
  for (int r = 0; r < rows; ++r) {
    const int kind = pick(0, 9);
    if (kind < 6) {
      t.setCell(r, NS, pick(0, 1) ? "N" : "S");
      t.setCell(r, Deg, std::to_string(pick(0, 89)));
      t.setCell(r, Min, std::to_string(pick(0, 59)));
      t.setCell(r, EW, pick(0, 1) ? "E" : "W");
      t.setCell(r, Distance, text(real(5, 2500)));
    } else if (kind < 8) {
      const double radius = real(50, 3000);
      t.setCell(r, Distance, text(real(5, 3.0 * radius)));
      t.setCell(r, Radius, text(radius));
      t.setCell(r, LR, pick(0, 1) ? "L" : "R");
    } else {
      const double radius = real(50, 3000);
      t.setCell(r, NS, pick(0, 1) ? "N" : "S");
      t.setCell(r, Deg, std::to_string(pick(0, 89)));
      t.setCell(r, EW, pick(0, 1) ? "E" : "W");
      t.setCell(r, Chord, text(real(5, 1.9 * radius)));
      t.setCell(r, Radius, text(radius));
      t.setCell(r, LR, pick(0, 1) ? "L" : "R");
    }
    const int tag = pick(0, 19);
    if (tag == 0) t.setCell(r, Tag, "B");
    if (tag == 1) t.setCell(r, Tag, "O");
  }
  if (pick(0, 1)) t.setCell(rows, Tag, "C");
  return t;
}

}  // namespace quorvel::test
