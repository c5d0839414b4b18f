#include "deedtext/deed_rows.h"

#include <cmath>
#include <optional>

#include "core/number_format.h"
#include "core/units.h"
#include "deedtext/length_units.h"

namespace quorvel::deedtext {

namespace {

std::string number(double v) { return formatGeneral(v); }

void putBearing(CourseRow& row, const Bearing& b) {
  // N 90°00'00" E becomes "E" alone. The match is exact, so 89°59'59" is still written out in
  // full.
  const bool dueEastWest = b.ns == 'N' && b.ew && b.angle.deg == 90 && b.angle.min == 0 && b.angle.sec == 0;
  if (dueEastWest) {
    row.setField(NS, std::string(1, b.ew));
    return;
  }
  row.setField(NS, std::string(1, b.ns));
  // A turned angle of 0 is kept out by its sign and still writes its zeros.
  const bool due = !b.ew && b.ns != '+' && b.ns != '-' && b.angle.degrees() == 0;
  if (due) return;  // due north or south: the letter alone
  row.setField(Deg, number(b.angle.deg));
  row.setField(Min, number(b.angle.min));
  row.setField(Sec, number(b.angle.sec));
  if (b.ew) row.setField(EW, std::string(1, b.ew));
}

void putLength(CourseRow& row, int field, const std::optional<Length>& l, Unit unit) {
  if (!l) return;
  if (auto v = lengthInUnit(*l, unit)) row.setField(field, number(*v));
}

}  // namespace

std::optional<double> lengthInUnit(const Length& length, Unit unit) {
  const bool meters = unit == Unit::Meters;
  // A bare number counts as feet: 100 stays 100 in a feet window but becomes 100 / 3.281, rounded
  // to 30.48, in metres.
  const bool same =
      meters ? length.unit == LengthUnit::Meters : (length.unit == LengthUnit::Feet || length.unit == LengthUnit::None);
  if (same) return length.value;
  const std::optional<double> v = meters ? lengthInMeters(length) : lengthInFeet(length);
  if (!v) return std::nullopt;
  return std::round(*v * 100) / 100;
}

namespace {

// "thence ... to the point of beginning" with no distance, as the lot's last
// course: the deed closes itself, and the table's closing course ("C", a
// curve's radius and side with it when the deed gives them) goes back to the
// point of beginning. A bearing it gives is only the direction of that line.
bool closingCall(const DeedCall& c, bool lastCourse) {
  if (!lastCourse || !c.endsAtPob || c.role != CallRole::Boundary) return false;
  if (c.kind == CallKind::Line) return !c.distance;
  return !c.arc && !c.chord && !c.delta;
}

CourseRow closingRow(const DeedCall& c, Unit unit) {
  CourseRow row;
  row.setField(Tag, "C");
  if (c.kind == CallKind::Curve && c.radius && c.side) {
    putLength(row, Radius, c.radius, unit);
    row.setField(LR, std::string(1, *c.side));
  }
  return row;
}

CourseRow lineRow(const DeedCall& c, Unit unit) {
  CourseRow row;
  // A distance without a bearing would be drawn in the direction of the
  // course before it: the row stays empty for the user to fill in.
  if (c.bearing) {
    putBearing(row, *c.bearing);
    putLength(row, Distance, c.distance, unit);
  }
  return row;
}

// A curve's row: its arc (or the arc of its central angle), chord, radius
// and side. Given by its chord alone, it takes its chord's bearing (a curve
// row with a bearing is drawn along its chord), or the arc of that chord.
CourseRow curveRow(const DeedCall& c, Unit unit) {
  CourseRow row;
  if (c.nonTangent && !c.startTangent && c.chordBearing) putBearing(row, *c.chordBearing);
  const double radius = c.radius ? lengthInUnit(*c.radius, unit).value_or(0) : 0;
  const double chord = c.chord ? lengthInUnit(*c.chord, unit).value_or(0) : 0;
  if (c.arc) {
    putLength(row, Distance, c.arc, unit);
  } else if (c.delta && radius > 0) {
    row.setField(Distance, number(std::round(radius * c.delta->degrees() * kGroundPi / 180 * 100) / 100));
  } else if (chord > 0 && c.chordBearing && row.field(NS).empty()) {
    putBearing(row, *c.chordBearing);
  } else if (chord > 0 && radius > 0 && chord <= 2 * radius) {
    row.setField(Distance, number(std::round(2 * radius * std::asin(chord / (2 * radius)) * 100) / 100));
  }
  putLength(row, Chord, c.chord, unit);
  putLength(row, Radius, c.radius, unit);
  if (c.side) row.setField(LR, std::string(1, *c.side));
  return row;
}

}  // namespace

DeedRows deedRows(const DeedReading& reading, Unit unit) {
  DeedRows out;
  out.firstRow.assign(reading.calls.size(), -1);
  // The last course of each call's lot.
  std::vector<size_t> lastCourse(reading.calls.size(), SIZE_MAX);
  for (size_t k = reading.calls.size(), last = SIZE_MAX; k-- > 0;) {
    const DeedCall& c = reading.calls[k];
    if (c.role == CallRole::Reference) continue;
    if (last == SIZE_MAX || reading.calls[last].lot != c.lot) last = k;
    lastCourse[k] = last;
  }
  auto add = [&](CourseRow row) {
    if (out.rows.size() >= static_cast<size_t>(kTableRows)) {
      out.truncated = true;
      return -1;
    }
    out.rows.push_back(std::move(row));
    return static_cast<int>(out.rows.size()) - 1;
  };
  int lastTieRow = -1;
  // The last tie of a lot gets the "B" tag: the lot starts at its point of
  // beginning.
  auto endLot = [&] {
    if (lastTieRow >= 0) out.rows[static_cast<size_t>(lastTieRow)].setField(Tag, "B");
    lastTieRow = -1;
  };
  std::optional<int> lot;
  for (size_t k = 0; k < reading.calls.size(); ++k) {
    const DeedCall& c = reading.calls[k];
    if (c.role == CallRole::Reference) continue;
    // Another lot of the description starts after an "N" row.
    if (lot && *lot != c.lot) {
      endLot();
      CourseRow next;
      next.setField(Tag, "N");
      add(std::move(next));
    }
    lot = c.lot;
    int first = -1, last = -1;
    if (closingCall(c, k == lastCourse[k])) {
      first = last = add(closingRow(c, unit));
    } else if (c.kind == CallKind::Line) {
      first = last = add(lineRow(c, unit));
    } else {
      if (c.nonTangent && c.startTangent) {
        CourseRow tangent;
        putBearing(tangent, *c.startTangent);
        tangent.setField(Distance, "0");
        first = add(std::move(tangent));
      }
      last = add(curveRow(c, unit));
      if (first < 0) first = last;
    }
    out.firstRow[k] = first;
    if (c.role == CallRole::Tie && last >= 0) lastTieRow = last;
  }
  endLot();
  return out;
}

void putDeedRows(const DeedRows& rows, CourseTable& table) {
  table.clear();
  for (size_t r = 0; r < rows.rows.size() && r < static_cast<size_t>(kTableRows); ++r)
    table.setRow(static_cast<int>(r), rows.rows[r]);
  table.getHighest();
}

std::string firstLine(const DeedReading& reading) {
  const std::u32string_view text(reading.text);
  auto blank = [](char32_t c) { return c == ' ' || c == '\t'; };
  // Line breaks are skipped here too, so leading empty lines are passed over. Text of nothing but
  // blanks leaves b and e at its end and gives an empty string.
  size_t b = 0;
  while (b < text.size() && (blank(text[b]) || text[b] == '\r' || text[b] == '\n')) ++b;
  size_t e = b;
  while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
  while (e > b && blank(text[e - 1])) --e;
  return toUtf8(text.substr(b, e - b));
}

}  // namespace quorvel::deedtext
