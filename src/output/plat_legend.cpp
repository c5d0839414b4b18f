#include "output/plat_legend.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/number.h"
#include "core/number_format.h"
#include "render/map_overlay.h"

namespace quorvel {

using namespace plat_legend;

std::string closureWords(const GroundLot& lot, Unit unit) {
  const LotClosure c = lotClosure(lot);
  switch (c.kind) {
    case ClosureKind::Closes:
      return "closes";
    case ClosureKind::ClosedByCourse:
      return closedByText(*c.closingCourse, unit);
    case ClosureKind::Open:
      break;
  }
  std::string words = c.precision ? "precision " + precisionText(*c.precision) + ", " : std::string();
  return words + "misclosure " + lengthWithUnit(c.misclosure, unit) + ", end to POB " + bearingText(c.closingAzimuth);
}

std::string titleOf(const std::string& header) {
  const size_t end = header.find_first_of("\r\n");
  return trimmed(header.substr(0, end));
}

PlatLegend platLegend(const GroundTraverse* ground, Unit unit, double scale, double pageWidth, const std::string& date,
                      const std::string& header, const std::string& scaleLine) {
  PlatLegend legend;
  legend.title = titleOf(header);
  if (!date.empty()) legend.date = "Date: " + date;
  if (!scaleLine.empty()) {
    // The unit of the lengths and areas; the unnamed unit has none.
    const char* name = unit == Unit::Feet ? "; unit: feet" : unit == Unit::Meters ? "; unit: meters" : "";
    legend.lines.push_back(scaleLine + name);
  }
  legend.barLength = scaleBarLength(scale, pageWidth);
  if (legend.barLength > 0) {
    const std::string n = formatGeneral(legend.barLength);
    const char* symbol = unit == Unit::Feet ? " ft" : unit == Unit::Meters ? " m" : "";
    legend.barLabel = n + symbol;
  }
  if (ground) {
    // The area as the toolbar's Area button reports it: acres with feet and
    // the unnamed unit, hectares with metres.
    const AreaReport report = unit == Unit::Meters ? AreaReport::Hectares : AreaReport::Acres;
    const std::vector<const GroundLot*> lots = figureLots(*ground);
    if (lots.size() == 1) {
      legend.lines.push_back("Area: " + areaText(lots[0]->area(), unit, report));
      legend.lines.push_back("Closure: " + closureWords(*lots[0], unit));
    } else if (lots.size() > 1) {
      double total = 0;
      for (const GroundLot* lot : lots) {
        legend.lines.push_back("Lot " + std::to_string(lotNumber(*ground, *lot)) + ": area " +
                               areaText(lot->area(), unit, report) + "; " + closureWords(*lot, unit));
        total += lot->area();
      }
      legend.lines.push_back("Total area: " + areaText(total, unit, report));
    }
  }
  return legend;
}

namespace {

// The text in lines broken between words, line k no wider than width(k)
// in the current font; a word wider than its line stands on a line of its
// own.
template <typename Width>
std::vector<std::string> wrapWords(const DrawingSurface& p, const std::string& text, Width width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.textWidth(longer) > width(lines.size())) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// The title on one line `width` wide in its own font, cut short with "..."
// where it goes on.
std::string titleLine(const DrawingSurface& p, const std::string& title, double width) {
  if (title.empty() || p.textWidth(title) <= width) return title;
  std::string line = wrapWords(p, title, [&](size_t) { return width; }).front();
  while (!line.empty() && p.textWidth(line + "...") > width) {
    const size_t blank = line.rfind(' ');
    line.erase(blank == std::string::npos ? 0 : blank);
  }
  // "it...", not "it....".
  while (!line.empty() && (line.back() == '.' || line.back() == ',' || line.back() == ';')) line.pop_back();
  return line + "...";
}

// Where each piece of the block goes, from its top-left corner: the title
// row (the title, the date at its right), a rule, the lines, the bar in the
// lower right corner beside the first two lines, or below them.
struct BlockLayout {
  std::string title;
  double titleHeight = 0;                           // the title row's
  std::vector<std::pair<std::string, bool>> lines;  // the text, and whether it goes on a line before it
  double line = 0;
  double barWidth = 0;  // with its label's overhang
  bool barBeside = false;
  double height = 0;
};

// Rows of the bar beside the lines: its ticks and its labels.
constexpr size_t kBarRows = 2;

BlockLayout layoutBlock(PrinterSurface& p, const PlatLegend& legend, double scale, double width) {
  BlockLayout b;
  const double inner = width - 2 * kPad;
  b.line = p.textHeight("ABC");
  const bool bar = legend.barLength > 0;
  b.barWidth = bar ? legend.barLength * scale + p.textWidth(legend.barLabel) / 2 : 0;
  // Beside the first lines where they leave room, wrapped narrower there.
  const double besideWidth = inner - b.barWidth - kBarBeside;
  b.barBeside = bar && besideWidth >= inner / 2 && kBarTick + b.line <= kBarRows * b.line;
  for (const std::string& text : legend.lines) {
    const size_t before = b.lines.size();
    const std::vector<std::string> parts = wrapWords(p, text, [&](size_t k) {
      const size_t row = before + k;
      return (b.barBeside && row < kBarRows ? besideWidth : inner) - (k > 0 ? kIndent : 0);
    });
    for (size_t i = 0; i < parts.size(); ++i) b.lines.push_back({parts[i], i > 0});
  }
  const bool titleRow = !legend.title.empty() || !legend.date.empty();
  if (titleRow) {
    const double size = p.fontSize();
    const bool bold = p.fontBold();
    const double dateWidth = legend.date.empty() ? 0 : p.textWidth(legend.date) + kBarBeside;
    p.setFontSize(kTitlePoints);
    p.setFontBold(true);
    b.title = titleLine(p, legend.title, inner - dateWidth);
    b.titleHeight = std::max(p.textHeight("ABC"), b.line);
    p.setFontSize(size);
    p.setFontBold(bold);
  }
  if (!titleRow && b.lines.empty() && !bar) return b;
  double h = kPad;
  if (titleRow) h += b.titleHeight + kPad;
  if (b.barBeside) {
    h += static_cast<double>(std::max(b.lines.size(), kBarRows)) * b.line;
  } else {
    h += static_cast<double>(b.lines.size()) * b.line;
    if (bar) h += kBarGap + kBarTick + b.line;
  }
  b.height = h + kPad;
  return b;
}

}  // namespace

double platLegendHeight(PrinterSurface& p, const PlatLegend& legend, double scale, double width) {
  return layoutBlock(p, legend, scale, width).height;
}

double platLegendReserve(PrinterSurface& p, const CourseTable& table, int rowExtent, const GroundTraverse* ground,
                         Unit unit, const std::string& header, double width) {
  // The widest bar a page has, a quarter of its width.
  const double widestBar = p.width() / 4;
  if (ground) {
    PlatLegend estimate = platLegend(ground, unit, 1, p.width(), "2024-05-17", header, "Scale 1 in = 100 ft");
    estimate.barLength = widestBar;
    return platLegendHeight(p, estimate, 1, width);
  }
  size_t lots = 1;
  for (int r = 0; r <= rowExtent + 1; ++r) lots += trimmedView(table.cell(r, Tag)) == "N" ? 1 : 0;
  PlatLegend estimate;
  estimate.title = titleOf(header);
  estimate.date = "Date: 2024-05-17";
  estimate.barLength = widestBar;
  // The scale, then area and closure, each lot's line on two with several
  // and the total.
  const size_t lines = 1 + (lots == 1 ? 2 : 2 * lots + 1);
  estimate.lines.assign(lines, "X");
  return platLegendHeight(p, estimate, 1, width);
}

void drawPlatLegend(PrinterSurface& p, const PlatLegend& legend, double scale, double x, double y, double width) {
  const BlockLayout b = layoutBlock(p, legend, scale, width);
  if (b.height == 0) return;
  const double right = x + width, bottom = y + b.height, left = x + kPad;
  // The border.
  p.line(x, y, right, y);
  p.line(right, y, right, bottom);
  p.line(right, bottom, x, bottom);
  p.line(x, bottom, x, y);
  double at = y + kPad;
  if (b.titleHeight > 0) {
    if (!legend.date.empty()) {
      setCurrent(p, right - kPad - p.textWidth(legend.date), at + b.titleHeight - b.line);
      p.printKeep(legend.date);
    }
    const double size = p.fontSize();
    const bool bold = p.fontBold();
    p.setFontSize(kTitlePoints);
    p.setFontBold(true);
    if (!b.title.empty()) {
      setCurrent(p, left, at);
      p.printKeep(b.title);
    }
    p.setFontSize(size);
    p.setFontBold(bold);
    // The rule under the title row, across the block.
    at += b.titleHeight;
    p.line(x, at + kPad / 2, right, at + kPad / 2);
    at += kPad;
  }
  const double linesTop = at;
  for (const auto& [text, goesOn] : b.lines) {
    setCurrent(p, goesOn ? left + kIndent : left, at);
    p.printKeep(text);
    at += b.line;
  }
  if (legend.barLength > 0) {
    // A bar with ticks at its ends and its middle, "0" under its start and
    // its length under its end.
    const double length = legend.barLength * scale;
    double x0 = left, base = at + kBarGap + kBarTick;
    if (b.barBeside) {
      x0 = right - kPad - b.barWidth;
      base = linesTop + (static_cast<double>(kBarRows) * b.line - b.line - kBarTick) / 2 + kBarTick;
    }
    p.line(x0, base, x0 + length, base);
    for (double t : {0.0, 0.5, 1.0}) p.line(x0 + t * length, base, x0 + t * length, base - kBarTick);
    setCurrent(p, x0, base);
    p.printKeep("0");
    setCurrent(p, x0 + length - p.textWidth(legend.barLabel) / 2, base);
    p.printKeep(legend.barLabel);
  }
  setCurrent(p, x, bottom);
}

std::string todaysDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

}  // namespace quorvel
