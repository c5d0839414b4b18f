#include "output/map_printout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number.h"
#include "core/number_format.h"
#include "output/course_text.h"
#include "output/page_text.h"
#include "output/plat_legend.h"
#include "output/print_job.h"

namespace quorvel {

using namespace map_page;

std::string scaleLineText(double printScale, Unit unit, const std::string& scaleText, const ScaleSettings& settings) {
  if (!(printScale > 0) || !std::isfinite(printScale)) return "";
  const bool feet = unit == Unit::Feet;
  // Ground units to one inch of paper with feet, to one of paper otherwise.
  const double paper = feet ? kTwipsPerInch : kTwipsPerMeter;
  const double v = readNumber(scaleText);
  double n;
  if (v != 0) {
    // The number as the scale box says it, worked out through the drawing
    // length it was printed with; six significant digits take away what
    // single precision added (62.5, not 62.4999975).
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v * paper / (feet ? settings.ScaleEnglish : settings.ScaleMetric));
    n = std::strtod(buf, nullptr);
  } else {
    n = std::round(paper / printScale);
  }
  if (!(n > 0) || !std::isfinite(n)) return "";
  const std::string number = formatGeneral(n);
  return feet ? "Scale 1 in = " + number + " ft" : "Scale 1:" + number;
}

double ReferenceListHeight(const PrinterSurface& printer, int RowExtent) {
  return (RowExtent / 2 + 1) * printer.TextHeight("ABC");
}

namespace {

void step(PrinterSurface& p, double dx, double dy) { p.LineStep(p.CurrentX(), p.CurrentY(), dx, dy); }

// The arrow outline from its base, then the letter N inside the shaft; leaves
// the current point at the top of the N.
void northArrow(PrinterSurface& p) {
  step(p, 0, -300);
  step(p, -120, 0);
  step(p, 240, -240);
  step(p, 240, 240);
  step(p, -120, 0);
  step(p, 0, 300);
  step(p, -240, 0);
  p.setCurrentX(-150);
  p.setCurrentY(p.CurrentY() - 60);
  step(p, 0, -120);
  step(p, 60, 120);
  step(p, 0, -120);
}

void referenceColumn(PrinterSurface& p, const CourseList& list, int first, int last, int column) {
  for (int r = first; r <= last; ++r) {
    if (r < 0 || r >= static_cast<int>(list.size())) continue;  // rows the last redraw did not reach
    const CourseEntry& e = list[static_cast<size_t>(r)];
    const std::string_view call = trimmedView(e.Description);
    if (call.empty()) continue;
    p.setCurrentX(kNumberX[column]);
    if (call == "New") {
      p.setCurrentX(kCallX[column]);
      p.Print(" " + e.Description);
    } else {
      p.PrintKeep(formatSigned(e.Number) + " ");
      p.setCurrentX(kCallX[column]);
      p.Print(e.Description);
    }
  }
}

}  // namespace

Notices printMapCopy(PrinterSurface& p, RedrawDriver& driver, CourseTable& table, const MapPrintSource& source) {
  const PrintOptions options = driver.printOptions();
  const double W = p.Width(), H = p.Height();

  p.setScaleLeft(kLeft);
  p.setScaleTop(kTop);
  p.setCurrent(0, 0);
  p.setFontSize(kDescriptionPoints);
  p.setFontBold(false);

  printWrapped(p, options.PropertyDescr == 1 ? trimmed(source.header) : std::string(), W - kDescriptionMargin);

  table.gethighest();
  const int E = table.RowExtent();
  const double listHeight = ReferenceListHeight(p, E);
  const bool secondPage = listHeight > kListFits;

  p.setCurrentX(-240);
  p.setCurrentY(p.ScaleTop() + H - (!secondPage && options.ReferenceList == 1 ? kArrowAboveList : kArrowNoList));
  northArrow(p);

  p.setFontSize(kListPoints);
  p.setFontBold(false);
  p.setScaleLeft(kLowerLeft);
  p.setCurrentX(0);
  p.Print("");
  p.Print("");
  // The scale line stands here; it is printed once the map is drawn, so
  // that it tells the scale the map was drawn at.
  const double scaleX = p.CurrentX(), scaleY = p.CurrentY(), scaleTop = p.ScaleTop();

  p.setCurrent(0, 0);
  const Notices notices = driver.mindraw();
  describecourses(table, driver.courseList());
  const double printScale = driver.state().ScaleFactor;

  p.setFontSize(kListPoints);
  p.setFontBold(false);
  p.setScaleLeft(kLowerLeft);
  p.setScaleTop(scaleTop);
  p.setCurrent(scaleX, scaleY);
  p.PrintKeep(scaleLineText(printScale, driver.unit(), driver.scaleText(), driver.scaleSettings()));

  // The legend at the foot of the first page: the scale bar, the areas, the
  // closures and the date.
  const PlatLegend legend =
      platLegend(driver.ground(), driver.unit(), printScale, W, source.date.empty() ? todaysDate() : source.date);
  p.setScaleLeft(0);
  p.setScaleTop(0);
  drawPlatLegend(p, legend, printScale, plat_legend::kLeft,
                 H - plat_legend::kBottomMargin - platLegendHeight(p, legend));

  p.setScaleLeft(kLowerLeft);
  p.setCurrentX(0);
  p.setScaleTop(kListTop - H);
  p.setCurrentY(0);

  if (secondPage) {
    p.setScaleTop(kSecondPageTop);
    p.NewPage();
    printWrapped(p, source.header, W - kDescriptionMargin);
    p.Print("");
    step(p, W - kRuleMargin, 0);
    p.Print("");
  }

  if (options.ReferenceList == 1) {
    const CourseList& list = driver.courseList();
    const float top = p.CurrentY();
    referenceColumn(p, list, 0, E / 2, 0);
    p.setCurrentY(top);
    referenceColumn(p, list, E / 2 + 1, E + 1, 1);
  }

  p.EndDoc();
  return notices;
}

namespace {

// Everything the command changes for its duration, put back however it ends.
struct PrintPassScope {
  RedrawDriver& driver;
  PrintHost& host;
  PrinterSurface& printer;
  PrinterFont saved;

  PrintPassScope(RedrawDriver& d, PrintHost& h, PrinterSurface& p)
      : driver(d), host(h), printer(p), saved(PrinterFont::of(p)) {
    printer.setFontName("Arial");
    driver.state().PrintPass = true;
    driver.setPrinter(&printer);
    driver.minmap().Cls();
    host.setBusy(true);
  }
  ~PrintPassScope() {
    driver.state().PrintPass = false;
    driver.setPrinter(nullptr);
    driver.minmap().Cls();
    saved.restore(printer);
    host.setBusy(false);
  }
};

}  // namespace

void Fileprint(PrintHost& host, Dialogs& dialogs, RedrawDriver& driver, CourseTable& table,
               const MapPrintSource& source) {
  runPrintJob(
      host, dialogs, [&](PrinterSurface& printer) { return PrintPassScope(driver, host, printer); },
      [&](PrinterSurface& printer) { dialogs.show(printMapCopy(printer, driver, table, source)); });
}

}  // namespace quorvel
