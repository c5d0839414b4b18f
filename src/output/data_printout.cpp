#include "output/data_printout.h"

#include "output/page_text.h"
#include "output/print_job.h"

namespace quorvel {

using namespace data_page;

namespace {

void rule(PrinterSurface& p) {
  p.setCurrentX(0);
  p.lineStep(p.currentX(), p.currentY(), p.width() - kRightMargin, 0);
}

// The ten texts at their tab columns, ending the line after the last.
template <typename TextOf>
void columnsLine(PrinterSurface& p, TextOf textOf) {
  for (size_t i = 0; i < kFieldCount; ++i) {
    p.tabTo(kDataColumns[i].column);
    const std::string text = textOf(kDataColumns[i]);
    if (i + 1 < kFieldCount)
      p.printKeep(text);
    else
      p.print(text);
  }
}

// The printer's font and the busy pointer for the copies, put back after
// them.
struct DataPrintScope {
  PrintHost& host;
  PrinterSurface& printer;
  PrinterFont saved;

  // The font is saved in the initialiser list, before the body changes it.
  DataPrintScope(PrintHost& h, PrinterSurface& p) : host(h), printer(p), saved(PrinterFont::of(p)) {
    printer.setFontName("Courier");
    printer.setFontSize(kPoints);
    printer.setFontBold(false);
    host.setBusy(true);
  }
  ~DataPrintScope() {
    host.setBusy(false);
    saved.restore(printer);
  }
};

}  // namespace

void printDataCopy(PrinterSurface& p, const CourseTable& table, const std::string& header) {
  p.setScaleLeft(kLeft);
  p.setScaleTop(0);
  setCurrent(p, 0, 0);
  p.print("");
  p.print("");
  printWrapped(p, header, p.width() - kRightMargin);
  p.print("");
  p.print("");
  rule(p);
  p.print("");
  columnsLine(p, [](const DataColumn& c) { return std::string(c.header); });
  rule(p);
  p.print("");
  const int last = table.rowExtent() + 1;
  for (int r = 0; r <= last; ++r) {
    const CourseRow& row = table.row(r);
    if (row.empty()) continue;
    columnsLine(p, [&row](const DataColumn& c) { return row.field(c.field); });
  }
  p.print("end");
  p.endDoc();
}

void filePrintData(PrintHost& host, Dialogs& dialogs, const CourseTable& table, const std::string& header) {
  runPrintJob(
      host, dialogs, [&](PrinterSurface& printer) { return DataPrintScope(host, printer); },
      [&](PrinterSurface& printer) { printDataCopy(printer, table, header); });
}

}  // namespace quorvel
