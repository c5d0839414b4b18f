/*
 * Makes the map printout and the course listing as PDF files and prints the course text. runOutput
 * parses the arguments, loads the document and sets up a Session, whose driver, dialogs and labels
 * the drawing and printing code share. A PDF is built whole in memory by writePdf and goes to
 * writeOutputFile only when no print failure was reported through the dialogs. Failures travel as
 * UsageError up to runOutput, which turns them into one line and exit status 2.
 */
#include "cli/cli_output.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include "cli/cli_calc.h"
#include "io/file_io.h"
#include "output/course_text.h"
#include "output/data_printout.h"
#include "output/map_printout.h"
#include "qt/cp1252.h"
#include "qt/printer_surface.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"

namespace quorvel::cli {

namespace {

// The printable area of the PDF page: a quarter inch inside every edge of the
// sheet, where a printer's unprintable border commonly ends. The map printout
// centres the map on the sheet for such a border.
constexpr double kPdfMarginMillimetres = 6.35;
// Dots per inch. The margin of 6.35 mm is 0.25 inch, which makes 300 dots at this resolution.
constexpr int kPdfResolution = 1200;

// Message boxes as "message:" lines on stderr, except that a printout that
// could not be made is kept for the tool's own error line.
class OutputDialogs : public LineDialogs {
 public:
  explicit OutputDialogs(std::ostream& err) : LineDialogs(err) {}
  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override {
    // Just the text after the prefix is kept, without its final full stop, because writePdf places
    // it at the end of its own message. Other boxes are printed by the base class.
    if (text.rfind(kPrintFailed, 0) == 0) {
      printFailure = text.substr(std::string(kPrintFailed).size());
      if (!printFailure.empty() && printFailure.back() == '.') printFailure.pop_back();
      return Answer::OK;
    }
    return LineDialogs::messageBox(text, buttons, icon, title);
  }
  // Empty while no failure has been reported; writePdf reads it once the printing is over.
  std::string printFailure;
};

// The window's map box, scale, unit, settings and print options, on the
// document.
struct Session {
  // Brings the driver to the state the window would have before the first drawing. `options` is
  // passed apart from `settings` because the command line may have changed the print options.
  Session(Document& doc, std::ostream& err, const SettingsFile& settings, const PrintOptions& options)
      : minmap(kMapBoxTwips, kMapBoxTwips), dialogs(err), driver(doc.table, minmap, dialogs, labels) {
    driver.setUnit(doc.unit);
    driver.setScaleText(doc.scaleText);
    driver.setScaleSettings(settings.scaleSettings);
    driver.printOptions() = options;
  }
  RasterSurface minmap;
  OutputDialogs dialogs;
  LabelTexts labels;
  // Must stay the last member: it is constructed from the three above it, and members are
  // initialised in the order of their declaration.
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
  // Not owned. writePdf declares the page before the host, so the page outlives it.
  QtPrinterSurface& page_;
};

// Prints through `print` into a PDF document and writes it to `path`.
// Throws UsageError when the document cannot be made or written.
template <typename Print>
void writePdf(const std::string& path, PageSize size, OutputDialogs& dialogs, Print print) {
  // Declared outside the block so that it survives the writer.
  QByteArray bytes;
  {
    // The order of these declarations matters: on leaving the block the page is destroyed before
    // the writer, and the writer before the buffer it writes into. After that `bytes` holds the
    // finished document.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Sheet, margins and resolution are set before the page is made from the writer, so that
    // drawing starts with the final layout.
    writer.setPageSize(QPageSize(size == PageSize::A4 ? QPageSize::A4 : QPageSize::Letter));
    writer.setPageMargins(
        QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres),
        QPageLayout::Millimeter);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Quorvel"));
    QtPrinterSurface page(writer, QtPrinterSurface::Jobs::OneDocument, "the PDF cannot be drawn");
    PdfPrintHost host(page);
    print(host);
    // Covers a `print` that returned without calling printoutDone().
    page.finish();
  }
  // Tested before the file is touched, so a failed printout leaves an existing file at `path` as
  // it was.
  if (!dialogs.printFailure.empty()) throw UsageError("cannot write '" + path + "': " + dialogs.printFailure);
  const std::string failure = writeOutputFile(path, bytes);
  if (!failure.empty()) throw UsageError("cannot write '" + path + "': " + failure);
}

}  // namespace

