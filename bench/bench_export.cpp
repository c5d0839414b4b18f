// quorvel-cli export of the full table to DXF, against its export to
// GeoJSON in the same run (the tool's own code, in process).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "bench/bench_ratio.h"
#include "cli/cli.h"
#include "io/map_file.h"

namespace quorvel::bench {
namespace {

void BM_ExportDxf(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string file = dir.filePath(QStringLiteral("full.map")).toStdString();
  if (!writeFileBytes(file, writeMapData(fullTable(), "Full table", Unit::Feet, "Standard"))) {
    state.SkipWithError("cannot write the map file");
    return;
  }
  const std::string dxf = dir.filePath(QStringLiteral("full.dxf")).toStdString();
  const std::string geojson = dir.filePath(QStringLiteral("full.geojson")).toStdString();
  bool failed = false;
  auto run = [&](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    if (cli::run(args, out, err) != 0) failed = true;
  };
  timeAgainst(
      state,
      [&] {
        run({"export", file, "-o", dxf});
      },
      [&] {
        run({"export", file, "-o", geojson, "--at-lonlat", "-78.64,35.78"});
      });
  if (failed) state.SkipWithError("quorvel-cli export failed");
  state.counters["dxf_bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(dxf)).size());
}
// The reference is the GeoJSON export of the same table.
BENCHMARK(BM_ExportDxf)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel::bench
