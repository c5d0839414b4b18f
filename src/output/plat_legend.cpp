#include "output/plat_legend.h"

#include <cmath>
#include <ctime>

#include "core/bearing_text.h"
#include "core/closure.h"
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

PlatLegend platLegend(const GroundTraverse* ground, Unit unit, double scale, double pageWidth,
                      const std::string& date) {
  PlatLegend legend;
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
  if (!date.empty()) legend.lines.push_back("Date: " + date);
  return legend;
}

double platLegendHeight(const DrawingSurface& p, const PlatLegend& legend) {
  const double line = p.TextHeight("ABC");
  const double bar = legend.barLength > 0 ? kBarTick + line + kBarGap : 0;
  return bar + line * static_cast<double>(legend.lines.size());
}

void drawPlatLegend(DrawingSurface& p, const PlatLegend& legend, double scale, double x, double y) {
  const double line = p.TextHeight("ABC");
  if (legend.barLength > 0) {
    // A bar with ticks at its ends and its middle, "0" under its start and
    // its length under its end.
    const double length = legend.barLength * scale, base = y + kBarTick;
    p.Line(x, base, x + length, base);
    for (double t : {0.0, 0.5, 1.0}) p.Line(x + t * length, base, x + t * length, base - kBarTick);
    p.setCurrent(x, base);
    p.PrintKeep("0");
    p.setCurrent(x + length - p.TextWidth(legend.barLabel) / 2, base);
    p.PrintKeep(legend.barLabel);
    y = base + line + kBarGap;
  }
  for (const std::string& text : legend.lines) {
    p.setCurrent(x, y);
    p.PrintKeep(text);
    y += line;
  }
  p.setCurrent(x, y);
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
