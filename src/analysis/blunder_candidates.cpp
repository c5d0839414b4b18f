#include "analysis/blunder_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/bearing_text.h"
#include "core/calc_error.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/row_pass.h"

namespace quorvel {

using blunder::decimalsOf;
using blunder::fixedText;

namespace {

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

namespace blunder {

int decimalsOf(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
  return n;
}

std::string fixedText(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

}  // namespace blunder

namespace {

// How the row pass reads the bearing of a row.
enum class BearingForm { None, Quadrant, EastWest, Relative, Other };

struct RowBearing {
  BearingForm form = BearingForm::None;
  std::string ns, deg, min, sec, ew;  // the cells, trimmed
};

RowBearing rowBearing(const CourseRow& row) {
  RowBearing b;
  const std::string& ns = row.field(NS);
  const std::string& ew = row.field(EW);
  b.ns = trimmed(ns);
  b.deg = trimmed(row.field(Deg));
  b.min = trimmed(row.field(Min));
  b.sec = trimmed(row.field(Sec));
  b.ew = trimmed(ew);
  if (ns == "E" || ns == "W") {
    b.form = BearingForm::EastWest;
    return b;
  }
  const std::string dir = ns + ew;
  const std::string t = trimmed(dir);
  if (t.empty()) {
    b.form = BearingForm::None;
  } else if (t == "+" || t == "-") {
    b.form = BearingForm::Relative;
  } else if (dir == "N" || dir == "NE" || dir == "NW" || dir == "S" || dir == "SE" || dir == "SW") {
    b.form = BearingForm::Quadrant;
  } else {
    b.form = BearingForm::Other;
  }
  return b;
}

}  // namespace

namespace {

std::string textOf(const RowBearing& b) { return readBearingText(b.ns, b.deg, b.min, b.sec, b.ew); }

// A bearing suspect: the five direction cells as they will read.
// Its texts, when `texts`: a search that tries thousands of candidates
// writes them only for the few it lists (bearingTexts).
Suspect bearingSuspect(int rowIndex, SuspectKind kind, const RowBearing& from, const RowBearing& to,
                       bool texts = true) {
  Suspect s;
  s.row = rowIndex;
  s.field = SuspectField::Bearing;
  s.kind = kind;
  s.column = NS;
  s.cells = {{NS, to.ns}, {Deg, to.deg}, {Min, to.min}, {Sec, to.sec}, {EW, to.ew}};
  if (texts) {
    s.original = textOf(from);
    s.corrected = textOf(to);
  }
  return s;
}

}  // namespace

namespace blunder {

void bearingTexts(const CourseRow& row, Suspect& s) {
  const RowBearing from = rowBearing(row);
  RowBearing to = from;
  for (const auto& [field, text] : s.cells) {
    std::string* cell = field == NS    ? &to.ns
                        : field == Deg ? &to.deg
                        : field == Min ? &to.min
                        : field == Sec ? &to.sec
                        : field == EW  ? &to.ew
                                       : nullptr;
    if (cell) *cell = text;
  }
  s.original = textOf(from);
  s.corrected = textOf(to);
}

}  // namespace blunder

namespace {

std::string wholeText(long long v, const std::string& wasTyped) {
  if (v == 0 && wasTyped.empty()) return "";
  return std::to_string(v);
}

// The corrected bearing of a course whose chord or line should run along
// `azimuth` (degrees), in the row's own form.
std::optional<RowBearing> rewritten(const RowBearing& b, double azimuth, double typedAzimuth) {
  RowBearing to = b;
  if (b.form == BearingForm::Relative) {
    double turn = std::remainder(azimuth - typedAzimuth, 360.0);
    const double typed = readNumber(b.deg) + readNumber(b.min) / 60.0 + readNumber(b.sec) / 3600.0;
    double angle = typed + (b.ns == "+" ? turn : -turn);
    if (angle < 0) {
      to.ns = b.ns == "+" ? "-" : "+";
      angle = -angle;
    }
    const long long s = roundedSeconds(angle);
    to.deg = std::to_string(s / 3600);
    to.min = wholeText(s / 60 % 60, b.min);
    to.sec = wholeText(s % 60, b.sec);
    return to;
  }
  if (b.form != BearingForm::Quadrant && b.form != BearingForm::EastWest) return std::nullopt;
  const QuadrantBearing q = quadrantBearing(azimuth);
  to.ns = std::string(1, q.ns);
  to.ew = std::string(1, q.ew);
  to.deg = std::to_string(q.deg);
  to.min = wholeText(q.min, b.min);
  to.sec = wholeText(q.sec, b.sec);
  return to;
}

void addBearingCandidates(std::vector<Suspect>& out, const CourseRow& row, int rowIndex, const GroundCourse& course,
                          double mEast, double mNorth, bool texts) {
  const RowBearing b = rowBearing(row);
  if (b.form == BearingForm::None || b.form == BearingForm::Other) return;

  if (b.form == BearingForm::Quadrant) {
    RowBearing to = b;
    to.ns = b.ns == "N" ? "S" : "N";
    out.push_back(bearingSuspect(rowIndex, SuspectKind::NorthSouth, b, to, texts));
    to = b;
    to.ew = b.ew == "W" ? "E" : "W";  // an empty EW reads as E
    out.push_back(bearingSuspect(rowIndex, SuspectKind::EastWest, b, to, texts));
  } else if (b.form == BearingForm::EastWest) {
    RowBearing to = b;
    to.ns = b.ns == "E" ? "W" : "E";
    out.push_back(bearingSuspect(rowIndex, SuspectKind::EastWest, b, to, texts));
  } else {
    RowBearing to = b;
    to.ns = b.ns == "+" ? "-" : "+";
    out.push_back(bearingSuspect(rowIndex, SuspectKind::TurnSwapped, b, to, texts));
  }

  if (b.form == BearingForm::Quadrant || b.form == BearingForm::Relative) {
    const double limit = b.form == BearingForm::Quadrant ? 90 : 360;
    if (b.deg.size() == 2 && isDigits(b.deg) && b.deg[0] != b.deg[1]) {
      RowBearing to = b;
      to.deg = std::string{b.deg[1], b.deg[0]};
      if (readNumber(to.deg) <= limit) out.push_back(bearingSuspect(rowIndex, SuspectKind::DegreeDigits, b, to, texts));
    }
    if (isDigits(b.deg) && isDigits(b.min) && readNumber(b.deg) != readNumber(b.min)) {
      RowBearing to = b;
      std::swap(to.deg, to.min);
      if (readNumber(to.deg) <= limit && readNumber(to.min) < 60) {
        out.push_back(bearingSuspect(rowIndex, SuspectKind::DegreesMinutes, b, to, texts));
      }
    }
  }

  // The course turned about its start so that its end takes up the
  // misclosure: it then runs along v - m, where v is the course (a curve's
  // chord) as walked.
  const double vEast = course.end.east - course.start.east - mEast;
  const double vNorth = course.end.north - course.start.north - mNorth;
  if (vEast == 0 && vNorth == 0) return;
  // A negative distance walks backwards: the bearing typed is the opposite way.
  const double flip = course.kind == CourseKind::Line && course.length < 0 ? 180.0 : 0.0;
  const double azimuth = azimuthOf(vEast, vNorth) + flip;
  const double typedAzimuth = course.azimuth;
  if (const std::optional<RowBearing> to = rewritten(b, azimuth, typedAzimuth)) {
    Suspect s = bearingSuspect(rowIndex, SuspectKind::BearingOff, b, *to);
    s.change = std::remainder(azimuth - typedAzimuth, 360.0);
    if (s.corrected != s.original) out.push_back(s);
  }
}

void addDistanceCandidates(std::vector<Suspect>& out, const CourseRow& row, int rowIndex, const GroundCourse& course,
                           double mEast, double mNorth) {
  const bool curve = course.kind == CourseKind::Curve;
  // The column the course's length is read from: a curve's typed chord
  // wins over its arc, as the row pass has it.
  const int column = curve && readNumber(row.field(Chord)) != 0 ? Chord : Distance;
  const std::string typed = trimmed(row.field(column));
  if (typed.empty()) return;
  const double value = readNumber(typed);
  auto suspect = [&](SuspectKind kind, const std::string& text) {
    Suspect s;
    s.row = rowIndex;
    s.field = SuspectField::Distance;
    s.kind = kind;
    s.column = column;
    s.curve = curve;
    s.cells = {{column, text}};
    s.original = typed;
    s.corrected = text;
    s.change = readNumber(text) - value;
    return s;
  };

  // Neighbouring digits transposed; whatever is not a digit (the point, a
  // group comma) stays where it is.
  std::vector<size_t> digits;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] >= '0' && typed[i] <= '9') digits.push_back(i);
  }
  for (size_t k = 0; k + 1 < digits.size(); ++k) {
    if (typed[digits[k]] == typed[digits[k + 1]]) continue;
    std::string t = typed;
    std::swap(t[digits[k]], t[digits[k + 1]]);
    const size_t first = t.find_first_of("0123456789");
    const size_t wholeEnd = t.find('.');
    const size_t wholeDigits = (wholeEnd == std::string::npos ? t.size() : wholeEnd) - first;
    if (t[first] == '0' && wholeDigits > 1) continue;  // no leading zero
    out.push_back(suspect(SuspectKind::DistanceDigits, t));
  }

