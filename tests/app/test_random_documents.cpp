// Random documents, seeded and repeatable: thousands of course tables built
// from ordinary and extreme values (1e38, 1e39, -0, "nan", "inf", a radius of
// 0.0001 under a long arc, chords longer than the diameter, every tag in any
// row, all 201 rows of a redraw filled). For each one:
//   - the redraw and every map command finish and show only the program's
//     own messages;
//   - saving and opening the file gives the same table, and saving that
//     again gives the same bytes;
//   - a whole-table conversion changes every length or nothing;
//   - the figures (gap, perimeter, area) are the same at every scale and on
//     every map box size.
// A failing case names its seed: QUORVEL_RANDOM_SEED=N runs that case alone;
// QUORVEL_RANDOM_CASES=N runs N cases instead of the usual 2,000.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/conversions.h"
#include "core/calc_error.h"
#include "core/closure.h"
#include "core/course_table.h"
#include "io/map_file.h"
#include "platform/dialogs.h"
#include "render/drawmap.h"
#include "render/map_figures.h"
#include "render/redraw_driver.h"
#include "support/recording_labels.h"

namespace quorvel {
namespace {

constexpr int kCases = 2000;

// Every message, in order.
class CollectingDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) override {
    shown.push_back(text);
    return buttons == Buttons::OK ? Answer::OK : Answer::Yes;
  }
  std::string inputBox(const std::string& prompt, const std::string&, const std::string&) override {
    shown.push_back("input: " + prompt);
    return "";
  }
  void beep() override {}
  std::vector<std::string> shown;
};

