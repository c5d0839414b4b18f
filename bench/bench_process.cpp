// Benchmarks timed across a process of their own: the first redraw in a
// process (font set-up and all), the window's start-up to its first painted
// map box, the window's peak memory, opening a huge description, and
// quorvel-cli's print to PDF.
#include "bench/bench_process.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/plotter.h"
#include "bench/bench_fixture.h"
#include "bench/first_paint.h"
#include "cli/cli.h"
#include "core/units.h"
#include "io/map_file.h"
#include "qt/main_window.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"
#include "support/main_window_peer.h"

extern char** environ;

namespace quorvel::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What a child printed, and how long from its start to the line it printed
// first (or to its end when it printed none).
struct ChildRun {
  std::string output;
  double secondsToFirstLine = 0;
  long peakKiB = 0;  // the child's peak resident memory
  bool ok = false;
};

// `program` with `args`, with extra environment entries NAME=VALUE. Its data
// and configuration folders are a new empty one, so that no recovery copy or
// settings file of the user's changes what it does.
ChildRun spawnProgram(std::string program, std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  ChildRun run;
  QTemporaryDir home;
  int fds[2];
  if (!home.isValid() || pipe(fds) != 0) return run;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + home.filePath(QStringLiteral("data")).toStdString());
  env.push_back("XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString());
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // Qt's notes on the offscreen platform are no part of the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  char buf[4096];
  bool firstLine = false;
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
    run.output.append(buf, static_cast<size_t>(n));
    if (!firstLine && run.output.find('\n') != std::string::npos) {
      run.secondsToFirstLine = secondsSince(start);
      firstLine = true;
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!firstLine) run.secondsToFirstLine = secondsSince(start);
  run.peakKiB = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// This binary as child `name`.
ChildRun spawnChild(const std::string& name, const std::vector<std::string>& extraEnv = {}) {
  return spawnProgram("/proc/self/exe", {"--bench-child=" + name}, extraEnv);
}

// Child: the first redraw of the full table in a fresh process with its
// application up, then the picture handed out (the end marker's font set up
// and its text painted). Prints both, in seconds.
int firstRedrawChild(char* argv0) {
  int qtArgc = 1;
  char* qtArgv[] = {argv0, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  CourseTable table = fullTable();
  RasterSurface minmap(kMapBoxTwips, kMapBoxTwips);
  SilentDialogs dialogs;
  SilentLabels labels;
  RedrawDriver driver(table, minmap, labels);
  const Clock::time_point start = Clock::now();
  dialogs.show(driver.redrawMap());
  const double redraw = secondsSince(start);
  (void)minmap.image();
  const double shown = secondsSince(start);
  std::printf("%.9f %.9f %d\n", redraw, shown, dialogs.shown);
  return 0;
}

// Child: the plotter's window built and shown as the program does it; the
// parent times it from the process start to the map box's first frame.
int windowChild(char* argv0) {
  int qtArgc = 1;
  char* qtArgv[] = {argv0, nullptr};
  QApplication app(qtArgc, qtArgv);
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS);
  FirstPaint first(window);
  QWidget* map = window.findChild<QWidget*>(QStringLiteral("minmap"));
  if (!map) return 1;
  map->installEventFilter(&first);
  window.show();
  return app.exec();
}

// Child: the window at the size of a maximised one on a 1920 x 1080 screen,
// the full table opened into it from a file and redrawn ten times, each
// repainted. Prints the peak resident memory in KiB.
int windowMemoryChild(char* argv0) {
  int qtArgc = 1;
  char* qtArgv[] = {argv0, nullptr};
  QApplication app(qtArgc, qtArgv);
  QTemporaryDir dir;
  const std::string file = dir.filePath(QStringLiteral("full.map")).toStdString();
  if (!writeFileBytes(file, writeMapData(fullTable(), "Full table", Unit::Feet, "Standard"))) return 1;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS);
  window.resize(1920, 1010);
  window.show();
  window.startDocuments(file);
  QWidget* map = window.findChild<QWidget*>(QStringLiteral("minmap"));
  if (!map) return 1;
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    (void)test::peer(window).controller().driver().redrawMap();  // the same table: no message
    map->repaint();
  }
  QCoreApplication::processEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld %d %d\n", usage.ru_maxrss, map->width(), map->height());
  return 0;
}

