// The plat's title block: what the printed plat carries beside the map and
// the reference list, in one ruled block at the foot of the first page. At
// its top the title (the property description's first line), under a rule
// each lot's area and closure, the scale the map was printed at with its
// unit, the date beside the title, and a graphic scale bar in the lower
// right corner beside the first lines (below them where the block has no
// room beside). Every figure comes from the
// ground traverse of the print pass, in the words of the window and the
// reports (core/closure.h): the area as the toolbar's Area button gives it,
// the closure as the closure analysis gives it.
//
// The block is laid out here alone, so that the page can keep what else it
// carries (the list, the tables, the north arrow) clear of it. Lengths are
// twips in the printer's user coordinates.
#pragma once

#include <string>
#include <vector>

#include "core/course_table.h"
#include "core/ground_traverse.h"
#include "core/units.h"
#include "render/drawing_surface.h"

namespace quorvel {

namespace plat_legend {
// User x and y start a quarter inch (360) inside the sheet; Width and
// Height are the sheet's.
inline constexpr double kLeft = 720;          // from the printable area's left edge
inline constexpr double kRightMargin = 1320;  // the block ends Width - 1320: where the description's lines end
inline constexpr double kBottomMargin = 390;  // and Height - 390 down, just inside the printable area's foot
inline constexpr double kPad = 60;            // inside the block's border
inline constexpr double kIndent = 240;        // a wrapped line goes on this far in
inline constexpr double kBarTick = 60;        // the scale bar's ticks
inline constexpr double kBarGap = 60;         // between the last line and a bar below it
inline constexpr double kBarBeside = 360;     // between the lines and a bar beside them, the title and the date
inline constexpr double kTitlePoints = 9;     // the title, bold, cut short with "..."; the rest in the current font
}  // namespace plat_legend

struct PlatLegend {
  // The property description's first line; "" for none. The date beside
  // it, "Date: 2024-05-17".
  std::string title;
  std::string date;
  // The scale bar: its length in ground units (0 when there is none) and
  // the label at its end, "100 ft".
  double barLength = 0;
  std::string barLabel;
  // "Area: 22.58 acres [983,545.46 sq ft]", "Closure: closed by a computed
  // course N 7\xB028'42\" E 742.32 ft ...", "Closure: precision 1:2,800,
  // misclosure 0.50 ft, end to POB N 36\xB052'12\" W"; with several lots one
  // "Lot N: area ...; closure ..." line each and "Total area: ..."; first
  // of all the scale with its unit, "Scale 1 in = 100 ft; unit: feet".
  // Windows-1252.
  std::vector<std::string> lines;
};

// The title block of a plat printed at `scale` twips per ground unit on a
// page `pageWidth` twips wide; no area or closure lines without a ground
// traverse (a print pass whose drawing failed) or without a lot that has a
// figure, no scale line where `scaleLine` is "".
PlatLegend platLegend(const GroundTraverse* ground, Unit unit, double scale, double pageWidth, const std::string& date,
                      const std::string& header = "", const std::string& scaleLine = "");

// The title of a plat: the first line of the property description,
// trimmed.
std::string titleOf(const std::string& header);

// The closure of one lot in the legend's words: "closes", "closed by a
// computed course ...", "precision 1:2,800, misclosure 0.50 ft, end to POB
// N 36\xB052'12\" W".
std::string closureWords(const GroundLot& lot, Unit unit);

// The block's height when it is `width` wide with its bar at `scale` twips
// per ground unit, in the printer's current font (which it leaves as it
// found it).
double platLegendHeight(PrinterSurface& p, const PlatLegend& legend, double scale, double width);

// The height the block will take, worked out before the print pass draws
// the map: from the ground traverse of the table where it has one, else
// room for every lot the table starts, its area and closure on two lines;
// with the widest bar a page has. The page keeps its list clear of it.
double platLegendReserve(PrinterSurface& p, const CourseTable& table, int rowExtent, const GroundTraverse* ground,
                         Unit unit, const std::string& header, double width);

// Draws the block with its top-left corner at (x, y), `width` wide, the bar
// at `scale` twips per ground unit, in the printer's current font (which it
// leaves as it found it); leaves the current point below the block.
void drawPlatLegend(PrinterSurface& p, const PlatLegend& legend, double scale, double x, double y, double width);

// Today's date as the plat prints it, "2024-05-17" (local time).
std::string todaysDate();

}  // namespace quorvel
