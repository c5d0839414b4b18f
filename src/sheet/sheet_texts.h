// The sheet's report in words, as the sheet window's panel lists it and
// quorvel-cli adjoin prints it for people (UTF-8). Areas in square feet or
// square metres with two decimals and thousands separators; rows and
// corners are counted as in the sheet file (rows from 0).
#pragma once

#include <string>

#include "sheet/sheet_report.h"

namespace quorvel::sheet {

// A file's name without its folder and its extension: "lot-a" of
// "deeds/lot-a.map".
std::string fileBaseName(const std::string& file);

// "12,345.67 sq ft", "12.50 sq m".
std::string areaText(double area, Unit unit);
// "0.50 ft", "+2.00 ft" with `sign`.
std::string lengthText(double length, Unit unit, bool sign = false);
// "b.map lot 1"; "b.map" alone for a description of one lot.
std::string lotName(const SheetLayout& layout, const LotRef& lot);

// "Overlap of b.map and d.map: 340.00 sq ft"
std::string overlapText(const SheetLayout& layout, const Overlap& overlap);
// "Gap of 37.50 sq ft"
std::string gapText(const SheetLayout& layout, const SheetGap& gap);
// "a.map row 2 and b.map row 0: bearings differ 0.00\", lengths +2.00 ft"
std::string commonLineText(const SheetLayout& layout, const CommonLine& line);

// The whole report: the descriptions with their lots, the overlaps, the
// gaps, the common lines and the problems, one item a line.
std::string reportText(const SheetLayout& layout, const SheetReport& report);

}  // namespace quorvel::sheet