// Child: a map file whose property description is one line of
// QUORVEL_BENCH_DESCRIPTION_MB megabytes without a blank, opened into the
// shown window. Prints the seconds from the open to the description box
// painted.
int longDescriptionChild(char* argv0) {
  int qtArgc = 1;
  char* qtArgv[] = {argv0, nullptr};
  QApplication app(qtArgc, qtArgv);
  QTemporaryDir dir;
  const std::string file = dir.filePath(QStringLiteral("long.map")).toStdString();
  const size_t megabytes = std::strtoul(std::getenv("QUORVEL_BENCH_DESCRIPTION_MB"), nullptr, 10);
  std::string line(megabytes << 20, 'x');
  for (size_t i = 0; i < line.size(); i += 7) line[i] = 'y';
  if (!writeFileBytes(file, writeMapData(fullTable(), line, Unit::Feet, "Standard"))) return 1;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS);
  window.show();
  QCoreApplication::processEvents();
  QWidget* box = window.findChild<QWidget*>(QStringLiteral("Headerbox"));
  if (!box) return 1;
  const Clock::time_point start = Clock::now();
  window.startDocuments(file);
  QCoreApplication::processEvents();
  box->repaint();
  std::printf("%.6f\n", secondsSince(start));
  return 0;
}

void BM_FirstRedrawInAProcess(benchmark::State& state) {
  double shown = 0;
  int runs = 0;
  for (auto _ : state) {
    const ChildRun run = spawnChild("first-redraw");
    double redraw = 0, picture = 0;
    int messages = -1;
    if (!run.ok || std::sscanf(run.output.c_str(), "%lf %lf %d", &redraw, &picture, &messages) != 3 || messages) {
      state.SkipWithError("the child failed or showed a message");
      break;
    }
    state.SetIterationTime(redraw);
    shown += picture;
    ++runs;
  }
  if (runs) state.counters["with_picture_ms"] = 1000 * shown / runs;
}
BENCHMARK(BM_FirstRedrawInAProcess)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    const ChildRun run = spawnChild("window");
    if (!run.ok || run.output.rfind("painted ", 0) != 0) {
      state.SkipWithError("the window did not paint its map box");
      break;
    }
    state.SetIterationTime(run.secondsToFirstLine);
  }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The plotter's window program (window_first_paint: the program's start,
// linked as the program is) and the smallest Qt window of the same size,
// started in turn in one run: the median time from the start of each to its
// first painted frame, the median peak memory of each, and their ratios. With
// state.range(0) = 1 the plotter's child gets PROJ preloaded, as the program
// loaded it at every start while it was linked.
void BM_StartupBesideMinimalQt(benchmark::State& state) {
  std::vector<std::string> env;
  if (state.range(0)) env.push_back("LD_PRELOAD=" QUORVEL_PROJ_SONAME);
  std::vector<double> windowMs, minimalMs, windowMiB, minimalMiB;
  for (auto _ : state) {
    const ChildRun window = spawnProgram(QUORVEL_WINDOW_FIRST_PAINT, {}, env);
    int w = 0, h = 0;
    if (!window.ok || std::sscanf(window.output.c_str(), "painted %d %d", &w, &h) != 2) {
      state.SkipWithError("the window did not paint its map box");
      break;
    }
    const ChildRun minimal = spawnProgram(QUORVEL_MINIMAL_QT_WINDOW, {std::to_string(w), std::to_string(h)}, {});
    if (!minimal.ok || minimal.output.rfind("painted ", 0) != 0) {
      state.SkipWithError("the minimal window did not paint");
      break;
    }
    state.SetIterationTime(window.secondsToFirstLine);
    windowMs.push_back(1000 * window.secondsToFirstLine);
    minimalMs.push_back(1000 * minimal.secondsToFirstLine);
    windowMiB.push_back(window.peakKiB / 1024.0);
    minimalMiB.push_back(minimal.peakKiB / 1024.0);
  }
  if (windowMs.empty()) return;
  state.counters["window_ms"] = median(windowMs);
  state.counters["minimal_ms"] = median(minimalMs);
  state.counters["startup_ratio"] = median(windowMs) / median(minimalMs);
  state.counters["window_MiB"] = median(windowMiB);
  state.counters["minimal_MiB"] = median(minimalMiB);
  state.counters["memory_ratio"] = median(windowMiB) / median(minimalMiB);
}
BENCHMARK(BM_StartupBesideMinimalQt)
    ->ArgName("proj_preloaded")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Peak memory at device pixel ratio state.range(0) (QT_SCALE_FACTOR).
