// How long one page of a scanned deed takes: a letter page at 300 dpi, full
// of description in 12-point type, straightened, cleaned and recognised on
// one thread (the recognition's own threads are off: pages are read one a
// thread); and the same page read from a PNG file, decoding included.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "scan/scan_job.h"
#include "scan/scan_module.h"
#include "scan/scan_reading.h"

namespace {

using namespace quorvel;

const char* const kCourse =
    "thence South 12°34'56\" East 208.71 feet along said road to an iron pipe; thence South 77°25'04\" West 150.00 "
    "feet to a stone; thence along a curve to the right having a radius of 500.00 feet, an arc length of 109.08 feet "
    "and a chord bearing North 30°00'00\" East 108.87 feet; thence N 2°15' E 99.50 feet; ";

// A letter page (2550 x 3300) with the text from margin to margin, turned
// by half a degree as a scanner would.
QImage letterPage() {
  QImage page(2550, 3300, QImage::Format_Grayscale8);
  page.fill(255);
  QPainter p(&page);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(50);
  p.setFont(font);
  p.translate(1275, 1650);
  p.rotate(0.5);
  p.translate(-1275, -1650);
  QString text = QStringLiteral("BEGINNING at an iron rod; ");
  for (int i = 0; i < 9; ++i) text += QString::fromUtf8(kCourse);
  p.drawText(QRect(240, 240, 2070, 2820), Qt::TextWordWrap, text);
  return page;
}

scan::ScanEngines* engines(benchmark::State& state) {
  std::string problem;
  scan::ScanEngines* e = scan::loadScanEngines(problem, QUORVEL_SCAN_MODULE);
  if (!e) state.SkipWithError(problem.c_str());
  return e;
}

void BM_RecognizePage(benchmark::State& state) {
  scan::ScanEngines* e = engines(state);
  if (!e) return;
  std::string problem;
  std::unique_ptr<scan::PageRecognizer> r = e->recognizer(problem);
  const QImage img = letterPage();
  scan::GreyImage page;
  page.width = img.width();
  page.height = img.height();
  for (int y = 0; y < img.height(); ++y)
    page.pixels.insert(page.pixels.end(), img.constScanLine(y), img.constScanLine(y) + img.width());
  size_t words = 0;
  for (auto _ : state) {
    scan::ScanControl control;
    const scan::RecognizedPage out = r->recognize(page, 300, false, scan::ScanLimits{}, control);
    words = out.words.size();
    benchmark::DoNotOptimize(out.words.data());
  }
  state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_RecognizePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanPageFile(benchmark::State& state) {
  scan::ScanEngines* e = engines(state);
  if (!e) return;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.png"));
  letterPage().save(path);
  size_t calls = 0;
  for (auto _ : state) {
    scan::ScanControl control;
    scan::ScanOutcome o = scan::scanFile(*e, path.toStdString(), scan::ScanRequest{}, control);
    calls = scan::readScannedDeed(std::move(o.pages)).reading.calls.size();
  }
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_ScanPageFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
