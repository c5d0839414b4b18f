// quorvel-cli's batch report: files per second over 2,000 map data files,
// copies of the six samples, in one call (the tool's own loop, in process:
// the one process start of a real call is left out).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "cli/cli.h"
#include "core/course_table.h"
#include "io/map_file.h"
#include "io/samples.h"

namespace quorvel::bench {
namespace {

constexpr int kBatchFiles = 2000;

// The samples written into `dir` and the arguments of a report over
// `files` copies of them; empty when they cannot be written.
std::vector<std::string> batchOf(const QTemporaryDir& dir, int files, int jobs) {
  std::vector<std::string> args = {"report", "--jobs", std::to_string(jobs)};
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    const std::optional<std::string> header = loadSample(k, table);
    const std::string file = dir.filePath(QStringLiteral("sample%1.map").arg(k)).toStdString();
    if (!header || !writeFileBytes(file, writeMapData(table, *header, Unit::Feet, "Standard"))) return {};
  }
  for (int i = 0; i < files; ++i) {
    args.push_back(dir.filePath(QStringLiteral("sample%1.map").arg(i % kSampleCount + 1)).toStdString());
  }
  return args;
}

void BM_CliBatchReport(benchmark::State& state) {
  QTemporaryDir dir;
  const std::vector<std::string> args = batchOf(dir, kBatchFiles, static_cast<int>(state.range(0)));
  if (args.empty()) {
    state.SkipWithError("cannot write the samples");
    return;
  }
  for (auto _ : state) {
    std::ostringstream out, err;
    if (cli::run(args, out, err) != 0) {
      state.SkipWithError(("quorvel-cli report failed: " + err.str()).c_str());
      break;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["files_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBatchFiles, benchmark::Counter::kIsRate);
}
// --jobs 1 is the one-core figure.
BENCHMARK(BM_CliBatchReport)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same batch with --jobs state.range(0) against --jobs 1 in the same
// run; "speed_up" is how many times faster it is.
void BM_CliBatchSpeedUp(benchmark::State& state) {
  QTemporaryDir dir;
  const std::vector<std::string> many = batchOf(dir, kBatchFiles, static_cast<int>(state.range(0)));
  const std::vector<std::string> one = batchOf(dir, kBatchFiles, 1);
  if (many.empty() || one.empty()) {
    state.SkipWithError("cannot write the samples");
    return;
  }
  bool failed = false;
  auto run = [&](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    if (cli::run(args, out, err) != 0) failed = true;
    benchmark::DoNotOptimize(out.str().size());
  };
  timeAgainst(
      state, [&] { run(many); }, [&] { run(one); });
  if (failed) state.SkipWithError("quorvel-cli report failed");
  if (state.counters.count("ratio")) state.counters["speed_up"] = 1 / state.counters["ratio"];
}
BENCHMARK(BM_CliBatchSpeedUp)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::bench
