// quorvel-cli's batch report: files per second over 2,000 map data files,
// copies of the six samples, in one call (the tool's own loop, in process:
// the one process start of a real call is left out).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/course_table.h"
#include "io/map_file.h"
#include "io/samples.h"

namespace quorvel::bench {
namespace {

constexpr int kBatchFiles = 2000;

void BM_CliBatchReport(benchmark::State& state) {
  QTemporaryDir dir;
  std::vector<std::string> args = {"report", "--jobs", std::to_string(state.range(0))};
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    const std::optional<std::string> header = loadSample(k, table);
    const std::string file = dir.filePath(QStringLiteral("sample%1.map").arg(k)).toStdString();
    if (!header || !writeFileBytes(file, writeMapData(table, *header, Unit::Feet, "Standard"))) {
      state.SkipWithError("cannot write the samples");
      return;
    }
  }
  for (int i = 0; i < kBatchFiles; ++i) {
    args.push_back(dir.filePath(QStringLiteral("sample%1.map").arg(i % kSampleCount + 1)).toStdString());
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

}  // namespace
}  // namespace quorvel::bench
