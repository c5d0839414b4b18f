// quorvel-cli analyze of a lot with one blunder, against the same lot
// closed, at several sizes: the search for the call that holds the blunder
// should cost no more than a small multiple of the analysis it adds to.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "bench/bench_fixture.h"
#include "bench/bench_ratio.h"
#include "cli/cli.h"
#include "core/bearing_text.h"
#include "core/course_table.h"
#include "io/map_file.h"

namespace quorvel::bench {
namespace {

// A lot of `courses` courses around a centre (so that it never crosses
// itself), its corners at uneven angles and distances; its calls written as
// a deed gives them, bearings to the second and distances to the hundredth.
// With `blunder`, the distance of the middle course is 47.31 too long.
CourseTable lotOf(int courses, bool blunder) {
  constexpr double kPi = 3.14159265358979323846;
  auto corner = [&](int i, double& east, double& north) {
    const double a = 2 * kPi * (i + 0.3 * std::sin(i * 1.7)) / courses;
    const double r = 900 + 250 * std::sin(i * 2.3);
    east = r * std::sin(a);
    north = r * std::cos(a);
  };
  CourseTable t;
  for (int i = 0; i < courses; ++i) {
    double e0, n0, e1, n1;
    corner(i, e0, n0);
    corner((i + 1) % courses, e1, n1);
    const double azimuth = std::fmod(std::atan2(e1 - e0, n1 - n0) * 180 / kPi + 360, 360);
    double distance = std::hypot(e1 - e0, n1 - n0);
    if (blunder && i == courses / 2) distance += 47.31;
    const QuadrantBearing b = quadrantBearing(azimuth);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", distance);
    put(t, i,
        {std::string(1, b.ns).c_str(), std::to_string(b.deg).c_str(), std::to_string(b.min).c_str(),
         std::to_string(b.sec).c_str(), std::string(1, b.ew).c_str(), text});
  }
  t.getHighest();
  return t;
}

void BM_AnalyzeBlunder(benchmark::State& state) {
  const int courses = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const std::string spoiled = dir.filePath(QStringLiteral("blunder.map")).toStdString();
  const std::string closed = dir.filePath(QStringLiteral("closed.map")).toStdString();
  if (!writeFileBytes(spoiled, writeMapData(lotOf(courses, true), "Blunder", Unit::Feet, "Standard")) ||
      !writeFileBytes(closed, writeMapData(lotOf(courses, false), "Closed", Unit::Feet, "Standard"))) {
    state.SkipWithError("cannot write the map files");
    return;
  }
  bool failed = false;
  std::string firstSuspect;
  auto analyze = [&](const std::string& file) {
    std::ostringstream out, err;
    if (cli::run({"analyze", file}, out, err) != 0) failed = true;
    benchmark::DoNotOptimize(out.str().size());
    return out.str();
  };
  const std::string report = analyze(spoiled);
  if (report.find("Row " + std::to_string(courses / 2 + 1) + ":") == std::string::npos) {
    state.SkipWithError("the blunder is not found");
    return;
  }
  timeAgainst(
      state, [&] { analyze(spoiled); }, [&] { analyze(closed); });
  if (failed) state.SkipWithError("quorvel-cli analyze failed");
}
// The reference is the same lot closed (no suspects looked for).
BENCHMARK(BM_AnalyzeBlunder)
    ->Arg(5)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel::bench
