#include "analysis/analysis_report.h"

#include <algorithm>
#include <cmath>

#include "core/bearing_text.h"
#include "core/number_format.h"
#include "core/row_error.h"

namespace quorvel {

namespace {

// Also used for areas, radii and coordinates: 1234.5 gives "1,234.50". The group comma makes this
// form unfit for an unquoted CSV field.
std::string length(double v) { return formatNumber(v, "#,##0.00"); }

// The area as the summary gives it, and with its square units.
std::string areaShort(double area, Unit unit) {
  switch (unit) {
    case Unit::Feet:
      return length(area / kSquareFeetPerAcre) + " acres";
    case Unit::Meters:
      return length(area / kSquareMetersPerHectare) + " ha";
    case Unit::Other:
      break;
  }
  return length(area) + " sq units";
}

// Gives the square units first and the acres or hectares in parentheses. The unnamed unit has no
// larger unit to convert to, so it gets the short form alone.
std::string areaLong(double area, Unit unit) {
  switch (unit) {
    case Unit::Feet:
      return length(area) + " sq ft (" + areaShort(area, unit) + ")";
    case Unit::Meters:
      return length(area) + " sq m (" + areaShort(area, unit) + ")";
    case Unit::Other:
      break;
  }
  return areaShort(area, unit);
}

// Rows are stored from 0, so 0 shows as "1"; a negative row means no table row and leaves the cell
// empty.
std::string rowText(int row) { return row < 0 ? "" : std::to_string(row + 1); }

// Both parts can apply: a closing curve reads "closing course; curve: arc ...". A side other than
// 'R' is written as left.
std::string courseNote(const AnalysisCourse& c) {
  std::string note = c.closing ? "closing course" : "";
  if (c.curve) {
    if (!note.empty()) note += "; ";
    note += "curve: arc " + length(c.arc) + ", radius " + length(c.radius) + ", delta " + angleText(c.delta) + ", " +
            (c.side == 'R' ? "right" : "left");
  }
  return note;
}

// Numbers go into the CSV unquoted, so they bypass the thousands separators, which would split one
// value over two fields.
std::string csvNumber(double v) { return formatGeneral(v); }

// Quotes inside the text are doubled, as CSV requires. Bearings need this because their seconds
// mark is itself a quote: 30" E becomes 30"" E inside the field.
std::string csvText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string closingCourseText(const AnalysisCourse& c, Unit unit) {
  return closingCourseText(c.azimuth, c.distance, c.curve, c.radius, c.arc, c.side, unit);
}

std::string summaryLine(const LotAnalysis& lot, Unit unit) {
  if (lot.courses.empty()) return "No courses";
  std::string s = "Misclosure " + length(lot.misclosureLength) + unitSuffix(unit);
  if (const AnalysisCourse* closing = lot.closedBy()) {
    s += ", closed by a computed course " + closingCourseText(*closing, unit);
  } else if (lot.closes()) {
    s += ", closes";
  } else {
    s += ", end to POB " + bearingText(lot.closingAzimuth);
    if (lot.precision) s += ", precision " + precisionText(*lot.precision);
  }
  return s + ", area " + areaShort(lot.area, unit);
}

const char* methodName(AdjustMethod method) {
  switch (method) {
    case AdjustMethod::Compass:
      return "compass";
    case AdjustMethod::Transit:
      return "transit";
    case AdjustMethod::None:
      break;
  }
  return "none";
}

const char* kindName(SuspectKind kind) {
  switch (kind) {
    case SuspectKind::DistanceOff:
      return "distance_off";
    case SuspectKind::DistanceDigits:
      return "distance_digits";
    case SuspectKind::NorthSouth:
      return "ns_swapped";
    case SuspectKind::EastWest:
      return "ew_swapped";
    case SuspectKind::DegreeDigits:
      return "degree_digits";
    case SuspectKind::DegreesMinutes:
      return "degrees_minutes";
    case SuspectKind::BearingOff:
      return "bearing_off";
    // Leaves the switch for the return below it, which also gives any value outside the enum a
    // name.
    case SuspectKind::TurnSwapped:
      break;
  }
  return "turn_swapped";
}

std::string suspectText(const Suspect& s, Unit unit) {
  std::string what = "bearing";
  // The column is tested before the curve flag: a curve whose typed chord is in question says
  // "chord", and one measured by its arc says "arc".
  if (s.field == SuspectField::Distance) what = s.column == Chord ? "chord" : s.curve ? "arc" : "distance";
  std::string why;
  switch (s.kind) {
    case SuspectKind::DistanceOff:
      // The change is signed, so only its size is printed; the direction shows from the original
      // and corrected texts.
      why = "off by " + length(std::fabs(s.change));
      break;
    case SuspectKind::DistanceDigits:
      why = "digits transposed";
      break;
    case SuspectKind::NorthSouth:
      why = "N and S swapped";
      break;
    case SuspectKind::EastWest:
      why = "E and W swapped";
      break;
    case SuspectKind::DegreeDigits:
      why = "degree digits transposed";
      break;
    case SuspectKind::DegreesMinutes:
      why = "degrees and minutes swapped";
      break;
    case SuspectKind::BearingOff:
      why = "angle off by " + angleText(std::fabs(s.change));
      break;
    case SuspectKind::TurnSwapped:
      why = "turned the wrong way";
      break;
  }
  return "Row " + rowText(s.row) + ": " + what + " " + s.original + " may be " + s.corrected + " (" + why +
         "); misclosure then " + length(s.misclosureAfter) + unitSuffix(unit);
}

std::string suspectNote(const LotAnalysis& lot) {
  // These three cases need no note, so what follows deals only with an open lot for which no
  // suspect was kept.
  if (lot.courses.empty() || lot.closes() || !lot.suspects.empty()) return "";
  if (lot.precision && *lot.precision >= kNoSuspectsPrecision)
    return "No suspects: the lot closes to 1:5,000 or better.";
  return "No single call explains the misclosure.";
}

ReportTable cornerTable(const LotAnalysis& lot, bool adjustedColumns) {
  ReportTable t;
  // Two separate questions: whether the four adjusted columns exist, and whether this lot has
  // figures to put in them. Columns without figures are filled with empty cells.
  const bool adjusted = lot.adjusted.has_value() || adjustedColumns;
  const bool figures = lot.adjusted.has_value();
  t.headers = {"Point", "Row", "Bearing", "Distance", "North", "East"};
  t.numeric = {false, true, false, true, true, true};
  if (adjusted) {
    for (const char* h : {"Adj. bearing", "Adj. distance", "Adj. north", "Adj. east"}) t.headers.push_back(h);
    for (bool n : {false, true, true, true}) t.numeric.push_back(n);
  }
  t.headers.push_back("Note");
  t.numeric.push_back(false);

  // Four blanks, or none without the columns, so each row ends up as long as the headers: 7 cells,
  // or 11 with the adjusted columns.
  const std::vector<std::string> noAdjustment(adjusted ? 4 : 0);
  // Tie courses come first and stay blank in the adjusted columns even when the lot is adjusted.
  // Each tie is paired by index with the point in tiePoints.
  for (size_t i = 0; i < lot.ties.size(); ++i) {
    const AnalysisCourse& c = lot.ties[i];
    std::vector<std::string> row = {"tie",
                                    rowText(c.row),
                                    bearingText(c.azimuth),
                                    length(c.distance),
                                    length(lot.tiePoints[i].north),
                                    length(lot.tiePoints[i].east)};
    row.insert(row.end(), noAdjustment.begin(), noAdjustment.end());
    row.push_back(courseNote(c));
    t.rows.push_back(row);
  }
  // Point k is where course k - 1 ends, so there must be no more than one point beyond the number
  // of courses, and the adjusted lists must match in length.
  for (size_t k = 0; k < lot.points.size(); ++k) {
    const CornerPoint& p = lot.points[k];
    std::vector<std::string> row;
    if (k == 0) {
      // The first point counts as the point of beginning if it carries a table row or if its
      // coordinates equal the lot's exactly, with no tolerance.
      const bool pob = p.row >= 0 || (p.north == lot.pointOfBeginning.north && p.east == lot.pointOfBeginning.east);
      row = {pob ? "POB" : "start", rowText(p.row), "", "", length(p.north), length(p.east)};
      if (figures) {
        const CornerPoint& a = lot.adjusted->points[0];
        for (const std::string& s : {std::string(), std::string(), length(a.north), length(a.east)}) row.push_back(s);
      } else {
        row.insert(row.end(), noAdjustment.begin(), noAdjustment.end());
      }
      row.push_back("");
    } else {
      const AnalysisCourse& c = lot.courses[k - 1];
      row = {std::to_string(k),  rowText(c.row),  bearingText(c.azimuth),
             length(c.distance), length(p.north), length(p.east)};
      if (!figures) {
        row.insert(row.end(), noAdjustment.begin(), noAdjustment.end());
      } else {
        const AnalysisCourse& ac = lot.adjusted->courses[k - 1];
        const CornerPoint& a = lot.adjusted->points[k];
        for (const std::string& s : {bearingText(ac.azimuth), length(ac.distance), length(a.north), length(a.east)}) {
          row.push_back(s);
        }
      }
      row.push_back(courseNote(c));
    }
    t.rows.push_back(row);
  }
  return t;
}

namespace {

// Two passes: the first finds the widest cell of each column, header included, and the second
// writes the padded lines. Widths count bytes, which equal characters in the single-byte text used
// here.
void appendTable(std::string& out, const ReportTable& t, const std::string& lineEnd) {
  std::vector<size_t> width(t.headers.size(), 0);
  for (size_t c = 0; c < t.headers.size(); ++c) width[c] = t.headers[c].size();
  for (const auto& row : t.rows) {
    for (size_t c = 0; c < row.size() && c < width.size(); ++c) width[c] = std::max(width[c], row[c].size());
  }
  auto line = [&](const std::vector<std::string>& cells) {
    std::string s;
    for (size_t c = 0; c < cells.size() && c < width.size(); ++c) {
      const std::string& cell = cells[c];
      // The subtraction is unsigned and would wrap for a cell wider than its column; the measuring
      // pass over the same rows rules that out.
      const std::string pad(width[c] - cell.size(), ' ');
      if (c > 0) s += "  ";
      s += t.numeric[c] ? pad + cell : cell + pad;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out += s + lineEnd;
  };
  line(t.headers);
  for (const auto& row : t.rows) line(row);
}

}  // namespace

std::string reportText(const ClosureAnalysis& analysis, Unit unit, const std::string& lineEnd) {
  if (!analysis.failure.empty()) return "No analysis: " + analysis.failure + lineEnd;
  std::string out;
  for (const LotAnalysis& lot : analysis.lots) {
    if (!out.empty()) out += lineEnd;
    out += "Lot " + std::to_string(lot.number) + lineEnd;
    out += summaryLine(lot, unit) + lineEnd;
    if (lot.courses.empty()) continue;
    out += "Misclosure north " + length(lot.misclosureNorth) + ", east " + length(lot.misclosureEast) + "; perimeter " +
           length(lot.perimeter) + unitSuffix(unit) + "; area " + areaLong(lot.area, unit) + lineEnd;
    // Named by its row, as every message of a row that fails.
    if (!lot.closingFailure.empty()) out += closingCurveFault(lot.closingFailureRow) + lineEnd;
    if (lot.adjusted) {
      out += std::string("Adjusted by the ") + methodName(lot.adjusted->method) + " rule: area " +
             areaLong(lot.adjusted->area, unit) + lineEnd;
    }
    out += lineEnd;
    appendTable(out, cornerTable(lot), lineEnd);
    if (lot.closes()) continue;
    out += lineEnd;
    if (!lot.suspects.empty()) {
      out += "Suspects:" + lineEnd;
      for (const Suspect& s : lot.suspects) out += "  " + suspectText(s, unit) + lineEnd;
    } else {
      out += suspectNote(lot) + lineEnd;
    }
  }
  return out;
}

std::string cornerCsv(const ClosureAnalysis& analysis, const std::string& lineEnd) {
  bool adjusted = false;
  // Settled over all lots before the header is written, because one adjusted lot gives every line
  // of the file the five extra fields.
  for (const LotAnalysis& lot : analysis.lots) adjusted = adjusted || lot.adjusted.has_value();
  std::string out = "lot,point,row,north,east,bearing,azimuth,distance";
  if (adjusted) out += ",adjusted_north,adjusted_east,adjusted_bearing,adjusted_azimuth,adjusted_distance";
  out += lineEnd;
  for (const LotAnalysis& lot : analysis.lots) {
    for (size_t k = 0; k < lot.points.size(); ++k) {
      const CornerPoint& p = lot.points[k];
      out += std::to_string(lot.number) + "," + std::to_string(k) + "," + rowText(p.row) + "," + csvNumber(p.north) +
             "," + csvNumber(p.east) + ",";
      if (k > 0) {
        const AnalysisCourse& c = lot.courses[k - 1];
        out += csvText(bearingText(c.azimuth)) + "," + csvNumber(c.azimuth) + "," + csvNumber(c.distance);
      } else {
        // No course arrives at the first point. The comma already written after east plus these
        // two make three empty fields: bearing, azimuth and distance.
        out += ",,";
      }
      if (adjusted) {
        if (lot.adjusted) {
          const CornerPoint& a = lot.adjusted->points[k];
          out += "," + csvNumber(a.north) + "," + csvNumber(a.east) + ",";
          if (k > 0) {
            const AnalysisCourse& c = lot.adjusted->courses[k - 1];
            out += csvText(bearingText(c.azimuth)) + "," + csvNumber(c.azimuth) + "," + csvNumber(c.distance);
          } else {
            out += ",,";
          }
        } else {
          // Five commas stand for five empty fields, keeping the lines of an unadjusted lot at 13
          // fields like the others.
          out += ",,,,,";
        }
      }
      out += lineEnd;
    }
  }
  return out;
}

}  // namespace quorvel