std::string writeOutputFile(const std::string& path, const QByteArray& bytes) {
  const QString name = QString::fromLocal8Bit(path.c_str());
  const QFileInfo info(name);
  // QSaveFile puts a new file in place of the old one, which would replace a device or a pipe, so
  // these are written directly. A directory goes on to QSaveFile, whose open() fails with a
  // fitting message.
  if (info.exists() && !info.isFile() && !info.isDir()) {
    // Opened without waiting: a named pipe that nobody reads fails at once.
    return writeWholeFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  }
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  if (file.write(bytes) != bytes.size()) {
    // The reason is copied first, because cancelWriting() sets an error of its own.
    const std::string why = file.errorString().toStdString();
    file.cancelWriting();
    return why;
  }
  // Here the temporary file takes the target's name; up to this point an older file keeps its
  // content.
  if (!file.commit()) return file.errorString().toStdString();
  return {};
}

bool isOutputCommand(const std::string& word) { return word == "print" || word == "listing" || word == "text"; }

OutputOptions parseOutputArguments(const std::vector<std::string>& args) {
  OutputOptions o;
  if (args.empty() || !isOutputCommand(args.front())) throw UsageError("no output command given");
  o.command = args.front();
  // Record what was typed. The page has a default, so its value alone cannot show whether --page
  // was given, and the checks at the end need to know.
  bool outputSeen = false, pageSeen = false, optionSeen = false;
  SourceArguments source;
  OptionScanner scan(args, 1);
  // Shared by the on and off spellings. A value, as in --description=no, is refused, and when both
  // spellings are given the later one wins.
  auto flag = [&](std::optional<bool>& option, bool on) {
    scan.noValue();
    option = on;
    optionSeen = true;
  };
  while (scan.next()) {
    const std::string& arg = scan.name();
    // Comes first, so that after "--" even "-o" is taken as part of the source.
    if (scan.afterSeparator()) {
      source.take(scan);
    } else if (arg == "-o" || arg == "--output") {
      o.output = scan.value();
      if (o.output.empty()) throw UsageError("option -o needs a file name");
      outputSeen = true;
    } else if (arg == "--page") {
      const std::string p = lowerCase(scan.value());
      if (p == "letter")
        o.page = PageSize::Letter;
      else if (p == "a4")
        o.page = PageSize::A4;
      else
        throw UsageError("bad --page '" + p + "': use letter or a4");
      pageSeen = true;
    } else if (arg == "--no-reference-points" || arg == "--reference-points") {
      flag(o.referencePoints, arg == "--reference-points");
    } else if (arg == "--no-reference-list" || arg == "--reference-list") {
      flag(o.referenceList, arg == "--reference-list");
    } else if (arg == "--no-description" || arg == "--description") {
      flag(o.description, arg == "--description");
    } else if (arg == "--balance-gap" || arg == "--no-balance-gap") {
      flag(o.balanceGap, arg == "--balance-gap");
    } else if (arg == "--size") {
      throw UsageError("--size belongs to plot");
    } else {
      // Whatever is not an output option is left for source.parse() to accept or refuse.
      source.take(scan);
    }
  }
  o.source = source.parse();
  // Returns before the checks below, so asking for help does not require -o.
  if (o.source.command == Command::Help) return o;
  if (o.command == "text") {
    if (outputSeen || pageSeen || optionSeen)
      throw UsageError("text writes to standard output: -o, --page and the print options belong to print and listing");
  } else {
    if (!outputSeen) throw UsageError(o.command + " needs -o FILE.pdf");
    if (o.command == "listing" && optionSeen) throw UsageError("the print options belong to print");
  }
  return o;
}

