// What Insert of the legal description dialog puts into the course table:
// the rows the entry rules accept (editor/deed_rows_check.h), and the deed's
// stated area beside the area of the rows, worked out by the ground traverse
// the map's figures come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/units.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"
#include "editor/deed_rows_check.h"

namespace quorvel {

// The area of the rows in square units of `unit` (feet or metres); nothing
// when the rows make no figure.
std::optional<double> rowsArea(const deedtext::DeedRows& rows, Unit unit);

// The area each lot of a description of several lots encloses by its rows
// (by the reading's lot numbers, DeedCall::lot); nothing for a lot whose rows
// make no figure.
std::vector<std::optional<double>> lotAreas(const deedtext::DeedReading& reading, const deedtext::DeedRows& rows);

// "Stated area: 0.85 acres; the rows enclose 0.8493 acres." The area of the
// rows in the stated area's unit (acres from square feet, hectares from
// square metres, by the program's factors); "" when the deed states none.
std::string areaComparison(const std::optional<deedtext::StatedArea>& stated, std::optional<double> rowsArea,
                           Unit unit);

}  // namespace quorvel
