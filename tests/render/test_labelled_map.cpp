// The labelled map through the redraw driver, on the recording surface: what
// it adds, that its labels never overlap or leave the box (the six samples
// and random tables), and that with the labels off nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "io/map_file.h"
#include "io/samples.h"
#include "render/label_text.h"
#include "render/map_figures.h"
#include "render/map_overlay.h"
#include "render/redraw_driver.h"
#include "support/label_check.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

struct Map {
  CourseTable table;
  test::RecordingSurface minmap;
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};

  Map(double w, double h, bool show) : minmap(w, h) {
    dialogs.answerAll(Answer::OK);
    driver.setShowLabels(show);
  }
  void draw() {
    table.getHighest();
    dialogs.show(driver.redrawMap());
  }
};

// The labels the map box was asked to draw: none may meet another, cross a
// stroke drawn (a course, a misclosure, the arrow, a table's rules, a
// mark) or leave `box` (by default the map box less its border). The texts
// of the north arrow and the scale bar stand in the corners whatever the
// map does there, and are held only to the others.
void expectLabelsClear(const Map& m, const std::string& what, const std::optional<BoxRect>& within = std::nullopt) {
  const test::RecordingSurface& s = m.minmap;
  const BoxRect box = within ? *within : screenLabelBox(s);
  const ArrowAndBar corner = arrowAndBar(screenLabelBox(s), m.driver.state().scaleFactor, Unit::Feet, measureOn(s));
  std::vector<std::pair<test::Quad, std::string>> drawn;
  for (const auto& op : s.opsNamed("Label")) {
    const test::Quad q = test::quadOf(op, s);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(q.x[i] >= box.left - 1e-6 && q.x[i] <= box.right + 1e-6 && q.y[i] >= box.top - 1e-6 &&
                  q.y[i] <= box.bottom + 1e-6)
          << what << ": \"" << op.text << "\" runs off the box";
    }
    for (const auto& [other, text] : drawn)
      EXPECT_FALSE(test::meet(q, other)) << what << ": \"" << op.text << "\" on \"" << text << "\"";
    const bool ofTheCorner = std::any_of(corner.labels.begin(), corner.labels.end(), [&](const PlacedLabel& p) {
      return p.text == op.text && p.box.cx == op.args[0] && p.box.cy == op.args[1];
    });
    const test::SurfaceOp* stroke = ofTheCorner ? nullptr : test::strokeThrough(q, s.ops);
    if (stroke)
      ADD_FAILURE() << what << ": \"" << op.text << "\" crosses a " << stroke->name << " at " << stroke->args[0] << ", "
                    << stroke->args[1];
    drawn.push_back({q, op.text});
  }
}

TEST(LabelledMap, OffDrawsNoLabelAndNoDash) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Map m(4095, 4095, false);
    loadSample(k, m.table);
    m.draw();
    EXPECT_TRUE(m.minmap.opsNamed("Label").empty());
    for (const auto& op : m.minmap.ops) EXPECT_EQ(op.style, DrawStyle::Solid) << op.name;
    EXPECT_TRUE(m.driver.labelLayout().placed.empty());
  }
}

// What the map box shows of the courses: its labels' texts in the order
// drawn (support/label_check.h).
test::ShownCourses shownOn(const test::RecordingSurface& s) {
  std::vector<std::string> texts;
  for (const auto& op : s.opsNamed("Label")) texts.push_back(op.text);
  return test::shownCourses(texts);
}

// The boxes the map is drawn in: the window's map box, shapes of it and the
// box of a maximised window (1551 x 828 pixels), where the tables have room.
struct BoxSize {
  double w, h;
  bool roomForTables;
};
const BoxSize kBoxes[] = {
    {4095, 4095, false}, {7200, 3000, false}, {2000, 5000, false}, {12000, 12000, true}, {23265, 12420, true}};

