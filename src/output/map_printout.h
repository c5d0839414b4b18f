// The Print Map command: the plat on paper. Per copy one page, two when the
// reference list does not fit: the property description at the top, the map
// drawn at its printing scale by the redraw driver's print pass, the north
// arrow with the scale line at the lower left and the reference list pairing
// each course number on the map with the course's call.
//
// Lengths are twips in the printer's user coordinates: ScaleLeft and ScaleTop
// place them against the top-left corner of the printable area.
#pragma once

#include <string>

#include "core/course_table.h"
#include "core/map_options.h"
#include "output/print_host.h"
#include "platform/dialogs.h"
#include "render/drawing_surface.h"
#include "render/redraw_driver.h"

namespace quorvel {

// The page layout, in twips.
namespace map_page {
inline constexpr double kLeft = -1080;  // ScaleLeft, ScaleTop at the start of a copy
inline constexpr double kTop = -360;
inline constexpr double kDescriptionMargin = 2400;  // a word may end at Width - 2400
inline constexpr double kListFits = 3000;           // largest list estimate for the first page
inline constexpr double kArrowAboveList = 4300;     // arrow base: Height - 4300 above a list
inline constexpr double kArrowNoList = 2140;        // ... or Height - 2140
inline constexpr double kLowerLeft = -720;          // ScaleLeft of the scale line and the list
inline constexpr double kListTop = 3720;            // the list starts Height - 3720 down
inline constexpr double kSecondPageTop = -1080;     // ScaleTop of the second page
inline constexpr double kRuleMargin = 2520;         // the rule under the description ends at Width - 2520
inline constexpr double kNumberX[2] = {0, 5520};    // the two columns: course number,
inline constexpr double kCallX[2] = {300, 5820};    // and the call beside it
inline constexpr double kTableGap = 360;            // between the tables, and between them and the list
inline constexpr double kTableBottom = 1080;        // the tables end this far above the sheet's bottom
inline constexpr double kBlockGap = 60;             // the list and the tables end this far above the title block
inline constexpr const char* kTableContinued = " (continued)";
inline constexpr double kDescriptionPoints = 12;
inline constexpr double kListPoints = 7.8;
}  // namespace map_page

// What the printout reads of the main window besides what the redraw driver
// holds (scale text, unit, print options).
struct MapPrintSource {
  std::string header;  // the property description (Headerbox)
  std::string date;    // the plat's date; "" for today's
};

// The scale line of a plat whose map was printed at `printScale` twips per
// ground unit: with feet an engineer's scale, "Scale 1 in = 100 ft" (one
// inch of paper for 100 ft of ground); with metres and the unnamed unit a
// true ratio, "Scale 1:500" (one millimetre of paper for 500 of ground).
// A number in the scale box is given as typed (its shortest form, 62.5),
// a named scale rounded to the whole number; "" when there is no scale.
std::string scaleLineText(double printScale, Unit unit, const std::string& scaleText, const ScaleSettings& settings);

// The estimate of the reference list's height that decides the page: one
// line of TextHeight("ABC") in the current font per row of the left column,
// RowExtent \ 2 + 1 rows.
double referenceListHeight(const PrinterSurface& printer, int rowExtent);

// One copy: the page sequence from the first output to EndDoc. Runs getHighest,
// the redraw driver (which must be in its print pass on this printer) and
// describeCourses. Returns the redraw's messages.
Notices printMapCopy(PrinterSurface& printer, RedrawDriver& driver, CourseTable& table, const MapPrintSource& source);

// The Print Map command: the print dialog, then one job per copy with the
// driver in its print pass, the font "Arial", the busy pointer; the map box is
// cleared before the first copy and after the last; the printer's font is put
// back. A job that cannot start, or output that cannot be written, is told in
// a message with the exclamation icon.
void filePrint(PrintHost& host, Dialogs& dialogs, RedrawDriver& driver, CourseTable& table,
               const MapPrintSource& source);

}  // namespace quorvel
