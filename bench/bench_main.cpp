// The benchmarks' main: a GUI application on the offscreen platform, or, with
// --bench-child=NAME, one of the child processes the process benchmarks time.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstring>
#include <string>

#include "bench/bench_process.h"
#include "cli/cli_qt_painter.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const char* childFlag = "--bench-child=";
  if (argc > 1 && std::strncmp(argv[1], childFlag, std::strlen(childFlag)) == 0)
    return quorvel::bench::runChild(argv[1] + std::strlen(childFlag), argc, argv);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  quorvel::cli::usePainter(quorvel::cli::qtPainter());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
