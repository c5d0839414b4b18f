#include "calc/conversions.h"

#include <algorithm>
#include <cmath>

#include "core/number.h"
#include "core/number_format.h"
#include "core/row_error.h"
#include "core/units.h"

namespace quorvel {

// --- single conversions ---

const std::vector<UnitConversionInfo>& unitConversions() {
  static const std::vector<UnitConversionInfo> kList = {
      {UnitConversion::Chains, "chains",
       "Enter Chains and Links.  For example 10 Chains and 5 links is entered as 10.05.", kFeetPerChain, 1,
       " Chains = ", " feet"},
      {UnitConversion::Links, "links", "Enter Links.", kFeetPerChain, kLinksPerChain, " Links = ", " feet"},
      {UnitConversion::Rods, "rods", "Enter number of Rods.", kFeetPerChain, kRodsPerChain, " Rods = ", " feet"},
      {UnitConversion::Perches, "perches", "Enter number of Perches.", kFeetPerRod, 1, " Perches = ", " feet"},
      {UnitConversion::Furlongs, "furlongs", "Enter number of Furlongs.", kFeetPerFurlong, 1, " Furlongs = ", " feet"},
      {UnitConversion::Varas, "varas", "Enter number of Varas.", 1, kVarasPerFoot, " Varas = ", " feet"},
      {UnitConversion::Yards, "yards", "Enter number of Yards.", kFeetPerYard, 1, " Yards = ", " Feet"},
      // A foot is exactly 0.3048 m.
      {UnitConversion::FeetToMeters, "feet-to-meters", "Enter number of Feet.", kMetersPerFoot, 1,
       " Feet = ", " Meters"},
      {UnitConversion::MetersToFeet, "meters-to-feet", "Enter number of Meters.", 1, kMetersPerFoot,
       " Meters = ", " Feet"},
  };
  return kList;
}

const UnitConversionInfo& unitConversionInfo(UnitConversion kind) {
  for (const UnitConversionInfo& c : unitConversions()) {
    if (c.kind == kind) return c;
  }
  return unitConversions().front();
}

std::optional<UnitConversion> unitConversionNamed(std::string_view name) {
  for (const UnitConversionInfo& c : unitConversions()) {
    if (name == c.name) return c.kind;
  }
  return std::nullopt;
}

std::string unitConversionPrompt(UnitConversion kind) {
  return std::string(unitConversionInfo(kind).prompt) + "\r\n" + kClipboardLine;
}

CalcOutcome convertValue(UnitConversion kind, const std::string& answer) {
  CalcOutcome out;
  if (isBlank(answer)) return out;
  const std::optional<double> v = readDecimal(answer);
  // Unreadable text ends as silently as a blank answer; the clipboard and the result line keep
  // what they had.
  if (!v) return out;
  const UnitConversionInfo& c = unitConversionInfo(kind);
  const double result = *v * c.multiply / c.divide;
  if (!std::isfinite(result)) return out;
  const std::string text = formatNumber(result, kResultFormat);
  out.clipboard = text;
  // The line repeats the answer as it was typed, while the clipboard gets the bare number alone.
  out.resultLine = answer + c.between + text + c.after;
  return out;
}

// --- shortcut conversions ---

double shortcutFactor(ShortcutConversion kind) {
  switch (kind) {
    case ShortcutConversion::ChainsLinks:
      return kFeetPerChain;
    case ShortcutConversion::PerchesRods:
      return kFeetPerRod;
    case ShortcutConversion::Varas:
      return kFeetPerVara;
  }
  // A factor of 1 leaves the value as it is for a kind outside the enum.
  return 1;
}

std::optional<std::string> shortcutText(ShortcutConversion kind, const std::string& text) {
  const std::optional<double> v = readDecimal(text);
  if (!v) return std::nullopt;
  const double result = *v * shortcutFactor(kind);
  if (!std::isfinite(result)) return std::nullopt;
  return formatNumber(result, kResultFormat);
}

// --- whole-table conversions ---

namespace {

const GlobalConversion kGlobal[] = {
    {kGlobalFeetToMeters, "From Feet to Meters", kMetersPerFoot, " Feet ", "Meters", Unit::Meters},
    {0, "From Meters to Feet", kFeetPerMeter, " Meters ", "Feet", Unit::Feet},
    {1, "From Chains/Links to Feet", kFeetPerChain, " Chains/Links (e.g. 250 Chains, 5 Links = 250.05) ", "Feet",
     Unit::Feet},
    {2, "From Rods or Perches to Feet", kFeetPerRod, " Rods or Perches ", "Feet", Unit::Feet},
    {3, "From Furlongs to Feet", kFeetPerFurlong, " Furlongs ", "Feet", Unit::Feet},
    {4, "From Varas to Feet", kFeetPerVara, " Varas ", "Feet", Unit::Feet},
    {5, "From Yards to Feet", kFeetPerYard, " Yards ", "Feet", Unit::Feet},
};

// The columns that hold lengths; the rest of a row is not touched by a conversion.
const int kConvertedFields[] = {Distance, Chord, Radius};

enum class CellProblem { None, NotANumber, OutOfRange };

// round(v x factor x 100) as a whole number of hundredths, or the reason
// there is none.
CellProblem hundredths(const std::string& text, double factor, double& out) {
  const std::optional<double> v = readDecimal(text);
  if (!v) return CellProblem::NotANumber;
  // Working in hundredths rounds to two decimals: 0.375 yards x 3 x 100 is 112.5, which goes to
  // the even 112 and ends as 1.12 feet.
  const double product = *v * factor * 100;
  // The default rounding mode sends an exact half to the even neighbour.
  const double rounded = std::nearbyint(product);
  // The bounds are those of a signed 32-bit integer, so a converted length may not pass
  // 21474836.47. They are applied after rounding.
  if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) return CellProblem::OutOfRange;
  out = rounded;
  return CellProblem::None;
}

}  // namespace

const GlobalConversion* globalConversion(int index) {
  for (const GlobalConversion& g : kGlobal) {
    if (g.index == index) return &g;
  }
  return nullptr;
}

std::string globalConversionQuestion(const GlobalConversion& conversion) {
  return std::string("This function will convert the entire table from") + conversion.unitText + "to " +
         conversion.toText + ".  OK to proceed?";
}

std::optional<std::string> convertedCell(const std::string& text, double factor) {
  double h = 0;
  if (hundredths(text, factor, h) != CellProblem::None) return std::nullopt;
  return formatGeneral(h / 100);
}

Notices convertTable(CourseTable& table, double factor) {
  const int last = std::min(table.rowExtent() + 1, kLastRow);
  // Every field is checked before the first is changed: a table half
  // converted would mix two units without telling which rows are which.
  for (int r = 0; r <= last; ++r) {
    for (int k : kConvertedFields) {
      const std::string& text = table.cell(r, k);
      if (isBlank(text)) continue;
      double h = 0;
      switch (hundredths(text, factor, h)) {
        case CellProblem::None:
          break;
        case CellProblem::NotANumber:
          return Notices(rowPlace(r, k) + ": \"" + text + "\" is not a number.  Nothing was converted.");
        case CellProblem::OutOfRange:
          return Notices(rowPlace(r, k) + ": " + trimmed(text) + " is too large to convert.  Nothing was converted.");
      }
    }
  }
  for (int r = 0; r <= last; ++r) {
    for (int k : kConvertedFields) {
      const std::string& text = table.cell(r, k);
      if (isBlank(text)) continue;
      table.setCell(r, k, *convertedCell(text, factor));
    }
  }
  return {};
}

}  // namespace quorvel