// What the redraw and the map commands may show: a row's own message
// naming its row and field, or a failure no row accounts for.
bool isOwnMessage(const std::string& m) {
  static const std::set<std::string> fixed = {"Error in closing leg.  Review radius, etc.",
                                              kDrawingFailed,
                                              "Error in rescaling",
                                              kAcresRefusal,
                                              kOverflow,
                                              kDivisionByZero,
                                              kInvalidArgument};
  if (fixed.count(m)) return true;
  static const std::regex rowMessage(
      "Row ([1-9][0-9]*)(, (NS|Deg|Min|Sec|EW|Distance|Chord|Radius|LR|Tag))?: .*(is not a number|is too "
      "large|is longer than the diameter of the curve \\(radius .*\\)|the traverse grows too large)\\.");
  std::smatch row;
  if (std::regex_match(m, row, rowMessage)) return std::stoi(row[1]) <= kTableRows;
  for (const char* cause : {kOverflow, kDivisionByZero, kInvalidArgument})
    if (m == std::string(cause) + kDriverFailed) return true;
  // "Before you can calculate the hectares, please close the 411  gap."
  const std::string head = "Before you can calculate the hectares, please close the ", tail = "  gap.";
  if (m.size() <= head.size() + tail.size() || m.compare(0, head.size(), head) != 0 ||
      m.compare(m.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string gap = m.substr(head.size(), m.size() - head.size() - tail.size());
  return gap.find_first_not_of("0123456789") == std::string::npos;
}

class RandomTables {
 public:
  explicit RandomTables(unsigned seed) : rng_(seed) {}

  CourseTable next() {
    CourseTable t;
    // A third of the tables hold no odd value, a third a few, a third many.
    const unsigned level = pick(3);
    oddOneIn_ = level == 0 ? 0 : (level == 1 ? 60 : 8);
    // Most tables are a few rows; some fill every row a redraw reads.
    const int rows = pick(8) == 0 ? 201 : 1 + static_cast<int>(pick(14));
    for (int r = 0; r < rows; ++r) {
      const int shape = static_cast<int>(pick(6));
      t.setCell(r, 1, odd() ? oneOf({"", "n", "Q", "+"}) : oneOf({"N", "S", "E", "W", "+", "-"}));
      t.setCell(r, 2, number());
      t.setCell(r, 3, pick(2) ? number() : "");
      t.setCell(r, 4, pick(3) ? "" : number());
      t.setCell(r, 5, odd() ? oneOf({"", "e", "N"}) : oneOf({"E", "W"}));
      t.setCell(r, 6, shape == 4 ? "" : length());
      if (shape >= 3) {  // a curve: radius with arc or chord, either side
        t.setCell(r, 7, pick(2) ? length() : "");
        t.setCell(r, 8, shape == 5 && oddOneIn_ ? "0.0001" : length());
        t.setCell(r, 9, odd() ? oneOf({"", "l"}) : oneOf({"L", "R"}));
      }
      t.setCell(r, 10, pick(4) ? "" : (odd() ? oneOf({"X", "b", " C"}) : oneOf({"B", "C", "N", "O"})));
    }
    t.getHighest();
    return t;
  }

  std::string header() {
    std::string h;
    const int n = static_cast<int>(pick(40));
    for (int i = 0; i < n; ++i)
      h += pick(12) == 0 ? std::string("\r\n") : std::string(1, static_cast<char>(32 + pick(95)));
    if (pick(4) == 0) h += "\xb0 Deg";  // Windows-1252 degree sign
    return h;
  }

  unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }

 private:
  std::string oneOf(std::initializer_list<const char*> choices) {
    return *(choices.begin() + pick(static_cast<unsigned>(choices.size())));
  }
  bool odd() { return oddOneIn_ && pick(oddOneIn_) == 0; }

  std::string number() {
    if (odd())
      return oneOf({"1e38", "1e39", "-0", "nan", "inf", "-inf", "1e-300", "abc", " ", "90", "360", "-45", "1e308"});
    switch (pick(10)) {
      case 0:
        return std::to_string(pick(60));
      case 1:
        return std::to_string(pick(400)) + "." + std::to_string(pick(100));
      default:
        return std::to_string(pick(90));
    }
  }
  std::string length() {
    if (odd())
      return oneOf({"1e38", "1e39", "-1e38", "-0", "0", "nan", "inf", "0.0001", "3.4e38", "99999999999", "12,5",
                    "1e-39", "-250"});
    switch (pick(12)) {
      case 0:
        return "0." + std::to_string(pick(100));
      case 1:
        return std::to_string(100000 + pick(900000));  // a long arc or chord beside a tiny radius
      default:
        return std::to_string(1 + pick(500)) + (pick(2) ? "." + std::to_string(pick(100)) : "");
    }
  }

  std::mt19937 rng_;
  unsigned oddOneIn_ = 0;  // one value in this many is odd; 0 for none
};

// A map box of a given size that keeps no picture (the figures and
// messages are what this test looks at), with a fixed text size.
class BlankSurface : public DrawingSurface {
 public:
  BlankSurface(double w, double h) : w_(w), h_(h) {}
  double width() const override { return w_; }
  double height() const override { return h_; }
  double textWidth(const std::string& text) const override { return 90.0 * static_cast<double>(text.size()); }
  double textHeight(const std::string&) const override { return 195; }

 private:
  double w_, h_;
};

// One redraw and the map commands at a scale and box; the messages shown and
// the figures left.
struct Outcome {
  std::vector<std::string> messages;
  std::optional<GroundTraverse> ground;
  std::string gap, perimeter, acres, hectares;
};

// The table is the document's own: a redraw may trim its RowExtent, as the
// window's does.
Outcome drawAndMeasure(CourseTable& table, const std::string& scale, double width, double height) {
  BlankSurface minmap(width, height);
  CollectingDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.scale().scaleText = scale;
  Outcome out;
  dialogs.show(driver.redrawMap());
  if (driver.ground()) out.ground = *driver.ground();
  dialogs.show(MapFigures(driver).gap());
  out.gap = labels.acresbox;
  dialogs.show(MapFigures(driver).perimeter());
  out.perimeter = labels.acresbox;
  dialogs.show(MapFigures(driver).acres());
  out.acres = labels.acresbox;
  dialogs.show(MapFigures(driver).hectares());
  out.hectares = labels.acresbox;
  dialogs.show(MapFigures(driver).area());
  out.messages = dialogs.shown;
  return out;
}

// The rows up to RowExtent + 1 and the messages, for a failing case.
std::string describe(const CourseTable& t, const Outcome& a, const Outcome& b) {
  std::string out = "\nrows:\n";
  for (int r = 0; r <= std::min(t.rowExtent() + 1, kTableRows - 1); ++r) {
    out += std::to_string(r) + ":";
    for (int f = 1; f <= 10; ++f) out += " [" + t.cell(r, f) + "]";
    out += "\n";
  }
  for (const Outcome* o : {&a, &b}) {
    out += "messages:";
    for (const std::string& m : o->messages) out += " [" + m + "]";
    out += "\n";
  }
  return out;
}

bool sameFigures(const std::optional<GroundTraverse>& a, const std::optional<GroundTraverse>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return same(a->gapEast, b->gapEast) && same(a->gapNorth, b->gapNorth) && same(a->perimeter, b->perimeter) &&
         same(a->signedArea, b->signedArea) && a->lots.size() == b->lots.size();
}

void checkCase(unsigned seed) {
  SCOPED_TRACE("QUORVEL_RANDOM_SEED=" + std::to_string(seed));
  RandomTables random(seed);
  const CourseTable table = random.next();
  const std::string header = random.header();

  // The redraw and the commands, at the standard scale on the designed box.
  CourseTable drawn = table;
  const Outcome base = drawAndMeasure(drawn, "Standard", 4095, 4095);
  for (const std::string& m : base.messages) EXPECT_TRUE(isOwnMessage(m)) << "message: [" << m << "]";

  // The same figures at another scale and on another box.
  const char* scales[] = {"Minimum", "Maximum", " 250", " 1", "Standard"};
  const std::pair<double, double> boxes[] = {{7200, 3000}, {300, 9000}, {4095, 4095}};
  const unsigned k = random.pick(5);
  const Outcome other = drawAndMeasure(drawn, scales[k], boxes[k % 3].first, boxes[k % 3].second);
  for (const std::string& m : other.messages) EXPECT_TRUE(isOwnMessage(m)) << "message: [" << m << "]";
  // A length near the limit of single precision may draw on one box and
  // overflow on a larger one; a drawing that fails says so and gives no
  // figures. Where both drew, the figures agree.
  if (base.ground.has_value() != other.ground.has_value()) {
    const Outcome& failed = base.ground ? other : base;
    EXPECT_FALSE(failed.messages.empty()) << "a redraw failed without a word" << describe(table, base, other);
  } else {
    EXPECT_TRUE(sameFigures(base.ground, other.ground)) << "scale [" << scales[k] << "] box " << boxes[k % 3].first
                                                        << "x" << boxes[k % 3].second << describe(table, base, other);
    EXPECT_EQ(base.gap, other.gap);
    EXPECT_EQ(base.perimeter, other.perimeter);
    EXPECT_EQ(base.acres, other.acres);
    EXPECT_EQ(base.hectares, other.hectares);
  }

  // Save, open, save again.
  const Unit unit = static_cast<Unit>(random.pick(3));
  const std::string scale = random.pick(2) ? "Standard" : " 250";
  const std::string saved = writeMapData(table, header, unit, scale);
  const MapFileData data = readMapData(saved);
  CourseTable opened;
  putRows(data, opened);
  opened.setRowExtent(table.rowExtent());
  for (int r = 0; r <= std::min(table.rowExtent() + 5, kTableRows - 1); ++r)
    EXPECT_EQ(opened.row(r), table.row(r)) << "row " << r;
  EXPECT_EQ(data.header, header);
  EXPECT_EQ(data.unit, unit);
  EXPECT_EQ(data.scaleText, scale);
  opened.getHighest();
  EXPECT_EQ(writeMapData(opened, data.header, *data.unit, *data.scaleText), saved);

  // A whole-table conversion: every length converted, or the table as it was.
  const double factors[] = {3.2808333, 0.3048, 66, 1e30};
  const double factor = factors[random.pick(4)];
  CourseTable converted = table;
  const Notices refusal = convertTable(converted, factor);
  const int last = std::min(table.rowExtent() + 1, kTableRows - 1);
  for (int r = 0; r < kTableRows; ++r) {
    for (int f = 1; f <= 10; ++f) {
      const std::string& before = table.cell(r, f);
      const std::string& after = converted.cell(r, f);
      const bool length = f == 6 || f == 7 || f == 8;
      if (!refusal.empty() || !length || r > last || before.find_first_not_of(' ') == std::string::npos) {
        EXPECT_EQ(after, before) << "row " << r << " field " << f
                                 << (refusal.empty() ? "" : " after " + refusal[0].text);
      } else {
        const std::optional<std::string> expected = convertedCell(before, factor);
        ASSERT_TRUE(expected) << "row " << r << " field " << f << " [" << before << "] converted without refusal";
        EXPECT_EQ(after, *expected) << "row " << r << " field " << f;
      }
    }
  }
}

TEST(RandomDocuments, EveryTableKeepsThePromises) {
  if (const char* one = std::getenv("QUORVEL_RANDOM_SEED")) {
    checkCase(static_cast<unsigned>(std::strtoul(one, nullptr, 10)));
    return;
  }
  const char* count = std::getenv("QUORVEL_RANDOM_CASES");
  const unsigned cases = count ? static_cast<unsigned>(std::strtoul(count, nullptr, 10)) : kCases;
  for (unsigned seed = 1; seed <= cases; ++seed) {
    checkCase(seed);
    if (HasFailure()) break;  // the first failing seed is the one to look at
  }
}

}  // namespace
}  // namespace quorvel