PrintOptions printOptionsFor(const OutputOptions& o, const PrintOptions& fromSettings) {
  PrintOptions p = fromSettings;
  auto apply = [](int16_t& value, const std::optional<bool>& flag) {
    // An option not given leaves the settings value alone: with ReferenceList 1 in the settings,
    // --no-reference-list makes it 0, and no flag keeps 1.
    if (flag) value = *flag ? 1 : 0;
  };
  apply(p.ReferencePoints, o.referencePoints);
  apply(p.ReferenceList, o.referenceList);
  apply(p.PropertyDescr, o.description);
  apply(p.BalanceGap, o.balanceGap);
  return p;
}

SettingsFile windowSettings() {
  // Needs the application object to exist, since Qt takes the program's directory from it.
  const std::string AppDir = appDirFromDirectory(QCoreApplication::applicationDirPath().toStdString());
  return readSettingsFile(settingsFilePath(AppDir, "quorvel", processEnvironment()));
}

int runOutput(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const OutputOptions o = parseOutputArguments(args);
    if (o.source.command == Command::Help) {
      out << helpText() << calcHelpText() << outputHelpText();
      return 0;
    }
    Document doc = loadDocument(o.source);
    // As the window does after opening a file or a sample.
    doc.table.gethighest();
    const SettingsFile settings = windowSettings();
    Session s(doc, err, settings, printOptionsFor(o, settings.printOptions));

    if (o.command == "text") {
      // The course list is read from the driver after this drawing. It is Windows-1252 text and is
      // converted to UTF-8 for the output.
      s.driver.mindraw();
      out << cp1252ToUtf8(courseListText(doc.table, s.driver.courseList()));
    } else if (o.command == "print") {
      // The map the window shows before its print command is enabled; the
      // printout's scale line reads the AutoScale caption it leaves.
      s.driver.mindraw();
      writePdf(o.output, o.page, s.dialogs, [&](PrintHost& host) {
        Fileprint(host, s.dialogs, s.driver, doc.table, MapPrintSource{doc.header, s.labels.Autoscalebox});
      });
    } else {
      // The listing takes its content from the table and the header alone, so no map is drawn
      // first.
      writePdf(o.output, o.page, s.dialogs,
               [&](PrintHost& host) { Fileprintdata(host, s.dialogs, doc.table, doc.header); });
    }
    out.flush();
    return 0;
  } catch (const UsageError& e) {
    err << "quorvel-cli: " << e.what() << '\n';
    return 2;
  }
}

std::string outputHelpText() {
  // The leading line break sets this part off from the help texts that runOutput prints before it.
  return "\n"
         "Output commands (the printouts as PDF, the copied course text):\n"
         "  print SOURCE -o FILE.pdf\n"
         "                         the map printout of Print Map: the description, the\n"
         "                         map at its printing scale (a number in the scale box\n"
         "                         is a true scale: 100 with Feet is 1 inch per 100 feet),\n"
         "                         the north arrow, the scale line and the reference list;\n"
         "                         one page, two when the list does not fit\n"
         "  listing SOURCE -o FILE.pdf\n"
         "                         the data printout of Print Data: the course table\n"
         "  text SOURCE            the text of Cop&y Data to Clipboard on standard output\n"
         "                         (UTF-8, one call a row, lines ended by CR LF)\n"
         "\n"
         "Output options:\n"
         "  --page letter|a4       the sheet (default letter); the printable area lies a\n"
         "                         quarter inch inside its edges\n"
         "  --no-reference-points  print: no course numbers on the map\n"
         "  --no-reference-list    print: no reference list (and no unit label)\n"
         "  --no-description       print: no property description at the top\n"
         "  --balance-gap          print: the misclosure spread over the straight courses\n"
         "  --reference-points, --reference-list, --description, --no-balance-gap\n"
         "                         the opposites\n"
         "The print options start from the settings file the window reads (quorvel.ini\n"
         "beside the program, else in the user's configuration directory), as do the\n"
         "drawing lengths of the numeric scales. Message boxes of these commands go to\n"
         "standard error. A PDF that cannot be written: one line on standard error,\n"
         "exit status 2, and no file is left behind.\n";
}

}  // namespace quorvel::cli
