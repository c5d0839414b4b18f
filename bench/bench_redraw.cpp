// How long one redraw of a full table takes on the raster map box, how much of
// it is the row pass, and how long an edited field takes to reach the screen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "app/plotter.h"
#include "bench/bench_fixture.h"
#include "bench/bench_ratio.h"
#include "core/ground_traverse.h"
#include "core/row_pass.h"
#include "core/units.h"
#include "io/samples.h"
#include "output/legal_description.h"
#include "qt/map_widget.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_peer.h"

namespace {

using namespace quorvel;
using bench::fullTable;
using bench::SilentDialogs;
using bench::SilentLabels;
using bench::timeAgainst;

void BM_Mindraw(benchmark::State& state) {
  CourseTable table = fullTable();
  RasterSurface minmap(kMapBoxTwips, kMapBoxTwips);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver driver(table, minmap, labels);
  for (auto _ : state) {
    dialogs.show(driver.redrawMap());
    benchmark::DoNotOptimize(minmap.currentX());
  }
  state.counters["entries"] = static_cast<double>(driver.courseList().size());
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_Mindraw)->Unit(benchmark::kMicrosecond);

// The map box of a maximised window on a 1920 x 1080 screen (logical
// pixels): the designed client area less the window's frame, menu bar and
// task bar, the rest given to the map box.
constexpr int kMaximisedMapWidth = 1551, kMaximisedMapHeight = 828;

// Redraws table on a maximised map box at device pixel ratio state.range(0)
// / 100 (100, 150, 200).
void redrawMaximised(benchmark::State& state, CourseTable& table) {
  const qreal dpr = state.range(0) / 100.0;
  RasterSurface minmap(kMaximisedMapWidth * kTwipsPerPixel, kMaximisedMapHeight * kTwipsPerPixel, dpr);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver driver(table, minmap, labels);
  dialogs.show(driver.redrawMap());
  for (auto _ : state) {
    dialogs.show(driver.redrawMap());
    benchmark::DoNotOptimize(minmap.currentX());
  }
  state.counters["device_pixels"] = static_cast<double>(minmap.image().width()) * minmap.image().height();
  state.counters["messages"] = dialogs.shown;
}

// The full table.
void BM_MindrawMaximised(benchmark::State& state) {
  CourseTable table = fullTable();
  redrawMaximised(state, table);
}
BENCHMARK(BM_MindrawMaximised)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// A real description instead of the dense full table, whose lots retrace one
// another: sample 3.
void BM_SampleMaximised(benchmark::State& state) {
  CourseTable table;
  if (!loadSample(3, table)) {
    state.SkipWithError("no sample 3");
    return;
  }
  redrawMaximised(state, table);
}
BENCHMARK(BM_SampleMaximised)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// The full table redrawn on a maximised box at device pixel ratio
// state.range(0) / 100, against the same at ratio 1 in the same run. The
// counter "per_pixel" is the ratio over the factor by which the device
// pixels grow (2.25 at ratio 1.5, 4 at ratio 2): 1 when the redraw costs the
// same per device pixel as at ratio 1.
void BM_PixelRatioAgainstOne(benchmark::State& state) {
  const qreal dpr = state.range(0) / 100.0;
  CourseTable table = fullTable(), same = fullTable();
  RasterSurface wide(kMaximisedMapWidth * kTwipsPerPixel, kMaximisedMapHeight * kTwipsPerPixel, dpr);
  RasterSurface one(kMaximisedMapWidth * kTwipsPerPixel, kMaximisedMapHeight * kTwipsPerPixel, 1.0);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver subject(table, wide, labels), reference(same, one, labels);
  dialogs.show(subject.redrawMap());
  dialogs.show(reference.redrawMap());
  timeAgainst(
      state,
      [&] {
        dialogs.show(subject.redrawMap());
        benchmark::DoNotOptimize(wide.currentX());
      },
      [&] {
        dialogs.show(reference.redrawMap());
        benchmark::DoNotOptimize(one.currentX());
      });
  const double factor = (static_cast<double>(wide.image().width()) * wide.image().height()) /
                        (static_cast<double>(one.image().width()) * one.image().height());
  state.counters["pixel_factor"] = factor;
  if (state.counters.count("ratio")) state.counters["per_pixel"] = state.counters["ratio"] / factor;
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_PixelRatioAgainstOne)->Arg(150)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The labelled map of the full table on a maximised box moved as a drag
// moves it (state.range(0) 0: a pan of a pixel each step) or zoomed as the
// wheel zooms it (1: a notch in, then a notch out about the same point; 2:
// the same, but each notch out a thousandth further, so that every step
// comes to a scale whose labels were never laid out), each step repainted,
// against the unlabelled redraw of the same table on a box of the same size
// in the same run. The counter "layouts" is the layouts made per step.
void BM_LabelledPanZoom(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  CourseTable table = fullTable(), same = fullTable();
  const double w = kMaximisedMapWidth * kTwipsPerPixel, h = kMaximisedMapHeight * kTwipsPerPixel;
  RasterSurface labelled(w, h), plain(w, h);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver subject(table, labelled, labels), reference(same, plain, labels);
  subject.setShowLabels(true);
  dialogs.show(subject.redrawMap());
  dialogs.show(reference.redrawMap());
  int step = 0;
  timeAgainst(
      state,
      [&] {
        if (zoom) {
          const bool in = step % 2 == 0;
          const double out = zoom == 2 ? 1 / (MapView::kNotchFactor * 1.001) : 1 / MapView::kNotchFactor;
          subject.view().zoomAbout(w / 3, h / 2, in ? MapView::kNotchFactor : out);
        } else {
          subject.view().pan(step % 200 < 100 ? kTwipsPerPixel : -kTwipsPerPixel, 0);
        }
        ++step;
        subject.repaint();
        benchmark::DoNotOptimize(labelled.image().constBits());
      },
      [&] {
        dialogs.show(reference.redrawMap());
        benchmark::DoNotOptimize(plain.image().constBits());
      });
  state.counters["placed"] = static_cast<double>(subject.labelLayout().placed.size());
  state.counters["layouts"] =
      benchmark::Counter(subject.labelCache().layoutsMade() - 1, benchmark::Counter::kAvgIterations);
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_LabelledPanZoom)->ArgName("zoom")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The labelled map: the full table redrawn with its labels, and repainted
// as a step of a drag or the wheel does it (no row pass), on the map box of
// a maximised window.
void BM_LabelledMap(benchmark::State& state) {
  const bool repaint = state.range(0) != 0;
  CourseTable table = fullTable();
  RasterSurface minmap(kMaximisedMapWidth * kTwipsPerPixel, kMaximisedMapHeight * kTwipsPerPixel);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.setShowLabels(true);
  dialogs.show(driver.redrawMap());
  for (auto _ : state) {
    if (repaint) {
      driver.view().pan(1, 0);
      driver.repaint();
    } else {
      dialogs.show(driver.redrawMap());
    }
    benchmark::DoNotOptimize(minmap.image().constBits());
  }
  state.counters["placed"] = static_cast<double>(driver.labelLayout().placed.size());
  state.counters["dropped"] = static_cast<double>(driver.labelLayout().dropped.size());
  state.counters["messages"] = dialogs.shown;
}
BENCHMARK(BM_LabelledMap)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RowPass(benchmark::State& state) {
  const CourseTable table = fullTable();
  Notices notices;
  for (auto _ : state) {
    CourseList list = rowPass(table, 201, notices);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["messages"] = static_cast<double>(notices.size());
}
BENCHMARK(BM_RowPass)->Unit(benchmark::kMicrosecond);

// The walk every redraw adds for its figures.
void BM_GroundTraverse(benchmark::State& state) {
  const CourseTable table = fullTable();
  Notices notices;
  const CourseList list = rowPass(table, 201, notices);
  for (auto _ : state) {
    GroundTraverse g = groundTraverse(list);
    benchmark::DoNotOptimize(g.signedArea);
  }
}
BENCHMARK(BM_GroundTraverse)->Unit(benchmark::kMicrosecond);

// The legal description of the full table, as Edit > Copy as Legal
// Description and quorvel-cli describe write it after their redraw.
void BM_LegalDescription(benchmark::State& state) {
  const CourseTable table = fullTable();
  Notices notices;
  const CourseList list = rowPass(table, 201, notices);
  size_t bytes = 0;
  for (auto _ : state) {
    const LegalDescription d = legalDescription(table, list, Unit::Feet, DescriptionStyle::Symbols);
    bytes = descriptionText(d, "\r\n").size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LegalDescription)->Unit(benchmark::kMicrosecond);

// The window outside the entry rows, repainting the map box with the widget's
// own painting onto a backing store of the box's size when told the picture
// changed.
struct RepaintingView : test::FakeMainView {
  explicit RepaintingView(const RasterSurface& surface)
      : surface(surface), screen(surface.image().size(), QImage::Format_ARGB32_Premultiplied) {
    screen.setDevicePixelRatio(surface.devicePixelRatio());
  }
  void mapChanged() override {
    FakeMainView::mapChanged();
    QPainter p(&screen);
    paintMapBox(p, surface.image(), surface.logicalSize());
  }

  const RasterSurface& surface;
  QImage screen;
};

// From an edited field to the repainted map, on the window's controller with
// the full table: the distance of row 0 is retyped (alternating, so that it
// really changes), then the focus goes to the next row's box; the editor
// stores the field, validates the row, redraws and the map box repaints.
// Putting the focus back into row 0 for the next round is not timed.
void BM_KeystrokeToMap(benchmark::State& state) {
  RasterSurface minmap(kMapBoxTwips, kMapBoxTwips);
  RepaintingView view(minmap);
  test::FakeEntryView entries;
  SilentDialogs dialogs;
  test::FakeClipboard clipboard;
  Plotter plotter(PlotterPorts{view, entries, minmap, dialogs, clipboard}, SettingsFile{},
                  MeasurementSystem::ImperialUS);
  entries.attach(plotter.entryEvents());
  plotter.startup();
  test::peer(plotter).table() = fullTable();
  test::peer(plotter).entryRows().populateFields();
  entries.click(1, Distance);

  const char* distances[] = {"121", "120"};
  int round = 0;
  const int changesBefore = view.mapChanges;
  for (auto _ : state) {
    state.PauseTiming();
    entries.click(0, Distance);
    entries.selectAll();
    state.ResumeTiming();
    entries.type(distances[round++ % 2]);
    entries.click(1, Distance);
    benchmark::DoNotOptimize(view.screen.constBits());
  }
  if (dialogs.shown) state.SkipWithError("a message or question was shown");
  if (view.mapChanges - changesBefore != round) state.SkipWithError("not every round redrew the map");
  state.counters["redraws"] = benchmark::Counter(view.mapChanges - changesBefore, benchmark::Counter::kAvgIterations);
  state.counters["entries"] = static_cast<double>(test::peer(plotter).driver().courseList().size());
}
BENCHMARK(BM_KeystrokeToMap)->Unit(benchmark::kMicrosecond);

}  // namespace
