// The Print Data command: the course table as a plain listing in a
// fixed-pitch font, the paper counterpart of the map data file. The property
// description, the ten column names between two rules, one line per table
// row that holds anything, and "end".
#pragma once

#include <string>

#include "core/course_table.h"
#include "output/print_host.h"
#include "platform/dialogs.h"
#include "render/drawing_surface.h"

namespace quorvel {

namespace data_page {
inline constexpr double kLeft = -1080;        // ScaleLeft: the listing starts 1080 twips in
inline constexpr double kRightMargin = 2160;  // rules and the description end at Width - 2160
inline constexpr double kPoints = 12;
}  // namespace data_page

// Where each field starts (tab column, counted from 1 at x = 0 in character
// widths) and its header text, for fields NS..Tag.
struct DataColumn {
  int field;
  int column;
  const char* header;
};
inline constexpr DataColumn kDataColumns[kFieldCount] = {
    {NS, 1, "NS"},        {Deg, 5, "Deg"},        {Min, 10, "Min"},
    {Sec, 15, "Sec"},     {EW, 20, "EW"},         {Distance, 23, "Distance"},
    {Chord, 35, "Chord"}, {Radius, 47, "Radius"}, {LR, 59, "L-R"},
    {Tag, 64, "Tag"},
};

// One copy, from the first output to EndDoc. Reads rows 0 to RowExtent + 1
// with RowExtent as it stands.
void printDataCopy(PrinterSurface& printer, const CourseTable& table, const std::string& header);

// The Print Data command: the print dialog, then one job per copy in
// "Courier" 12 points; the printer's font is put back. A job that cannot start
// is told in a message with the exclamation icon.
void filePrintData(PrintHost& host, Dialogs& dialogs, const CourseTable& table, const std::string& header);

}  // namespace quorvel
