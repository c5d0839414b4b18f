// What the printed plat carries beside the map and the reference list: a
// graphic scale bar, each lot's area and closure, and the date, in one block
// at the foot of the first page. Every figure comes from the ground traverse
// of the print pass, in the words of the window and the reports
// (core/closure.h): the area as the toolbar's Area button gives it, the
// closure as the closure analysis gives it.
//
// The block is laid out here alone, so that what else the plat comes to
// carry (a title block, tables of lines and curves) can be placed beside it.
// Lengths are twips; the block's origin is its top-left corner.
#pragma once

#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/units.h"
#include "render/drawing_surface.h"

namespace quorvel {

namespace plat_legend {
inline constexpr double kLeft = 720;          // from the printable area's left edge
inline constexpr double kBottomMargin = 360;  // between the block and the printable area's foot
inline constexpr double kBarTick = 60;        // the scale bar's ticks
inline constexpr double kBarGap = 60;         // between the bar's labels and the first line
}  // namespace plat_legend

struct PlatLegend {
  // The scale bar: its length in ground units (0 when there is none) and
  // the label at its end, "100 ft".
  double barLength = 0;
  std::string barLabel;
  // "Area: 22.58 acres [983,545.46 sq ft]", "Closure: closed by a computed
  // course N 7\xB028'42\" E 742.32 ft ...", "Closure: precision 1:2,800,
  // misclosure 0.50 ft, end to POB N 36\xB052'12\" W", "Date: 2024-05-17";
  // with several lots one "Lot N: area ...; closure ..." line each and
  // "Total area: ...". Windows-1252.
  std::vector<std::string> lines;
};

// The legend of a plat printed at `scale` twips per ground unit on a page
// `pageWidth` twips wide; no area or closure lines without a ground traverse
// (a print pass whose drawing failed) or without a lot that has a figure.
PlatLegend platLegend(const GroundTraverse* ground, Unit unit, double scale, double pageWidth, const std::string& date);

// The closure of one lot in the legend's words: "closes", "closed by a
// computed course ...", "precision 1:2,800, misclosure 0.50 ft, end to POB
// N 36\xB052'12\" W".
std::string closureWords(const GroundLot& lot, Unit unit);

// The height the block takes in the printer's current font.
double platLegendHeight(const DrawingSurface& p, const PlatLegend& legend);

// Draws the block with its top-left corner at (x, y) in the printer's user
// coordinates, the bar at `scale` twips per ground unit, in the current font;
// leaves the current point below its last line.
void drawPlatLegend(DrawingSurface& p, const PlatLegend& legend, double scale, double x, double y);

// Today's date as the plat prints it, "2024-05-17" (local time).
std::string todaysDate();

}  // namespace quorvel
