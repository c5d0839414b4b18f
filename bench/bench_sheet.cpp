// A sheet of 50 descriptions of 20 courses each: how long it takes to lay
// them out and report their overlaps, gaps and common lines, and what one
// step of dragging a description costs the window (the layout and report
// again, and the picture to paint).
//
// The descriptions are a block of 10 x 5 lots of 100 x 100 ft, each side
// walked in five courses of 20 ft whose bearings and distances stray by up
// to 20 seconds and 0.03 ft, as neighbours' deeds do: every lot has common
// lines with its neighbours and slivers of overlap and gap between them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "sheet/sheet_editor.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_report.h"

namespace {

using namespace quorvel;
using namespace quorvel::sheet;

constexpr int kColumns = 10, kRows = 5, kSide = 100, kCoursesPerSide = 5;

std::string text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// One lot walked N, E, S, W from its south-west corner, each course a few
// seconds off its axis to one side or the other.
CourseTable lotTable(std::mt19937& random) {
  std::uniform_real_distribution<double> seconds(0, 20), feet(-0.03, 0.03);
  std::uniform_int_distribution<int> coin(0, 1);
  CourseTable t;
  const char* sides[4] = {"N", "E", "S", "W"};
  int row = 0;
  for (const char* side : sides) {
    const bool northSouth = side[0] == 'N' || side[0] == 'S';
    for (int k = 0; k < kCoursesPerSide; ++k) {
      const double off = seconds(random);
      if (northSouth) {
        // N 0°00'off" E or W
        t.setCell(row, NS, side);
        t.setCell(row, Sec, text(off));
        t.setCell(row, EW, coin(random) ? "E" : "W");
      } else {
        // N or S 89°59'(60 - off)" E
        t.setCell(row, NS, coin(random) ? "N" : "S");
        t.setCell(row, Deg, "89");
        t.setCell(row, Min, "59");
        t.setCell(row, Sec, text(60 - off));
        t.setCell(row, EW, side);
      }
      t.setCell(row, Distance, text(double(kSide) / kCoursesPerSide + feet(random)));
      ++row;
    }
  }
  t.getHighest();
  return t;
}

struct BigSheet {
  Sheet sheet;
  std::vector<CourseTable> tables;
  BigSheet() {
    std::mt19937 random(25);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        SheetEntry e;
        e.file = "lot" + std::to_string(r * kColumns + c + 1) + ".map";
        e.at = GroundPoint{c * double(kSide), r * double(kSide)};
        sheet.entries.push_back(e);
        tables.push_back(lotTable(random));
      }
    }
  }
  std::vector<LoadedDeed> load() const {
    std::vector<LoadedDeed> out;
    for (const CourseTable& t : tables) out.push_back(deedFromTable(t, Unit::Feet, Unit::Feet));
    return out;
  }
};

void BM_SheetLayoutAndReport(benchmark::State& state) {
  const BigSheet big;
  SheetReport report;
  for (auto _ : state) {
    // The row pass and ground traverse of every table, their placement and
    // the report.
    const SheetLayout layout = layOut(big.sheet, big.load());
    report = reportSheet(layout);
    benchmark::DoNotOptimize(report.commonLines.data());
  }
  state.counters["descriptions"] = static_cast<double>(big.sheet.entries.size());
  state.counters["overlaps"] = static_cast<double>(report.overlaps.size());
  state.counters["gaps"] = static_cast<double>(report.gaps.size());
  state.counters["common_lines"] = static_cast<double>(report.commonLines.size());
}
BENCHMARK(BM_SheetLayoutAndReport)->Unit(benchmark::kMillisecond);

// The report alone, of the sheet laid out once.
void BM_SheetReport(benchmark::State& state) {
  const BigSheet big;
  const SheetLayout layout = layOut(big.sheet, big.load());
  for (auto _ : state) {
    const SheetReport report = reportSheet(layout);
    benchmark::DoNotOptimize(report.gaps.data());
  }
}
BENCHMARK(BM_SheetReport)->Unit(benchmark::kMillisecond);

// One step of a drag of a lot in the middle of the sheet, back and forth by
// a few pixels, and the picture of the canvas after it.
void BM_SheetDragStep(benchmark::State& state) {
  const BigSheet big;
  SheetEditor editor;
  editor.viewport().setSize(1200, 700);
  editor.reset(big.sheet, "", big.load());
  const ScreenPoint grab = editor.viewport().toScreen({5 * kSide - kSide / 2.0, 2 * kSide + kSide / 2.0});
  editor.press(grab);
  int step = 0;
  for (auto _ : state) {
    const double dx = (step++ % 2 == 0) ? 40 : 37;
    editor.move({grab.x + dx, grab.y + 6});
    const SheetScene scene = editor.scene();
    benchmark::DoNotOptimize(scene.polygons.data());
  }
  editor.release({grab.x + 40, grab.y + 6});
}
BENCHMARK(BM_SheetDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