TEST(LabelledMap, SamplesLabelsStayClearOfTheMapEachOtherAndTheBox) {
  for (int k = 1; k <= kSampleCount; ++k) {
    for (const BoxSize& b : kBoxes) {
      Map m(b.w, b.h, true);
      loadSample(k, m.table);
      m.draw();
      const std::string what = "sample " + std::to_string(k) + " box " + std::to_string(static_cast<int>(b.w));
      EXPECT_FALSE(m.minmap.opsNamed("Label").empty()) << what;
      expectLabelsClear(m, what);
      // Every course has its call, or its tag and its row; in a box without
      // room for a table the window tells the call of a course not shown.
      const test::ShownCourses shown = shownOn(m.minmap);
      if (b.roomForTables) {
        test::expectEveryCourseShown(*m.driver.ground(), Unit::Feet, shown, what);
        continue;
      }
      test::expectEveryCourseShown(*m.driver.ground(), Unit::Feet, shown, what, false);
      const LabelLayout& l = m.driver.labelLayout();
      for (const TextTable& t : l.tables) {
        for (const auto& row : t.rows) {
          const bool drawn = shown.rows.count(row[0]) > 0;
          const bool told = std::any_of(l.dropped.begin(), l.dropped.end(),
                                        [&](const DroppedLabel& d) { return d.text.rfind(row[0] + "  ", 0) == 0; });
          EXPECT_TRUE(drawn || told) << what << ": " << row[0];
        }
      }
    }
  }
}

TEST(LabelledMap, SixtyShortCoursesAreTaggedAndTabled) {
  // Twenty feet a course, every sixth a curve: no call fits along its
  // course, so every course shows its tag, with its row in a table.
  for (const BoxSize& b : kBoxes) {
    if (!b.roomForTables) continue;
    Map m(b.w, b.h, true);
    m.table = test::polygonLot(60, 20, 6);
    m.draw();
    ASSERT_NE(m.driver.ground(), nullptr);
    const std::string what = "60 courses, box " + std::to_string(static_cast<int>(b.w));
    expectLabelsClear(m, what);
    const test::ShownCourses shown = shownOn(m.minmap);
    test::expectEveryCourseShown(*m.driver.ground(), Unit::Feet, shown, what);
    EXPECT_EQ(shown.rows.size(), 60u) << what;
    EXPECT_EQ(shown.tables, 2) << what;
    EXPECT_EQ(shown.rows.count("C10"), 1u) << what;
    EXPECT_EQ(shown.rows.count("L50"), 1u) << what;
  }
}

// Random tables (support/table_builder.h), drawn in small and large boxes.
TEST(LabelledMap, RandomTablesLabelsStayClearOfTheMapEachOtherAndTheBox) {
  std::mt19937 rng(20240613);
  int labelled = 0;
  for (int n = 0; n < 300; ++n) {
    const CourseTable t = test::randomTable(rng);
    for (double side : {4095.0, 9000.0}) {
      Map m(side, side * 0.75, true);
      m.table = t;
      m.draw();
      if (!m.driver.ground()) continue;  // a drawing that failed has no labels
      ++labelled;
      expectLabelsClear(m, "table " + std::to_string(n) + " box " + std::to_string(static_cast<int>(side)));
    }
  }
  EXPECT_GT(labelled, 400);
}

