#include "cli/cli_printout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>

#include "io/atomic_file.h"
#include "io/file_io.h"
#include "output/data_printout.h"
#include "output/map_printout.h"
#include "qt/printer_surface.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"

namespace quorvel::cli {

namespace {

// The printable area of the PDF page: a quarter inch inside every edge of the
// sheet, where a printer's unprintable border commonly ends. The map printout
// centres the map on the sheet for such a border.
constexpr double kPdfMarginMillimetres = 6.35;
constexpr int kPdfResolution = 1200;

// Message boxes as "message:" lines on stderr, except that a printout that
// could not be made is kept for the tool's own error line.
class OutputDialogs : public LineDialogs {
 public:
  explicit OutputDialogs(std::ostream& err) : LineDialogs(err) {}
  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override {
    if (text.rfind(kPrintFailed, 0) == 0) {
      printFailure = text.substr(std::string(kPrintFailed).size());
      if (!printFailure.empty() && printFailure.back() == '.') printFailure.pop_back();
      return Answer::OK;
    }
    return LineDialogs::messageBox(text, buttons, icon, title);
  }
  std::string printFailure;
};

// The window's map box, scale, unit, settings and print options, on the
// document.
struct Session {
  Session(Document& doc, std::ostream& err, const SettingsFile& settings, const PrintOptions& options)
      : minmap(kMapBoxTwips, kMapBoxTwips), dialogs(err), driver(doc.table, minmap, labels) {
    driver.scale().unit = doc.unit;
    driver.scale().scaleText = doc.scaleText;
    driver.scale().settings = settings.scaleSettings;
    driver.printOptions() = options;
  }
  RasterSurface minmap;
  OutputDialogs dialogs;
  LabelTexts labels;
  RedrawDriver driver;
};

// The print dialog of the tool: one copy on the PDF page.
class PdfPrintHost : public PrintHost {
 public:
  explicit PdfPrintHost(QtPrinterSurface& page) : page_(page) {}
  int printDialog() override { return 1; }
  PrinterSurface& printer() override { return page_; }
  void setBusy(bool) override {}
  std::string printoutDone() override {
    page_.finish();
    return {};
  }
  void showPrintOptions(PrintOptions&) override {}

 private:
  QtPrinterSurface& page_;
};

// Prints through `print` into a PDF document and writes it to `path`.
// Throws UsageError when the document cannot be made or written.
template <typename Print>
void writePdf(const std::string& path, PageSize size, OutputDialogs& dialogs, Print print) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(size == PageSize::A4 ? QPageSize::A4 : QPageSize::Letter));
    writer.setPageMargins(
        QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres),
        QPageLayout::Millimeter);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Quorvel"));
    QtPrinterSurface page(writer, QtPrinterSurface::Jobs::OneDocument, "the PDF cannot be drawn");
    PdfPrintHost host(page);
    print(host);
    page.finish();
  }
  if (!dialogs.printFailure.empty()) throw UsageError("cannot write '" + path + "': " + dialogs.printFailure);
  const std::string failure = writeOutputFile(path, bytes);
  if (!failure.empty()) throw UsageError("cannot write '" + path + "': " + failure);
}

}  // namespace

std::string writeOutputFile(const std::string& path, const QByteArray& bytes) {
  const QString name = QString::fromLocal8Bit(path.c_str());
  const QFileInfo info(name);
  if (info.exists() && !info.isFile() && !info.isDir()) {
    // Opened without waiting: a named pipe that nobody reads fails at once.
    return writeWholeFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  }
  // The program's one atomic writer, which follows a link only where the
  // kernel would (a link another user planted in /tmp is refused).
  return writeFileAtomically(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size()))).reason;
}

void writePrintout(const OutputOptions& o, Document& doc, const SettingsFile& settings, std::ostream& err) {
  Session s(doc, err, settings, printOptionsFor(o, settings.printOptions));
  s.driver.setShowLabels(o.labels);
  if (o.command == "print") {
    // The map the window shows before its print command is enabled.
    s.dialogs.show(s.driver.redrawMap());
    writePdf(o.output, o.page, s.dialogs, [&](PrintHost& host) {
      filePrint(host, s.dialogs, s.driver, doc.table, MapPrintSource{doc.header, o.date});
    });
  } else {
    writePdf(o.output, o.page, s.dialogs,
             [&](PrintHost& host) { filePrintData(host, s.dialogs, doc.table, doc.header); });
  }
}

}  // namespace quorvel::cli
