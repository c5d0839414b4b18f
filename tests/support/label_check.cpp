#include "support/label_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "output/map_printout.h"
#include "render/label_text.h"

namespace quorvel::test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 2;  // twips between samples of a stroke

// The sign of the turn a -> b -> c.
double turn(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

struct Box {
  double left, top, right, bottom;
  bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box boundsOf(const Quad& q) {
  Box b{q.x[0], q.y[0], q.x[0], q.y[0]};
  for (int i = 1; i < 4; ++i) {
    b.left = std::min(b.left, q.x[i]);
    b.right = std::max(b.right, q.x[i]);
    b.top = std::min(b.top, q.y[i]);
    b.bottom = std::max(b.bottom, q.y[i]);
  }
  return b;
}

bool lineThrough(const Quad& q, const Box& b, double x1, double y1, double x2, double y2) {
  if (std::max(x1, x2) < b.left || std::min(x1, x2) > b.right || std::max(y1, y2) < b.top ||
      std::min(y1, y2) > b.bottom)
    return false;
  const double length = std::hypot(x2 - x1, y2 - y1);
  const int n = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
    if (b.holds(x, y) && contains(q, x, y)) return true;
  }
  return false;
}

bool arcThrough(const Quad& q, const Box& b, double cx, double cy, double r, double a1, double a2) {
  // The circle's square first.
  if (cx + r < b.left || cx - r > b.right || cy + r < b.top || cy - r > b.bottom) return false;
  double sweep = a2 - a1;
  if (sweep < 0) sweep += 2 * kPi;
  const int n = std::max(1, static_cast<int>(std::ceil(r * sweep / kStep)));
  for (int k = 0; k <= n; ++k) {
    const double a = a1 + sweep * k / n;
    const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
    if (b.holds(x, y) && contains(q, x, y)) return true;
  }
  return false;
}

}  // namespace

Quad quadOf(const SurfaceOp& op, const DrawingSurface& s) {
  const double scale = op.args[3], a = op.args[2] * kPi / 180;
  const double w = s.textWidth(op.text) * scale / 2, h = s.textHeight(op.text) * scale / 2;
  const double c = std::cos(a), n = std::sin(a);
  Quad q;
  const double du[4] = {-w, w, w, -w}, dv[4] = {-h, -h, h, h};
  for (int i = 0; i < 4; ++i) {
    q.x[i] = op.args[0] + du[i] * c + dv[i] * n;
    q.y[i] = op.args[1] - du[i] * n + dv[i] * c;
  }
  return q;
}

bool contains(const Quad& q, double x, double y) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    const double t = turn(q.x[i], q.y[i], q.x[(i + 1) % 4], q.y[(i + 1) % 4], x, y);
    pos = pos || t > 0;
    neg = neg || t < 0;
  }
  return !(pos && neg);
}

bool meet(const Quad& a, const Quad& b) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const double ax = a.x[i], ay = a.y[i], bx = a.x[(i + 1) % 4], by = a.y[(i + 1) % 4];
      const double cx = b.x[j], cy = b.y[j], dx = b.x[(j + 1) % 4], dy = b.y[(j + 1) % 4];
      if (turn(ax, ay, bx, by, cx, cy) * turn(ax, ay, bx, by, dx, dy) < 0 &&
          turn(cx, cy, dx, dy, ax, ay) * turn(cx, cy, dx, dy, bx, by) < 0)
        return true;
    }
  }
  return contains(a, b.x[0], b.y[0]) || contains(b, a.x[0], a.y[0]);
}

const SurfaceOp* strokeThrough(const Quad& q, const std::vector<SurfaceOp>& ops) {
  const Box b = boundsOf(q);
  for (const SurfaceOp& op : ops) {
    const auto& a = op.args;
    bool through = false;
    if (op.name == "Line")
      through = lineThrough(q, b, a[0], a[1], a[2], a[3]);
    else if (op.name == "LineStep")
      through = lineThrough(q, b, a[0], a[1], a[0] + a[2], a[1] + a[3]);
    else if (op.name == "Arc")
      through = arcThrough(q, b, a[0], a[1], a[2], a[3], a[4]);
    else if (op.name == "Circle")
      through = arcThrough(q, b, a[0], a[1], a[2], 0, 2 * kPi);
    if (through) return &op;
  }
  return nullptr;
}

bool isTag(const std::string& text) {
  return text.size() >= 2 && (text[0] == 'L' || text[0] == 'C') &&
         text.find_first_not_of("0123456789", 1) == std::string::npos;
}

ShownCourses shownCourses(const std::vector<std::string>& texts) {
  ShownCourses out;
  const std::string continued = map_page::kTableContinued;
  size_t i = 0;
  while (i < texts.size()) {
    const std::string& t = texts[i];
    std::vector<std::string> heading;
    for (const char* title : {kLineTableTitle, kCurveTableTitle}) {
      if (t == title || t == std::string(title) + continued)
        heading = std::string(title) == kLineTableTitle ? lineTableHeading() : curveTableHeading();
    }
    if (heading.empty()) {
      out.texts.push_back(t);
      ++i;
      continue;
    }
    ++out.tables;
    const size_t n = heading.size();
    EXPECT_TRUE(i + n < texts.size() &&
                std::equal(heading.begin(), heading.end(), texts.begin() + static_cast<long>(i) + 1))
        << "the heading of " << t;
    i += 1 + n;
    while (i + n <= texts.size() && isTag(texts[i])) {
      std::vector<std::string> row(texts.begin() + static_cast<long>(i), texts.begin() + static_cast<long>(i + n));
      EXPECT_EQ(out.rows.count(row[0]), 0u) << row[0] << " has two rows";
      out.rows[row[0]] = row;
      i += n;
    }
  }
  return out;
}

void expectEveryCourseShown(const GroundTraverse& ground, Unit unit, const ShownCourses& shown, const std::string& what,
                            bool everyOne) {
  const std::vector<std::string> tags = courseTags(ground);
  std::map<std::string, std::vector<std::string>> rowOf;
  size_t k = 0;
  for (const GroundLot& lot : ground.lots) {
    for (const GroundCourse& c : lot.courses) {
      std::vector<std::string> row = {tags[k]};
      for (std::string& cell : courseTableCells(c, unit)) row.push_back(std::move(cell));
      const std::string call = courseCallText(c, unit);
      const bool called = std::find(shown.texts.begin(), shown.texts.end(), call) != shown.texts.end();
      if (everyOne) {
        EXPECT_TRUE(called || shown.rows.count(tags[k]) > 0) << what << ": course " << k + 1 << " (" << tags[k]
                                                             << ", row " << c.row << ") has neither its call nor a row";
      }
      rowOf[tags[k]] = std::move(row);
      ++k;
    }
  }
  for (const auto& [tag, row] : shown.rows) {
    ASSERT_EQ(rowOf.count(tag), 1u) << what << ": " << tag << " names no course";
    EXPECT_EQ(row, rowOf[tag]) << what << ": the row of " << tag;
  }
  if (!everyOne) return;
  for (const std::string& t : shown.texts) {
    if (isTag(t)) {
      EXPECT_EQ(shown.rows.count(t), 1u) << what << ": " << t << " is on the map without its row";
    }
  }
}

}  // namespace quorvel::test