TEST(LabelledMap, SampleOneDashesTheTieAndDrawsItsClosingCourseAsACourse) {
  Map m(12000, 12000, true);
  loadSample(1, m.table);
  m.draw();
  // Row 0, S 1000 to the point of beginning, is the tie: the first course
  // drawn, dashed; every other course is solid.
  const auto steps = m.minmap.opsNamed("LineStep");
  ASSERT_GE(steps.size(), 5u);
  EXPECT_EQ(steps[0].style, DrawStyle::Dash);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].style, DrawStyle::Solid);
  for (const auto& arc : m.minmap.opsNamed("Arc")) EXPECT_EQ(arc.style, DrawStyle::Solid);

  // The lot is closed by its computed closing curve (row 7, radius 700 to
  // the left): drawn in the course colour like every course, and no red
  // line, for no misclosure is left.
  const GroundLot& lot = m.driver.ground()->lots[0];
  ASSERT_TRUE(lot.courses.back().closing);
  EXPECT_TRUE(closedByCourse(lot));
  const auto arcs = m.minmap.opsNamed("Arc");
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_EQ(arcs.back().color, kDarkBlue);
  EXPECT_NEAR(arcs.back().args[2], 700 * m.driver.state().scaleFactor, 0.5);
  for (const auto& op : m.minmap.ops) EXPECT_NE(op.color, kRed) << op.name;
  EXPECT_TRUE(misclosureLines(*m.driver.ground(), m.driver.state().scaleFactor).empty());

  // A box this size has room for the calls of the long courses, the
  // numbers, POB and the arrow's letter.
  std::vector<std::string> texts;
  for (const auto& op : m.minmap.opsNamed("Label")) texts.push_back(op.text);
  // The closing curve has its number, 8, as every course has. The call of
  // the curve of row 5 is longer than its arc: its tag, C1, stands there
  // instead, the first curve's.
  for (const char* t : {"POB", "N", "1", "8", "C1",
                        "S 0\xB0"
                        "00'00\" E 1000.00'",
                        "N 45\xB0"
                        "00'00\" E 1000.00'",
                        "S 45\xB0"
                        "00'00\" E 400.00'",
                        "S 25\xB0"
                        "00'00\" E 400.00'",
                        "S 45\xB0"
                        "00'00\" W 1000.00'"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // Its row in the curve table: radius 500, arc 500, so 1 radian, 57 17'
  // 44.8''; the chord 2 R sin(1/2) = 479.43 on the bearing of the course
  // before it, S 45 W, turned right by half the angle.
  const LabelLayout& l = m.driver.labelLayout();
  ASSERT_EQ(l.tablesOnMap.size(), l.tables.size());
  const auto curves = std::find_if(l.tables.begin(), l.tables.end(),
                                   [](const TextTable& t) { return t.title == std::string(kCurveTableTitle); });
  ASSERT_NE(curves, l.tables.end());
  ASSERT_FALSE(curves->rows.empty());
  EXPECT_EQ(curves->rows[0], (std::vector<std::string>{"C1", "500.00'", "500.00'",
                                                       "57\xB0"
                                                       "17'45\"",
                                                       "S 73\xB0"
                                                       "38'52\" W",
                                                       "479.43'"}));
  for (const std::string& cell : curves->rows[0])
    EXPECT_NE(std::find(texts.begin(), texts.end(), cell), texts.end()) << cell << ": drawn in the box";

  // Without its "C" row the lot is open: one red line from its end to its
  // point of beginning, at the drawing's scale (y to the south).
  m.table.setCell(7, Radius, "");
  m.table.setCell(7, LR, "");
  m.table.setCell(7, Tag, "");
  m.minmap.ops.clear();
  m.draw();
  const GroundLot& open = m.driver.ground()->lots[0];
  const double s = m.driver.state().scaleFactor;
  std::vector<test::SurfaceOp> red;
  for (const auto& op : m.minmap.opsNamed("Line")) {
    if (op.color == kRed) red.push_back(op);
  }
  ASSERT_EQ(red.size(), 1u);
  EXPECT_NEAR(red[0].args[0], open.end.east * s, 0.01);
  EXPECT_NEAR(red[0].args[1], -open.end.north * s, 0.01);
  EXPECT_NEAR(red[0].args[2], open.pointOfBeginning.east * s, 0.01);
  EXPECT_NEAR(red[0].args[3], -open.pointOfBeginning.north * s, 0.01);
}

TEST(LabelledMap, AMisclosureNoCourseClosesIsARedLine) {
  // Three sides of a square, and the same with a fourth row tagged C that
  // closes it by a computed course.
  for (bool closed : {false, true}) {
    Map m(6000, 6000, true);
    const char* rows[][6] = {
        {"N", "0", "0", "0", "E", "1000"}, {"N", "90", "0", "0", "E", "1000"}, {"S", "0", "0", "0", "E", "990"}};
    for (int r = 0; r < 3; ++r)
      for (int f = 0; f < 6; ++f) m.table.setCell(r, static_cast<Field>(f + 1), rows[r][f]);
    if (closed) m.table.setCell(3, Tag, "C");
    m.draw();
    std::vector<test::SurfaceOp> red;
    for (const auto& op : m.minmap.opsNamed("Line"))
      if (op.color == kRed) red.push_back(op);
    if (closed) {
      EXPECT_TRUE(red.empty());
      continue;
    }
    // From the end, 10 short of the start, to the point of beginning.
    ASSERT_EQ(red.size(), 1u);
    const double s = m.driver.state().scaleFactor;
    EXPECT_NEAR(red[0].args[0], 1000 * s, 0.01);
    EXPECT_NEAR(red[0].args[1], -10 * s, 0.01);
    EXPECT_NEAR(red[0].args[2], 0, 0.01);
    EXPECT_NEAR(red[0].args[3], 0, 0.01);
  }
}

// A surface that counts what the strokes become, dash by dash.
class CountingSurface : public test::RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  long pieces = 0;

 protected:
  void paintLine(double, double, double, double) override { ++pieces; }
  void paintArc(double, double, double, double, double) override { ++pieces; }
};