  // The length that takes up the misclosure's share along the course (the
  // chord's direction for a curve). A curve that goes on from its tangent
  // would turn as well: it has no such simple fit.
  if (curve && rowBearing(row).form == BearingForm::None) return;
  const double vEast = course.end.east - course.start.east;
  const double vNorth = course.end.north - course.start.north;
  const double v = std::hypot(vEast, vNorth);
  if (v == 0 || value == 0) return;
  // The unit vector of the course as typed: a negative length walks backwards.
  const double sign = value < 0 ? -1.0 : 1.0;
  const double along = (mEast * vEast + mNorth * vNorth) / v * sign;
  double corrected;
  if (column == Distance && curve) {
    // The chord grows by cos(delta / 2) per unit of arc.
    const double half = course.delta * (kGroundPi / 180.0) / 2.0;
    const double rate = std::cos(half);
    if (!(rate > 1e-6)) return;
    corrected = value - along / rate;
  } else {
    corrected = value - along;
  }
  if (!(corrected > 0) || !std::isfinite(corrected)) return;
  const std::string text = fixedText(corrected, decimalsOf(typed));
  if (readNumber(text) <= 0 || text == typed) return;
  out.push_back(suspect(SuspectKind::DistanceOff, text));
}

}  // namespace

namespace blunder {

bool generic(SuspectKind k) { return k == SuspectKind::DistanceOff || k == SuspectKind::BearingOff; }

std::vector<Suspect> candidatesOf(const CourseRow& row, int rowIndex, const GroundCourse& course, double mEast,
                                  double mNorth, bool texts, bool distance, bool bearing) {
  std::vector<Suspect> out;
  if (distance) addDistanceCandidates(out, row, rowIndex, course, mEast, mNorth);
  if (bearing) addBearingCandidates(out, row, rowIndex, course, mEast, mNorth, texts);
  return out;
}

}  // namespace blunder

std::vector<Suspect> suspectCandidates(const CourseRow& row, int rowIndex, const GroundCourse& course, double mEast,
                                       double mNorth) {
  return blunder::candidatesOf(row, rowIndex, course, mEast, mNorth, true);
}

}  // namespace quorvel
