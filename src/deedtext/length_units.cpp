#include "deedtext/length_units.h"

#include "core/units.h"

namespace quorvel::deedtext {

std::optional<double> feetPerUnit(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Feet:
      return 1.0;
    case LengthUnit::Meters:
      return kFeetPerMeter;  // 1 / 0.3048
    case LengthUnit::Chains:
      return kFeetPerChain;
    case LengthUnit::Links:
      return kFeetPerLink;
    case LengthUnit::Rods:
      return kFeetPerRod;
    case LengthUnit::Varas:
      return kFeetPerVara;
    case LengthUnit::Yards:
      return kFeetPerYard;
    case LengthUnit::Furlongs:
      return kFeetPerFurlong;
    case LengthUnit::Miles:
      return kFeetPerMile;
    case LengthUnit::Arpents:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> lengthInFeet(const Length& length) {
  const std::optional<double> f = feetPerUnit(length.unit);
  if (!f) return std::nullopt;
  return length.value * *f;
}

std::optional<double> lengthInMeters(const Length& length) {
  if (length.unit == LengthUnit::Meters) return length.value;
  const std::optional<double> feet = lengthInFeet(length);
  if (!feet) return std::nullopt;
  return *feet * kMetersPerFoot;
}

std::string unitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::None:
      return "no unit";
    case LengthUnit::Feet:
      return "feet";
    case LengthUnit::Meters:
      return "metres";
    case LengthUnit::Chains:
      return "chains";
    case LengthUnit::Links:
      return "links";
    case LengthUnit::Rods:
      return "rods";
    case LengthUnit::Varas:
      return "varas";
    case LengthUnit::Yards:
      return "yards";
    case LengthUnit::Furlongs:
      return "furlongs";
    case LengthUnit::Miles:
      return "miles";
    case LengthUnit::Arpents:
      return "arpents";
  }
  return "";
}

}  // namespace quorvel::deedtext