void BM_WindowPeakMemory(benchmark::State& state) {
  const std::string ratio = std::to_string(state.range(0));
  long kib = 0;
  for (auto _ : state) {
    const ChildRun run = spawnChild("window-memory", {"QT_SCALE_FACTOR=" + ratio});
    int w = 0, h = 0;
    if (!run.ok || std::sscanf(run.output.c_str(), "%ld %d %d", &kib, &w, &h) != 3) {
      state.SkipWithError("the window child failed");
      break;
    }
    state.SetIterationTime(run.secondsToFirstLine);
    state.counters["map_box_width"] = w;
    state.counters["map_box_height"] = h;
  }
  state.counters["peak_MiB"] = kib / 1024.0;
}
BENCHMARK(BM_WindowPeakMemory)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening a file whose description is one line of state.range(0) MB without
// a blank, to the description box painted.
void BM_OpenLongDescription(benchmark::State& state) {
  for (auto _ : state) {
    const ChildRun run =
        spawnChild("long-description", {"QUORVEL_BENCH_DESCRIPTION_MB=" + std::to_string(state.range(0))});
    double seconds = 0;
    if (!run.ok || std::sscanf(run.output.c_str(), "%lf", &seconds) != 1) {
      state.SkipWithError("the window child failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OpenLongDescription)->Arg(1)->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// quorvel-cli print of the full table to a PDF, in this process (the tool's
// own code, without its process start), per page printed.
void BM_CliPrintPerPage(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string file = dir.filePath(QStringLiteral("full.map")).toStdString();
  const std::string pdf = dir.filePath(QStringLiteral("full.pdf")).toStdString();
  if (!writeFileBytes(file, writeMapData(fullTable(), "Full table", Unit::Feet, "Standard"))) {
    state.SkipWithError("cannot write the map file");
    return;
  }
  int pages = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (cli::run({"print", file, "-o", pdf}, out, err) != 0) {
      state.SkipWithError(("quorvel-cli print failed: " + err.str()).c_str());
      break;
    }
    state.PauseTiming();
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pages = 0;
    for (size_t at = 0; (at = bytes.find("/Type /Page", at)) != std::string::npos; at += 11)
      if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  // Seconds per page: the time over every page printed.
  state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.iterations()) * pages,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CliPrintPerPage)->Unit(benchmark::kMillisecond);

}  // namespace

int runChild(const char* name, int, char** argv) {
  const std::string child = name;
  if (child == "first-redraw") return firstRedrawChild(argv[0]);
  if (child == "window") return windowChild(argv[0]);
  if (child == "window-memory") return windowMemoryChild(argv[0]);
  if (child == "long-description") return longDescriptionChild(argv[0]);
  std::fprintf(stderr, "no such benchmark child: %s\n", name);
  return 2;
}

}  // namespace quorvel::bench