// Dashed ties of enormous radius: the tie curve of an arc nobody can tell
// from its chord, a radius of 1e30 (whose central angle, with the program's
// pi, comes out below 0), a true scale far beyond the box. Each draws in a
// bounded number of strokes, the flat curve as its chord.
TEST(LabelledMap, HugeRadiiAndScalesDrawInBoundedStrokes) {
  const struct {
    const char* label;
    std::string file;
    bool chord;  // the first course is drawn as its chord
  } cases[] = {
      {"a 1 ft chord on a radius of 1e9", "N\t45\t\t\tE\t\t1\t1e9\tR\tB\r\n~\r\n*spec=0Standard\r\n", true},
      {"a tie curve of radius 1e30",
       "\t\t\t\t\t\t1e-30\t1e30\tR\t\r\nS\t10\t\t\tE\t1000\t\t\t\tB\r\nN\t\t\t\tE\t500\t\t\t\t\r\n~\r\n"
       "*spec=0Standard\r\n",
       true},
      {"a tie at 1:0.0001",
       "S\t10\t\t\tE\t1000\t\t\t\t\r\nN\t80\t\t\tE\t500\t600\t400\tR\tB\r\nN\t\t\t\tE\t500\t\t\t\t\r\n~\r\n"
       "*spec=00.0001\r\n",
       false},
  };
  for (const auto& c : cases) {
    CourseTable table;
    CountingSurface minmap(4095, 4095);
    test::ScriptedDialogs dialogs;
    dialogs.answerAll(Answer::OK);
    test::RecordingLabels labels;
    RedrawDriver driver{table, minmap, labels};
    driver.setShowLabels(true);
    const MapFileData data = readMapData(c.file);
    putRows(data, table);
    driver.scale().scaleText = *data.scaleText;
    table.getHighest();
    dialogs.show(driver.redrawMap());
    EXPECT_LT(minmap.pieces, 200000) << c.label;
    EXPECT_GT(minmap.pieces, 10) << c.label;
    if (c.chord) {
      EXPECT_TRUE(minmap.opsNamed("Arc").empty()) << c.label;
      const auto lines = minmap.opsNamed("Line");
      ASSERT_FALSE(lines.empty()) << c.label;
      EXPECT_EQ(lines.front().style, DrawStyle::Dash) << c.label;
    }
  }
}

TEST(LabelledMap, LeavesTheCurrentPointColourAndStyleAsTheMapLeftThem) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Map off(4095, 4095, false), on(4095, 4095, true);
    loadSample(k, off.table);
    loadSample(k, on.table);
    off.draw();
    on.draw();
    EXPECT_EQ(on.minmap.currentX(), off.minmap.currentX()) << k;
    EXPECT_EQ(on.minmap.currentY(), off.minmap.currentY()) << k;
    EXPECT_EQ(on.minmap.foreColor(), off.minmap.foreColor()) << k;
    EXPECT_EQ(on.minmap.drawStyle(), DrawStyle::Solid) << k;
    // The figures do not change either.
    on.dialogs.show(MapFigures(on.driver).gap());
    off.dialogs.show(MapFigures(off.driver).gap());
    EXPECT_EQ(on.labels.acresbox, off.labels.acresbox) << k;
  }
}

TEST(LabelledMap, PrintPassLabelsThePrinterPageWithoutArrowOrBar) {
  Map m(4095, 4095, true);
  loadSample(2, m.table);
  test::RecordingSurface printer(12240, 15840);  // a letter page
  m.driver.setPrinter(&printer);
  m.driver.state().printPass = true;
  m.draw();
  const auto labels = printer.opsNamed("Label");
  ASSERT_FALSE(labels.empty());
  for (const auto& op : labels) {
    EXPECT_NE(op.text, "N");
    EXPECT_EQ(op.text.find(" ft"), std::string::npos) << "no scale bar: " << op.text;
    // The printout's reference points number the courses.
    EXPECT_FALSE(op.text.size() == 1 && op.text[0] >= '1' && op.text[0] <= '9') << "a course number: " << op.text;
  }
  EXPECT_TRUE(m.minmap.opsNamed("Label").empty());
  const BoxRect band = printLabelBox(printer);
  for (const auto& op : labels) {
    const double scale = op.args[3];
    const LabelBox b{op.args[0], op.args[1], printer.textWidth(op.text) * scale / 2,
                     printer.textHeight(op.text) * scale / 2, op.args[2]};
    EXPECT_TRUE(insideBox(b, band)) << op.text;
  }
}

