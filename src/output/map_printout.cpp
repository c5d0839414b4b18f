#include "output/map_printout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/number.h"
#include "core/number_format.h"
#include "core/row_pass.h"
#include "output/course_text.h"
#include "output/page_text.h"
#include "output/plat_legend.h"
#include "output/print_job.h"
#include "render/label_text.h"
#include "render/map_overlay.h"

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
    std::snprintf(buf, sizeof buf, "%.6g", v * paper / (feet ? settings.scaleEnglish : settings.scaleMetric));
    n = std::strtod(buf, nullptr);
  } else {
    n = std::round(paper / printScale);
  }
  if (!(n > 0) || !std::isfinite(n)) return "";
  const std::string number = formatGeneral(n);
  return feet ? "Scale 1 in = " + number + " ft" : "Scale 1:" + number;
}

double referenceListHeight(const PrinterSurface& printer, int rowExtent) {
  return (rowExtent / 2 + 1) * printer.textHeight("ABC");
}

namespace {

void step(PrinterSurface& p, double dx, double dy) { p.lineStep(p.currentX(), p.currentY(), dx, dy); }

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
  p.setCurrentY(p.currentY() - 60);
  step(p, 0, -120);
  step(p, 60, 120);
  step(p, 0, -120);
}

// The rows of the list from first to last that it prints: those the last
// redraw reached, with a description.
std::vector<int> listedRows(const CourseList& list, int first, int last) {
  std::vector<int> rows;
  for (int r = std::max(first, 0); r <= last && r < static_cast<int>(list.size()); ++r) {
    if (!trimmedView(list[static_cast<size_t>(r)].description).empty()) rows.push_back(r);
  }
  return rows;
}

// Prints rows of the reference list down a column; returns the x where its
// widest row ends (the column's start when it prints nothing).
double referenceColumn(PrinterSurface& p, const CourseList& list, const std::vector<int>& rows, int column) {
  double right = kNumberX[column];
  for (int r : rows) {
    const CourseEntry& e = list[static_cast<size_t>(r)];
    p.setCurrentX(kNumberX[column]);
    if (trimmedView(e.description) == "New") {
      p.setCurrentX(kCallX[column]);
      right = std::max(right, kCallX[column] + p.textWidth(" " + e.description));
      p.print(" " + e.description);
    } else {
      p.printKeep(formatSigned(e.number) + " ");
      p.setCurrentX(kCallX[column]);
      right = std::max(right, kCallX[column] + p.textWidth(e.description));
      p.print(e.description);
    }
  }
  return right;
}

// Where the tables go on a page, in its user coordinates.
struct TableRegion {
  double left, top, right, bottom;
};

