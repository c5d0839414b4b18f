#include "output/map_printout.h"

#include "core/number.h"
#include "core/number_format.h"
#include "output/course_text.h"
#include "output/page_text.h"
#include "output/print_job.h"

namespace quorvel {

using namespace map_page;

std::string scaleLineText(const std::string& scaleText, const std::string& autoscaleCaption) {
  const double v = readNumber(scaleText);
  if (v != 0) return "Scale = 1:" + formatGeneral(v);
  const size_t eq = autoscaleCaption.find('=');
  if (eq != std::string::npos) return "Scale = 1:" + autoscaleCaption.substr(eq + 1);
  return "";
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

  const std::string scaleLine = scaleLineText(driver.scaleText(), source.autoscaleCaption);
  p.setFontSize(kListPoints);
  p.setFontBold(false);
  p.setScaleLeft(kLowerLeft);
  p.setCurrentX(0);
  p.Print("");
  p.Print("");
  p.PrintKeep(scaleLine);
  if (options.ReferenceList == 1) {
    if (driver.unit() == Unit::Feet)
      p.Print(" (Feet)");
    else if (driver.unit() == Unit::Meters)
      p.Print(" (Meters)");
  }

  p.setCurrent(0, 0);
  const Notices notices = driver.mindraw();
  describecourses(table, driver.courseList());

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