TEST(LabelledMap, DroppedLabelsAnswerAsTooltips) {
  // Sample 2 in a box so small that most calls find no room.
  Map m(1500, 1500, true);
  loadSample(2, m.table);
  m.draw();
  const LabelLayout& l = m.driver.labelLayout();
  ASSERT_FALSE(l.dropped.empty());
  const DroppedLabel& d = l.dropped.front();
  const double mx = (d.target.ax + d.target.bx) / 2, my = (d.target.ay + d.target.by) / 2;
  const DroppedLabel* found = droppedLabelAt(m.driver.labelLayout(), mx, my, 75);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text, d.text);
  EXPECT_EQ(droppedLabelAt(m.driver.labelLayout(), mx + 100000, my, 75), nullptr);
}

// A label as drawn: text, centre, angle and scale.
using Drawn = std::tuple<std::string, double, double, double, double>;

std::vector<Drawn> labelsDrawn(const test::RecordingSurface& s) {
  std::vector<Drawn> out;
  for (const auto& op : s.opsNamed("Label")) out.emplace_back(op.text, op.args[0], op.args[1], op.args[2], op.args[3]);
  return out;
}

// The whole drawing of the last redraw or repaint, in order.
std::string opLog(const test::RecordingSurface& s) {
  std::string out;
  char buf[64];
  for (const auto& op : s.ops) {
    out += op.name;
    for (double a : op.args) {
      std::snprintf(buf, sizeof buf, " %a", a);
      out += buf;
    }
    out += " |" + op.text + "| ";
    // The fill style matters to circles alone (a repaint finds the one the
    // last drawing left).
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d %a %a\n", op.color.r, op.color.g, op.color.b,
                  static_cast<int>(op.style), op.name == "Circle" ? static_cast<int>(op.fill) : -1,
                  static_cast<double>(op.scaleLeft), static_cast<double>(op.scaleTop));
    out += buf;
  }
  return out;
}

// The views a user drags and wheels to: zooms about points of the box and
// pans of whole pixels and of odd twips.
struct ViewStep {
  double zoom, x, y, dx, dy;
};
const ViewStep kViewSteps[] = {{1.25, 1200, 900, 0, 0},  {1, 0, 0, 15, 0},          {1, 0, 0, -45, 30},
                               {1, 0, 0, 137.5, -59.25}, {1.5625, 300, 3000, 0, 0}, {1, 0, 0, -600, -1500},
                               {0.8, 4000, 100, 0, 0},   {1, 0, 0, 2000, 2000},     {0.64, 2000, 2000, 0, 0},
                               {1, 0, 0, -15, -15}};

void step(MapView& v, const ViewStep& s) {
  if (s.zoom != 1) v.zoomAbout(s.x, s.y, s.zoom);
  v.pan(s.dx, s.dy);
}

TEST(LabelledView, APanMovesTheLaidOutLabelsWithTheMap) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Map m(4095, 4095, true);
    loadSample(k, m.table);
    m.draw();
    m.driver.view().zoomAbout(1500, 2500, MapView::kNotchFactor);
    m.driver.repaint();
    const int made = m.driver.labelCache().layoutsMade();
    // Per view, the map's own labels (those after the arrow's letter and
    // the bar's length) and the rectangles of the arrow and the bar; the
    // tables' texts apart, by table.
    struct View {
      std::set<Drawn> drawn;
      std::vector<LabelBox> corner;
    };
    std::vector<View> views;
    std::set<Drawn> every;
    std::vector<std::pair<BoxRect, std::set<Drawn>>> tables;
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {15.0, 0.0}, {-600.0, 450.0}, {33.3, -17.25}, {-2000.0, 0.0}}) {
      m.driver.view().pan(dx, dy);
      m.minmap.clearLog();
      m.driver.repaint();
      const ArrowAndBar corner =
          arrowAndBar(screenLabelBox(m.minmap), m.driver.state().scaleFactor, Unit::Feet, measureOn(m.minmap));
      std::vector<Drawn> drawn = labelsDrawn(m.minmap);
      drawn.erase(drawn.begin(), drawn.begin() + static_cast<long>(corner.labels.size()));
      views.push_back({std::set<Drawn>(drawn.begin(), drawn.end()), corner.reserved});
      for (const PlacedTable& t : m.driver.labelLayout().tablesOnMap) {
        std::set<Drawn> texts;
        for (const PlacedLabel& p : t.texts) texts.insert({p.text, p.box.cx, p.box.cy, p.box.angle, p.scale});
        if (std::none_of(tables.begin(), tables.end(), [&](const auto& known) { return known.second == texts; }))
          tables.push_back({t.bounds, texts});
      }
      for (const Drawn& d : drawn) {
        if (std::none_of(tables.begin(), tables.end(), [&](const auto& t) { return t.second.count(d) > 0; }))
          every.insert(d);
      }
    }
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), made) << "sample " << k << ": a pan laid the labels out";
    // The labels stay where they were in the map's own coordinates (the
    // surface's corner moves): each view shows every one of them but those
    // that come under its north arrow or scale bar; a table shows whole
    // unless any of it comes under them.
    for (size_t v = 0; v < views.size(); ++v) {
      auto clear = [&](const LabelBox& b) {
        return std::none_of(views[v].corner.begin(), views[v].corner.end(),
                            [&](const LabelBox& r) { return overlaps(b, r); });
      };
      std::set<Drawn> open;
      for (const Drawn& d : every) {
        const LabelBox b{std::get<1>(d), std::get<2>(d), m.minmap.textWidth(std::get<0>(d)) * std::get<4>(d) / 2,
                         m.minmap.textHeight(std::get<0>(d)) * std::get<4>(d) / 2, std::get<3>(d)};
        if (clear(b)) open.insert(d);
      }
      for (const auto& [r, texts] : tables) {
        const LabelBox whole{(r.left + r.right) / 2, (r.top + r.bottom) / 2, (r.right - r.left) / 2,
                             (r.bottom - r.top) / 2, 0};
        if (clear(whole)) open.insert(texts.begin(), texts.end());
      }
      EXPECT_EQ(views[v].drawn, open) << "sample " << k << ", view " << v;
    }
  }
}