// The tables laid out down the region from its top at `scale` of the
// printer's font, in columns: a table
// that reaches past the region's bottom goes on at the top of the next
// column (its title marked as continued), and a column that would reach
// past the region's right edge starts the next page, whose region is
// `next`. Without `split` the tables must fit the first region whole, in
// its columns: nothing is returned where they do not. Each page's tables.
std::vector<std::vector<PlacedTable>> flowTables(const std::vector<TextTable>& tables, const TextMeasure& measure,
                                                 double scale, const TableRegion& first, const TableRegion& next,
                                                 bool split) {
  std::vector<std::vector<PlacedTable>> pages(1);
  TableRegion at = first;
  double x = at.left, y = at.top, column = 0;
  auto nextPage = [&] {
    pages.emplace_back();
    at = next;
    x = at.left;
    y = at.top;
    column = 0;
  };
  // The next column, for a table `width` wide; false where that needs a
  // page the tables may not take.
  auto newColumn = [&](double width) {
    x += column + kTableGap;
    y = at.top;
    column = 0;
    if (x + width <= at.right) return true;
    if (!split) return false;
    nextPage();
    return true;
  };
  for (const TextTable& t : tables) {
    // The height of a row, from the title and the heading alone.
    const PlacedTable bare = arrangeTable({t.title, t.heading, {}}, measure, scale, 0, 0);
    const double rowH = bare.bounds.bottom / 2;
    size_t done = 0;
    while (done < t.rows.size()) {
      const size_t rest = t.rows.size() - done;
      const double room = at.bottom - y;
      size_t fits = room >= 3 * rowH ? static_cast<size_t>(room / rowH) - 2 : 0;
      if (fits == 0 && y == at.top && pages.size() == 1 && split) {
        // The first region has no room left below what precedes it (a
        // reference list as long as the page): the next page.
        nextPage();
        continue;
      }
      // At the top of a column a row always goes, so that a page too short
      // for more still moves the table on.
      if (y == at.top) fits = std::max<size_t>(fits, 1);
      // Whole, or a piece where pieces may be made: of at least a few rows
      // unless it starts a column.
      const bool whole = fits >= rest;
      if (!whole && (!split || (y > at.top && fits < 3))) {
        if (y == at.top && !split) return {};
        if (!newColumn(bare.bounds.right)) return {};
        continue;
      }
      const size_t rowsHere = std::min(rest, fits);
      TextTable piece{done == 0 ? t.title : t.title + kTableContinued, t.heading, {}};
      piece.rows.assign(t.rows.begin() + static_cast<long>(done), t.rows.begin() + static_cast<long>(done + rowsHere));
      PlacedTable placed = arrangeTable(piece, measure, scale, x, y);
      const double width = placed.bounds.right - placed.bounds.left;
      if (!split && x + width > at.right) return {};
      if (x > at.left && x + width > at.right) {
        // Too wide for what the page has left: the next page.
        if (!split) return {};
        nextPage();
        continue;
      }
      column = std::max(column, width);
      y = placed.bounds.bottom + kTableGap / 2;
      pages.back().push_back(std::move(placed));
      done += rowsHere;
      if (done < t.rows.size() && !newColumn(width)) return {};
    }
    y += kTableGap / 2;
  }
  return pages;
}

}  // namespace

