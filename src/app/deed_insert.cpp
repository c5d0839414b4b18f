#include "app/deed_insert.h"

#include <algorithm>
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
    const GroundTraverse walk = groundTraverse(rowPass(table, table.rowExtent() + 1, ignored));
    if (!(walk.area() > 0) || !std::isfinite(walk.area())) return std::nullopt;
    return walk.area();
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::vector<std::optional<double>> lotAreas(const DeedReading& reading, const DeedRows& rows) {
  int lots = 0;
  for (const DeedCall& c : reading.calls) lots = std::max(lots, c.lot + 1);
  std::vector<std::optional<double>> out(static_cast<size_t>(lots));
  // The rows of lot l start at first[l] and end before the next lot's.
  std::vector<int> first(out.size(), -1);
  for (size_t k = 0; k < reading.calls.size() && k < rows.firstRow.size(); ++k) {
    int& f = first[static_cast<size_t>(reading.calls[k].lot)];
    if (f < 0) f = rows.firstRow[k];
  }
  CourseTable table;
  putDeedRows(rows, table);
  Notices ignored;
  try {
    const GroundTraverse walk = groundTraverse(rowPass(table, table.rowExtent() + 1, ignored));
    for (const GroundLot& g : walk.lots) {
      if (g.courses.empty() || !(g.area() > 0) || !std::isfinite(g.area())) continue;
      const int row = g.courses.front().row;
      for (size_t l = out.size(); l-- > 0;) {
        if (first[l] >= 0 && first[l] <= row) {
          out[l] = g.area();
          break;
        }
      }
    }
  } catch (const CalcError&) {
  }
  return out;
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
