// How long one redraw of a full table takes on the raster map box, and how
// much of it is the row pass.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <string>

#include "core/row_pass.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"

namespace {

using namespace quorvel;

class SilentDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string&, Buttons, Icon, const std::string&) override {
    ++shown;
    return Answer::OK;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  void beep() override {}
  int shown = 0;
};

class SilentLabels : public MapLabels {
 public:
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};

void put(CourseTable& t, int r, std::initializer_list<const char*> fields) {
  int k = 1;
  for (const char* f : fields) t.setCell(r, k++, f);
}

// All 202 rows in use: straight courses (quadrant bearings, E/W, incremental
// angles, continuations), curves given by arc without bearing, by chord with a
// bearing, a bearing row before a tangent curve, closing rows (straight and
// curved), new lots and points of beginning and origin.
CourseTable fullTable() {
  CourseTable t;
  put(t, 0, {"E", "", "", "", "", "120", "", "", "", "O"});
  put(t, 1, {"N", "10", "", "", "E", "80", "", "", "", "B"});
  for (int r = 2; r < kTableRows; ++r) {
    switch (r % 12) {
      case 0: put(t, r, {"N", "45", "30", "15", "E", "100"}); break;
      case 1: put(t, r, {"", "", "", "", "", "60", "", "200", "R"}); break;
      case 2: put(t, r, {"S", "30", "", "", "E", "", "80", "150", "L"}); break;
      case 3: put(t, r, {"+", "15", "", "", "", "60"}); break;
      case 4: put(t, r, {"W", "", "", "", "", "90"}); break;
      case 5: put(t, r, {"S", "12", "", "", "W", "0"}); break;
      case 6: put(t, r, {"", "", "", "", "", "75", "", "120", "L"}); break;
      case 7: put(t, r, {"", "", "", "", "", "50"}); break;
      case 8: put(t, r, {"N", "60", "", "", "W", "70", "", "", "", "B"}); break;
      case 9: put(t, r, {"S", "", "", "", "", "40", "", "", "", ""}); break;
      case 10: put(t, r, {"", "", "", "", "", "", "", "300", "R", "C"}); break;
      case 11: put(t, r, {"", "", "", "", "", "", "", "", "", r % 24 == 11 ? "N" : "C"}); break;
    }
  }
  t.gethighest();
  return t;
}

void BM_Mindraw(benchmark::State& state) {
  CourseTable table = fullTable();
  RasterSurface minmap(4095, 4095);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver driver(table, minmap, dialogs, labels);
  for (auto _ : state) {
    driver.mindraw();
    benchmark::DoNotOptimize(minmap.CurrentX());
  }
  state.counters["entries"] = static_cast<double>(driver.courseList().size());
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_Mindraw)->Unit(benchmark::kMicrosecond);

void BM_RowPass(benchmark::State& state) {
  const CourseTable table = fullTable();
  SilentDialogs dialogs;
  for (auto _ : state) {
    CourseList list = rowPass(table, 201, dialogs);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_RowPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
