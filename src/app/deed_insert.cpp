#include "app/deed_insert.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/ground_traverse.h"
#include "core/number_format.h"
#include "core/row_pass.h"

namespace quorvel {

using namespace deedtext;

std::optional<double> rowsArea(const DeedRows& rows, Unit unit) {
  (void)unit;
  CourseTable table;
  putDeedRows(rows, table);
  // The row pass's own notices (a curve's completion that fails) are not
  // shown: the ground traverse tells of the failure.
  Notices ignored;
  try {
    const GroundTraverse walk = groundTraverse(rowPass(table, table.RowExtent() + 1, ignored));
    if (!(walk.area() > 0) || !std::isfinite(walk.area())) return std::nullopt;
    return walk.area();
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

namespace {

// "1 acre", "0.85 acres", "1 square foot": one as the figure shows it.
std::string areaText(const std::string& figure, const std::string& unit) {
  if (figure != "1" && figure != "1.0") return figure + " " + unit;
  if (unit == "square feet") return figure + " square foot";
  return figure + " " + (unit.size() > 1 && unit.back() == 's' ? unit.substr(0, unit.size() - 1) : unit);
}

}  // namespace

std::string areaComparison(const std::optional<StatedArea>& stated, std::optional<double> area, Unit unit) {
  if (!stated) return "";
  std::string text = "Stated area: " + areaText(formatGeneral(stated->value), stated->unit);
  if (area) {
    // Square feet or square metres of the rows, in the stated unit.
    const bool metres = unit == Unit::Meters;
    const double squareFeet = metres ? *area * kFeetPerMeter * kFeetPerMeter : *area;
    const double squareMetres = metres ? *area : *area / (kFeetPerMeter * kFeetPerMeter);
    double inStated = squareFeet / kSquareFeetPerAcre;
    if (stated->unit == "hectares") inStated = squareMetres / kSquareMetersPerHectare;
    if (stated->unit == "square feet") inStated = squareFeet;
    if (stated->unit == "square meters") inStated = squareMetres;
    const std::string figure = formatNumber(inStated, inStated < 100 ? "0.0###" : "Standard");
    text += "; the rows enclose " + areaText(figure, stated->unit);
  }
  return text + ".";
}

}  // namespace quorvel