TEST(LabelledView, EveryViewDrawsWhatARedrawStraightIntoItDraws) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Map moved(4095, 4095, true);
    loadSample(k, moved.table);
    moved.draw();
    MapView view;
    for (size_t i = 0; i < std::size(kViewSteps); ++i) {
      step(moved.driver.view(), kViewSteps[i]);
      step(view, kViewSteps[i]);
      moved.minmap.clearLog();
      moved.driver.repaint();
      Map fresh(4095, 4095, true);
      loadSample(k, fresh.table);
      fresh.driver.view() = view;
      fresh.draw();
      const std::string repainted = opLog(moved.minmap), redrawn = opLog(fresh.minmap);
      EXPECT_EQ(repainted.substr(repainted.find('\n') + 1), redrawn.substr(redrawn.find('\n') + 1))
          << "sample " << k << ", view " << i;
    }
  }
}

TEST(LabelledView, ALayoutStandsForALittleMoreZoomAndNoLess) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Map m(7200, 3000, true);
    loadSample(k, m.table);
    m.draw();
    const double left = m.minmap.scaleLeft(), top = m.minmap.scaleTop();
    const std::vector<Drawn> fitted = labelsDrawn(m.minmap);
    const double limit = spreadLimit(m.driver.labelLayout());
    ASSERT_GT(limit, 1.01) << k;
    int made = m.driver.labelCache().layoutsMade();

    // Zoomed in within the limit: the labels spread with the map, clear of
    // each other and inside the fitted box grown by the zoom.
    const double zoom = 1 + (limit - 1) * 0.9;
    m.driver.view().zoomAbout(3600, 1500, zoom);
    m.minmap.clearLog();
    m.driver.repaint();
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), made) << k;
    expectLabelsClear(m, "sample " + std::to_string(k) + " spread",
                      BoxRect{left * zoom + kLabelBorder, top * zoom + kLabelBorder,
                              (left + 7200) * zoom - kLabelBorder, (top + 3000) * zoom - kLabelBorder});

    // Beyond it, and out again below it: laid out anew each time.
    m.driver.view().zoomAbout(3600, 1500, limit * 1.01 / zoom);
    m.driver.repaint();
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), ++made) << k;
    m.driver.view().zoomAbout(3600, 1500, 0.99 / (limit * 1.01));
    m.driver.repaint();
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), ++made) << k;

    // Back at the fitted view: its very labels.
    m.driver.view().fit();
    m.minmap.clearLog();
    m.driver.repaint();
    EXPECT_EQ(labelsDrawn(m.minmap), fitted) << k;
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), made) << k;
    // A redraw is a new drawing: laid out anew.
    m.dialogs.show(m.driver.redrawMap());
    EXPECT_EQ(m.driver.labelCache().layoutsMade(), made + 1) << k;
  }
}

}  // namespace
}  // namespace quorvel