Notices printMapCopy(PrinterSurface& p, RedrawDriver& driver, CourseTable& table, const MapPrintSource& source) {
  const PrintOptions options = driver.printOptions();
  const double W = p.width(), H = p.height();

  p.setScaleLeft(kLeft);
  p.setScaleTop(kTop);
  setCurrent(p, 0, 0);
  p.setFontSize(kDescriptionPoints);
  p.setFontBold(false);

  printWrapped(p, options.propertyDescr == 1 ? trimmed(source.header) : std::string(), W - kDescriptionMargin);

  table.getHighest();
  const int E = table.rowExtent();
  const double listHeight = referenceListHeight(p, E);

  // The title block at the foot of the first page: the list, the tables and
  // the north arrow with its scale line keep above the most it may take.
  p.setFontSize(kListPoints);
  const double blockWidth = W - plat_legend::kLeft - plat_legend::kRightMargin;
  // Its title is the description's first line where the page prints the
  // description.
  const std::string title = options.propertyDescr == 1 ? source.header : std::string();
  // The figures the print pass will find, from the table as it stands.
  std::optional<GroundTraverse> ground;
  try {
    Notices ignored;
    ground = groundTraverse(rowPass(table, std::min(E, 200) + 1, ignored));
  } catch (const std::exception&) {
    // The print pass fails as well, and names why; the block holds room
    // for what the table starts.
  }
  const double reserve =
      platLegendReserve(p, table, E, ground ? &*ground : nullptr, driver.scale().unit, title, blockWidth);
  const double listLine = p.textHeight("ABC");
  const double blockTop = H - plat_legend::kBottomMargin - reserve;
  // The first page's lower block starts Height - kListTop down.
  const double firstBottom = blockTop - kBlockGap - (H - kListTop);
  // The list takes the first page when the estimate allows it and its rows,
  // printed in the list's font, end above the block.
  const double listRows = E / 2 + 1;
  const bool secondPage = listHeight > kListFits || listRows * listLine > firstBottom;

  // The arrow's base, and below it the two empty lines and the scale line;
  // never higher than above a list, the map's band ending there.
  p.setFontSize(kDescriptionPoints);
  const double arrowBase = std::max(
      H - kArrowAboveList, std::min(H - (!secondPage && options.referenceList == 1 ? kArrowAboveList : kArrowNoList),
                                    blockTop - kTableGap / 2 - 3 * listLine));
  p.setCurrentX(-240);
  p.setCurrentY(p.scaleTop() + arrowBase);
  northArrow(p);

  p.setFontSize(kListPoints);
  p.setFontBold(false);
  p.setScaleLeft(kLowerLeft);
  p.setCurrentX(0);
  p.print("");
  p.print("");
  // The scale line stands here; it is printed once the map is drawn, so
  // that it tells the scale the map was drawn at.
  const double scaleX = p.currentX(), scaleY = p.currentY(), scaleTop = p.scaleTop();

  setCurrent(p, 0, 0);
  const Notices notices = driver.redrawMap();
  describeCourses(table, driver.courseList());
  const double printScale = driver.state().scaleFactor;

  p.setFontSize(kListPoints);
  p.setFontBold(false);
  p.setScaleLeft(kLowerLeft);
  p.setScaleTop(scaleTop);
  setCurrent(p, scaleX, scaleY);
  const std::string scaleLine =
      scaleLineText(printScale, driver.scale().unit, driver.scale().scaleText, driver.scale().settings);
  p.printKeep(scaleLine);

  // The title block at the foot of the first page.
  const PlatLegend legend = platLegend(driver.ground(), driver.scale().unit, printScale, W,
                                       source.date.empty() ? todaysDate() : source.date, title, scaleLine);
  p.setScaleLeft(0);
  p.setScaleTop(0);
  drawPlatLegend(p, legend, printScale, plat_legend::kLeft,
                 H - plat_legend::kBottomMargin - platLegendHeight(p, legend, printScale, blockWidth), blockWidth);

  p.setScaleLeft(kLowerLeft);
  p.setCurrentX(0);
  p.setScaleTop(kListTop - H);
  p.setCurrentY(0);

  if (secondPage) {
    p.setScaleTop(kSecondPageTop);
    p.newPage();
    printWrapped(p, source.header, W - kDescriptionMargin);
    p.print("");
    step(p, W - kRuleMargin, 0);
    p.print("");
  }

  // The reference list's columns: where each ends, to the right and below.
  const float listTop = p.currentY();
  double leftRight = 0, rightRight = kNumberX[1];
  float leftBottom = listTop, rightBottom = listTop;
  if (options.referenceList == 1) {
    const CourseList& list = driver.courseList();
    const std::vector<int> left = listedRows(list, 0, E / 2), right = listedRows(list, E / 2 + 1, E + 1);
    // The second page holds the list in its two halves where they fit it;
    // a longer list runs on down the columns, left then right, and on the
    // pages after, so that no row is printed past the page's foot.
    const double line = p.textHeight("ABC"), bottom = H + kSecondPageTop - kTableBottom;
    const size_t perColumn = line > 0 ? static_cast<size_t>(std::max(1.0, std::floor((bottom - listTop) / line))) : 1;
    if (!secondPage || std::max(left.size(), right.size()) <= perColumn) {
      leftRight = referenceColumn(p, list, left, 0);
      leftBottom = p.currentY();
      p.setCurrentY(listTop);
      rightRight = referenceColumn(p, list, right, 1);
      rightBottom = p.currentY();
    } else {
      std::vector<int> all = left;
      all.insert(all.end(), right.begin(), right.end());
      const size_t perPage = 2 * perColumn;
      size_t done = 0;
      float top = listTop;
      for (size_t page = 0; done < all.size(); ++page) {
        if (page > 0) {
          p.setScaleTop(kSecondPageTop);
          p.newPage();
          top = 0;
        }
        const size_t onPage = std::min(perPage, all.size() - done);
        const std::vector<int> first(all.begin() + static_cast<long>(done),
                                     all.begin() + static_cast<long>(done + std::min(onPage, perColumn)));
        const std::vector<int> second(all.begin() + static_cast<long>(done + first.size()),
                                      all.begin() + static_cast<long>(done + onPage));
        p.setCurrentY(top);
        leftRight = referenceColumn(p, list, first, 0);
        leftBottom = p.currentY();
        p.setCurrentY(top);
        rightRight = referenceColumn(p, list, second, 1);
        rightBottom = second.empty() ? top : p.currentY();
        done += onPage;
      }
    }
  }

  const std::vector<TextTable>& tables = driver.printLabels().tables;
  if (!tables.empty()) {
    // In the size of the labels on the map.
    const double size = driver.printLabels().labelSize;
    // The tables end where the description's lines may end, and
    // kTableBottom above the bottom of the sheet. In the first page's lower
    // block y = 0 lies Height - kListTop below the top of the printable
    // area.
    const double right = W - kDescriptionMargin - kLeft + kLowerLeft;
    const TextMeasure measure = measureOn(p);
    const TableRegion next{0, 0, right, H + kSecondPageTop - kTableBottom};
    std::vector<std::vector<PlacedTable>> pages;
    if (!secondPage) {
      // Beside the list: right of both its columns, else under its right
      // column; with no list, right of the north arrow's scale line.
      const double bottom = std::min(kListTop - kTableBottom, firstBottom);
      std::vector<TableRegion> beside;
      if (options.referenceList == 1) {
        beside.push_back({std::max(leftRight, rightRight) + kTableGap, listTop, right, bottom});
        beside.push_back({std::max(kNumberX[1], leftRight + kTableGap), rightBottom + kTableGap / 2, right, bottom});
      } else {
        beside.push_back({p.textWidth(scaleLine) + kTableGap, listTop, right, bottom});
      }
      for (const TableRegion& r : beside) {
        pages = flowTables(tables, measure, size, r, next, false);
        if (!pages.empty()) break;
      }
      if (pages.empty()) {
        // On a page of their own, after the description and its rule as
        // the second page of a long list starts.
        p.setScaleTop(kSecondPageTop);
        p.newPage();
        printWrapped(p, source.header, W - kDescriptionMargin);
        p.print("");
        step(p, W - kRuleMargin, 0);
        p.print("");
        leftBottom = rightBottom = p.currentY();
      }
    }
    if (pages.empty()) {
      const double below = std::max(leftBottom, rightBottom) + kTableGap / 2;
      pages = flowTables(tables, measure, size, {0, below, right, next.bottom}, next, true);
    }
    for (size_t page = 0; page < pages.size(); ++page) {
      if (page > 0) {
        p.setScaleTop(kSecondPageTop);
        p.newPage();
      }
      for (const PlacedTable& t : pages[page]) drawTable(p, t);
    }
  }

  p.endDoc();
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
    driver.state().printPass = true;
    driver.setPrinter(&printer);
    driver.minmap().cls();
    host.setBusy(true);
  }
  ~PrintPassScope() {
    driver.state().printPass = false;
    driver.setPrinter(nullptr);
    driver.minmap().cls();
    saved.restore(printer);
    host.setBusy(false);
  }
};

}  // namespace

void filePrint(PrintHost& host, Dialogs& dialogs, RedrawDriver& driver, CourseTable& table,
               const MapPrintSource& source) {
  runPrintJob(
      host, dialogs, [&](PrinterSurface& printer) { return PrintPassScope(driver, host, printer); },
      [&](PrinterSurface& printer) { dialogs.show(printMapCopy(printer, driver, table, source)); });
}

}  // namespace quorvel
