// Legal descriptions read back: seeded random course tables (typed bearings,
// due courses, turned angles, distances that go on in the direction before
// them, tangent curves by their arc, curves by chord bearing and chord, rows
// of distance 0 that turn the next curve, ties before a point of beginning,
// points of origin, closing rows straight and curved, several lots, feet and
// metres) are written in each style and read with the deed text reader. The
// calls must come back exactly: bearings to the second (to the decimals the
// row's seconds hold), distances, radii, arcs and chords to the digits
// written, central angles to the second, ties as ties, the curves that do not
// continue the course before them as such, the ends on the point of
// beginning, each in its lot, each lot's stated area with it; none of them
// uncertain, nothing unread. The whole text is read at once, every lot of
// it. The rows the reader makes then walk the same courses as the table, lot
// for lot, within the digits written.
//
// A failing case names its seed: QUORVEL_RANDOM_SEED=N runs that table alone;
// QUORVEL_RANDOM_CASES=N runs N tables instead of the usual 2,000.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/number_format.h"
#include "core/row_pass.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"
#include "output/legal_description.h"

namespace quorvel {
namespace {

using deedtext::CallKind;
using deedtext::CallRole;
using deedtext::DeedCall;
using deedtext::DeedReading;

constexpr unsigned kTables = 2000;

// What the generator typed on a row.
struct Typed {
  // A quadrant bearing of whole degrees and minutes: it must come back as
  // typed, in units of 10^-secondDecimals seconds from north or south.
  bool quadrant = false;
  char ns = 'N', ew = 'E';
  long long angleUnits = 0;
  int secondDecimals = 0;
  // The decimals of the typed figures; -1 where nothing was typed.
  int distance = -1, chord = -1, radius = -1;
};

long long unitsPerSecond(int decimals) {
  long long u = 1;
  for (int k = 0; k < decimals; ++k) u *= 10;
  return u;
}

std::string fixedText(double v, int decimals) {
  return formatNumber(v, decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0");
}

class RandomTable {
 public:
  explicit RandomTable(unsigned seed) : typed(kTableRows), rng_(seed) {
    unit = chance(0.5) ? Unit::Feet : Unit::Meters;
    const int lots = pick(1, 3);
    for (int l = 0; l < lots; ++l) {
      if (l > 0) tagRow("N");
      lot(l, l + 1 == lots);
    }
    closingCurveRadii();
  }

  CourseTable table;
  Unit unit = Unit::Feet;
  std::vector<Typed> typed;
  std::vector<bool> lotHasPob;  // a "B" row of its own
  int mostDistanceDecimals = 2;

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // A length of 0 to 3 decimals.
  std::string length(double lo, double hi, int& decimals) {
    decimals = pick(0, 3);
    return fixedText(real(lo, hi), decimals);
  }
  std::string distance(Typed& t, double lo = 1, double hi = 2500) {
    const std::string text = length(lo, hi, t.distance);
    mostDistanceDecimals = std::max(mostDistanceDecimals, t.distance);
    return text;
  }

  void set(int field, const std::string& text) { table.setCell(row_, field, text); }
  void tagRow(const char* tag) {
    set(Tag, tag);
    ++row_;
  }

  // N or S, whole degrees and minutes, seconds with 0 to 2 decimals, E or W.
  void quadrant(Typed& t) {
    t.quadrant = true;
    t.ns = chance(0.5) ? 'N' : 'S';
    t.ew = chance(0.5) ? 'E' : 'W';
    const int deg = pick(0, 89), min = pick(0, 59);
    t.secondDecimals = chance(0.8) ? 0 : pick(1, 2);
    const long long u = unitsPerSecond(t.secondDecimals);
    const long long secUnits = pick(0, static_cast<int>(60 * u - 1));
    t.angleUnits = (deg * 3600LL + min * 60LL) * u + secUnits;
    set(NS, std::string(1, t.ns));
    set(Deg, std::to_string(deg));
    set(Min, std::to_string(min));
    set(Sec, fixedText(static_cast<double>(secUnits) / static_cast<double>(u), t.secondDecimals));
    set(EW, std::string(1, t.ew));
  }

  void course() {
    Typed& t = typed[static_cast<size_t>(row_)];
    const int kind = pick(0, 99);
    if (kind < 35) {  // a typed bearing
      quadrant(t);
      set(Distance, distance(t));
    } else if (kind < 45) {  // due north, south, east or west
      const char* dir[] = {"N", "S", "E", "W"};
      set(NS, dir[pick(0, 3)]);
      set(Distance, distance(t));
    } else if (kind < 55) {  // an angle turned from the course before
      set(NS, chance(0.5) ? "+" : "-");
      set(Deg, std::to_string(pick(0, 179)));
      set(Min, std::to_string(pick(0, 59)));
      t.secondDecimals = chance(0.8) ? 0 : 1;
      set(Sec, fixedText(pick(0, 599) / 10.0, t.secondDecimals));
      set(Distance, distance(t));
    } else if (kind < 60) {  // on in the direction before
      set(Distance, distance(t));
    } else if (kind < 80) {  // a tangent curve by its arc, sometimes with its chord
      curveData(t, true);
    } else if (kind < 92) {  // a curve by its chord bearing
      quadrant(t);
      curveData(t, false);
    } else {  // a row of distance 0 turning the next curve
      quadrant(t);
      set(Distance, "0");
      ++row_;
      curveData(typed[static_cast<size_t>(row_)], true);
    }
    ++row_;
  }

  // Radius 20 to 3000, the arc up to 95 % of a half circle; a chord alone
  // only with a bearing (a chord needs the angle).
  void curveData(Typed& t, bool arcAlways) {
    const std::string radiusText = length(20, 3000, t.radius);
    const double R = readNumberOf(radiusText);
    const double arc = real(1, 0.95 * 3.14159 * R);
    const bool withArc = arcAlways || chance(0.5);
    const bool withChord = !withArc || chance(0.4);
    if (withArc) {
      t.distance = pick(0, 3);
      mostDistanceDecimals = std::max(mostDistanceDecimals, t.distance);
      set(Distance, fixedText(arc, t.distance));
    }
    if (withChord) {
      t.chord = 2;
      const double a = withArc ? readNumberOf(table.cell(row_, Distance)) : arc;
      set(Chord, fixedText(2 * R * std::sin(a / (2 * R)), t.chord));
    }
    set(Radius, radiusText);
    set(LR, chance(0.5) ? "R" : "L");
  }

  static double readNumberOf(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

  void lot(int l, bool last) {
    // Ties: the first lot may commence elsewhere; a later lot commences at
    // the point of origin, begins there with a "B" row of its own, or closes
    // on the point of beginning before it. A tie may end at the point of
    // origin of the lots after it. A lot before another may be ties alone.
    const int ties = pick(0, l == 0 ? 2 : 1);
    const bool onlyTies = ties > 0 && !last && chance(0.15);
    for (int k = 0; k < ties; ++k) {
      Typed& t = typed[static_cast<size_t>(row_)];
      quadrant(t);
      set(Distance, distance(t));
      if (k + 1 == ties) {
        if (onlyTies || chance(0.7)) set(Tag, "B");
      } else if (chance(0.3)) {
        set(Tag, "O");
      }
      ++row_;
    }
    const bool ownPob = ties > 0 || chance(l == 0 ? 0.2 : 0.5);
    if (ownPob && table.cell(row_ - 1, Tag) != "B") tagRow("B");
    lotHasPob.push_back(ownPob);
    if (onlyTies) return;
    const int courses = pick(1, 7);
    for (int k = 0; k < courses && row_ < kTableRows - 4; ++k) {
      course();
      // The point of origin of the lots after it.
      if (chance(0.08)) tagRow("O");
    }
    if (chance(0.7)) tagRow("C");
  }

  // A closing row turned into a closing curve: its radius 0.51 to 4 times
  // its chord.
  void closingCurveRadii() {
    table.getHighest();
    Notices notices;
    const GroundTraverse walk = groundTraverse(rowPass(table, table.rowExtent() + 1, notices));
    EXPECT_TRUE(notices.empty()) << notices.texts().front();
    for (const GroundLot& lot : walk.lots) {
      for (const GroundCourse& c : lot.courses) {
        if (!c.closing || !chance(0.3)) continue;
        typed[static_cast<size_t>(c.row)].radius = 2;
        table.setCell(c.row, Radius, fixedText(std::ceil(c.length * real(0.51, 4) * 100) / 100, 2));
        table.setCell(c.row, LR, chance(0.5) ? "R" : "L");
      }
    }
    table.getHighest();
  }

  std::mt19937 rng_;
  int row_ = 0;
};

// A call as it must come back.
struct Expected {
  CallKind kind = CallKind::Line;
  CallRole role = CallRole::Boundary;
  bool endsAtPob = false;
  bool nonTangent = false;
  bool areaFollows = false;  // the area statement follows the call
  int secondDecimals = 0;
  long long bearing = 0;  // line: its bearing; curve: its chord's; in 10^-secondDecimals seconds from north
  std::string distance;   // line
  char side = 0;
  std::string radius, arc, chord;
  long long deltaSeconds = 0;
  int lot = 0;
};

long long azimuthUnits(double azimuth, int decimals) {
  const long long u = unitsPerSecond(decimals), full = 360LL * 3600 * u;
  double a = std::fmod(azimuth, 360.0);
  if (a < 0) a += 360;
  return std::llround(a * 3600.0 * static_cast<double>(u)) % full;
}

long long quadrantUnits(char ns, char ew, long long angle, int decimals) {
  const long long half = 180LL * 3600 * unitsPerSecond(decimals), full = 2 * half;
  long long a;
  if (ns == 'N')
    a = ew == 'W' ? full - angle : angle;
  else
    a = ew == 'W' ? half + angle : half - angle;
  return a % full;
}

// The bearing a reading gives, in the same units.
std::optional<long long> readUnits(const std::optional<deedtext::Bearing>& b, int decimals) {
  if (!b || (b->ns != 'N' && b->ns != 'S')) return std::nullopt;
  const double u = static_cast<double>(unitsPerSecond(decimals));
  const long long angle = std::llround((b->angle.deg * 3600 + b->angle.min * 60 + b->angle.sec) * u);
  return quadrantUnits(b->ns, b->ew ? b->ew : 'E', angle, decimals);
}

double travelStart(const GroundCourse& c) {
  if (c.kind == CourseKind::Line) return c.azimuth;
  return c.side == 'R' ? c.azimuth - c.delta / 2 : c.azimuth + c.delta / 2;
}
double travelEnd(const GroundCourse& c) {
  if (c.kind == CourseKind::Line) return c.azimuth;
  return c.side == 'R' ? c.azimuth + c.delta / 2 : c.azimuth - c.delta / 2;
}
double turn(double a, double b) {  // a - b in (-180, 180]
  double d = std::fmod(a - b, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// The calls of one lot, in order.
std::vector<Expected> expectedCalls(const RandomTable& t, const GroundLot& lot, bool ownPob, int lotIndex) {
  std::vector<Expected> out;
  const int computed = t.mostDistanceDecimals;
  auto decimals = [&](int typedDecimals) { return typedDecimals < 0 ? computed : std::max(2, typedDecimals); };
  size_t lastTie = SIZE_MAX, boundary = 0;
  for (size_t k = 0; k < lot.courses.size(); ++k) {
    if (lot.courses[k].tie) lastTie = k;
    if (!lot.courses[k].tie) ++boundary;
  }
  const double gap = std::hypot(lot.end.east - lot.pointOfBeginning.east, lot.end.north - lot.pointOfBeginning.north);
  const bool closes = boundary > 0 && gap <= 1.0;
  for (size_t k = 0; k < lot.courses.size(); ++k) {
    const GroundCourse& c = lot.courses[k];
    const Typed& ty = t.typed[static_cast<size_t>(c.row)];
    Expected e;
    e.lot = lotIndex;
    e.role = c.tie ? CallRole::Tie : CallRole::Boundary;
    e.endsAtPob = c.closing || k == lastTie || (closes && k + 1 == lot.courses.size());
    e.secondDecimals = c.closing ? 0 : ty.secondDecimals;
    e.bearing = ty.quadrant && !c.closing ? quadrantUnits(ty.ns, ty.ew, ty.angleUnits, ty.secondDecimals)
                                          : azimuthUnits(c.azimuth, e.secondDecimals);
    if (c.kind == CourseKind::Line) {
      e.distance = fixedText(c.length, c.closing ? computed : decimals(ty.distance));
    } else {
      e.kind = CallKind::Curve;
      e.side = c.side;
      e.radius = fixedText(c.radius, std::max(2, ty.radius));
      e.arc = fixedText(c.length, c.closing ? computed : decimals(ty.distance));
      e.chord = fixedText(c.chord, c.closing ? computed : decimals(ty.chord));
      e.deltaSeconds = std::llround(c.delta * 3600);
      e.nonTangent = k == 0 || std::fabs(turn(travelStart(c), travelEnd(lot.courses[k - 1]))) > 1.0 / 3600;
    }
    out.push_back(e);
  }
  if (closes && ownPob && !out.empty()) out.back().areaFollows = true;
  return out;
}

// The area statements read back as the lots' areas, each after its lot's
// calls.
void expectStatedAreas(const DeedReading& reading, const std::vector<int>& areaLots, Unit unit,
                       const std::vector<const GroundLot*>& lots) {
  ASSERT_EQ(reading.statedAreas.size(), areaLots.size());
  ASSERT_EQ(reading.statedArea.has_value(), !areaLots.empty());
  const bool meters = unit == Unit::Meters;
  for (size_t k = 0; k < areaLots.size(); ++k) {
    SCOPED_TRACE("area " + std::to_string(k + 1));
    const deedtext::StatedArea& a = reading.statedAreas[k];
    const int l = areaLots[k];
    EXPECT_EQ(a.lot, l);
    EXPECT_EQ(a.unit, meters ? "hectares" : "acres");
    EXPECT_NEAR(a.value, lots[static_cast<size_t>(l)]->area() / (meters ? kSquareMetersPerHectare : kSquareFeetPerAcre),
                0.0051);
    EXPECT_TRUE(a.moreOrLess);
    for (const DeedCall& c : reading.calls) {
      if (c.lot == l) {
        EXPECT_GE(a.start, c.end);
      } else if (c.lot > l) {
        EXPECT_LE(a.end, c.start);
      }
    }
  }
  if (!areaLots.empty()) {
    EXPECT_EQ(reading.statedArea->start, reading.statedAreas.front().start);
  }
}

// One reading against the calls it must give.
void expectCalls(const DeedReading& reading, const std::vector<Expected>& want) {
  EXPECT_TRUE(reading.unread.empty());
  EXPECT_TRUE(reading.notes.empty());
  ASSERT_EQ(reading.calls.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("call " + std::to_string(k + 1));
    const DeedCall& got = reading.calls[k];
    const Expected& e = want[k];
    EXPECT_FALSE(got.uncertain) << got.reason;
    ASSERT_EQ(got.kind, e.kind);
    EXPECT_EQ(got.lot, e.lot);
    EXPECT_EQ(got.role, e.role);
    EXPECT_NE(got.role, CallRole::Reference);
    EXPECT_EQ(got.endsAtPob, e.endsAtPob);
    // "more or less" is written of the area only: ", containing 2.31 acres,
    // more or less." is the description's, not its last call's.
    EXPECT_FALSE(got.moreOrLess);
    auto lengthText = [](const std::optional<deedtext::Length>& l, const std::string& expected) {
      if (!l) return std::string("(none)");
      return fixedText(l->value, static_cast<int>(expected.size() - expected.find('.') - 1));
    };
    if (e.kind == CallKind::Line) {
      EXPECT_EQ(readUnits(got.bearing, e.secondDecimals), e.bearing);
      EXPECT_EQ(lengthText(got.distance, e.distance), e.distance);
      continue;
    }
    ASSERT_TRUE(got.side.has_value());
    EXPECT_EQ(*got.side, e.side);
    EXPECT_EQ(readUnits(got.chordBearing, e.secondDecimals), e.bearing);
    EXPECT_EQ(lengthText(got.radius, e.radius), e.radius);
    EXPECT_EQ(lengthText(got.arc, e.arc), e.arc);
    EXPECT_EQ(lengthText(got.chord, e.chord), e.chord);
    ASSERT_TRUE(got.delta.has_value());
    EXPECT_EQ(std::llround(got.delta->deg * 3600 + got.delta->min * 60 + got.delta->sec), e.deltaSeconds);
    EXPECT_EQ(got.nonTangent, e.nonTangent);
  }
}

// The rows the reader makes walk each lot's courses again: the
// same kinds and ties, every straight course on its written bearing and
// distance, every curve on its written radius and chord. A curve's chord
// runs within what the written digits leave open: the row of a curve turns
// it by its written arc, which may differ from the arc the table's row turns
// by (half a unit of the last digit written, and a typed arc that does not
// quite fit the typed chord); a curve that does not continue the course
// before it starts on a tangent written to the second, one that continues it
// where the course before it ended, give or take the second within which the
// description takes it for tangent.
void expectLotWalked(const GroundLot& back, const CourseTable& typed, const GroundLot& lot,
                     const std::vector<Expected>& want) {
  const std::vector<GroundCourse>& got = back.courses;
  ASSERT_EQ(got.size(), lot.courses.size());
  constexpr double kSecond = 1.0 / 3600;
  double endOpen = 0;  // how far the direction at the end of the course before may be off, degrees
  for (size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE("row of call " + std::to_string(k + 1));
    const GroundCourse& a = got[k];
    const GroundCourse& b = lot.courses[k];
    const Expected& e = want[k];
    ASSERT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.tie, b.tie);
    auto decimalsOf = [](const std::string& written) {
      return static_cast<int>(written.size() - written.find('.') - 1);
    };
    if (a.kind == CourseKind::Line) {
      EXPECT_EQ(azimuthUnits(a.azimuth, e.secondDecimals), e.bearing);
      EXPECT_EQ(fixedText(a.length, decimalsOf(e.distance)), e.distance);
      endOpen = 0;
      continue;
    }
    EXPECT_EQ(fixedText(a.radius, decimalsOf(e.radius)), e.radius);
    EXPECT_EQ(fixedText(a.chord, decimalsOf(e.chord)), e.chord);
    const double typedArc = b.closing ? 0 : std::strtod(typed.cell(b.row, Distance).c_str(), nullptr);
    const double misfit = typedArc > 0 ? std::fabs(typedArc - b.length) : 0;
    const double arcOpen = std::pow(10.0, -decimalsOf(e.arc)) / 2 + 2 * misfit + 1e-9;
    const double turnOpen = arcOpen / b.radius * 180 / kGroundPi;
    const double startOpen = (e.nonTangent || k == 0 ? 0 : endOpen) + kSecond;
    EXPECT_NEAR(turn(a.azimuth, b.azimuth), 0, startOpen + turnOpen / 2);
    endOpen = startOpen + turnOpen;
  }
}

// The rows of the whole reading: a lot for each lot of the table.
void expectRowsWalkTheLots(const DeedReading& reading, Unit unit, const CourseTable& typed,
                           const std::vector<const GroundLot*>& lots, const std::vector<std::vector<Expected>>& want) {
  const deedtext::DeedRows rows = deedtext::deedRows(reading, unit);
  CourseTable table;
  deedtext::putDeedRows(rows, table);
  Notices notices;
  const GroundTraverse back = groundTraverse(rowPass(table, table.rowExtent() + 1, notices));
  EXPECT_TRUE(notices.empty()) << notices.texts().front();
  std::vector<const GroundLot*> got;
  for (const GroundLot& g : back.lots) {
    if (!g.courses.empty()) got.push_back(&g);
  }
  ASSERT_EQ(got.size(), lots.size());
  for (size_t l = 0; l < lots.size(); ++l) {
    SCOPED_TRACE("rows of lot " + std::to_string(l + 1));
    expectLotWalked(*got[l], typed, *lots[l], want[l]);
  }
}

// The table's rows as a failing case shows them, one a line, the cells
// separated by "|".
std::string tableText(const CourseTable& table) {
  std::string out = "\n";
  for (int r = 0; r <= table.rowExtent() && r < kTableRows; ++r) {
    if (table.row(r).empty()) continue;
    out += std::to_string(r) + ":";
    for (int k = NS; k <= Tag; ++k) out += " " + table.cell(r, k) + " |";
    out += "\n";
  }
  return out;
}

void checkTable(unsigned seed) {
  SCOPED_TRACE("QUORVEL_RANDOM_SEED=" + std::to_string(seed));
  const RandomTable t(seed);
  SCOPED_TRACE(tableText(t.table));
  Notices notices;
  CourseTable table = t.table;
  const CourseList list = rowPass(table, table.rowExtent() + 1, notices);
  EXPECT_TRUE(notices.empty()) << notices.texts().front();
  const GroundTraverse walk = groundTraverse(list);

  std::vector<const GroundLot*> lots;
  std::vector<bool> own;
  for (size_t l = 0; l < walk.lots.size(); ++l) {
    if (walk.lots[l].courses.empty()) continue;
    lots.push_back(&walk.lots[l]);
    const GroundLot& g = walk.lots[l];
    own.push_back(t.lotHasPob[l] || (g.start == g.pointOfBeginning));
  }
  ASSERT_FALSE(lots.empty());

  for (DescriptionStyle style : {DescriptionStyle::Words, DescriptionStyle::Symbols, DescriptionStyle::Abbreviated}) {
    SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)));
    const LegalDescription d = legalDescription(table, list, t.unit, style);
    ASSERT_EQ(d.failure, "");
    ASSERT_EQ(d.lots.size(), lots.size());
    const std::string text = descriptionText(d, "\n");
    SCOPED_TRACE(text);
    std::vector<std::vector<Expected>> want;
    std::vector<Expected> all;
    std::vector<int> areaLots;
    for (size_t l = 0; l < lots.size(); ++l) {
      want.push_back(expectedCalls(t, *lots[l], own[l], static_cast<int>(l)));
      const bool area =
          d.lots[l].find(style == DescriptionStyle::Abbreviated ? "CONTAINING" : "containing") != std::string::npos;
      EXPECT_EQ(area, !want[l].empty() && want[l].back().areaFollows) << d.lots[l];
      if (area) areaLots.push_back(static_cast<int>(l));
      all.insert(all.end(), want[l].begin(), want[l].end());
    }
    const DeedReading reading = deedtext::readDeedBytes(text);
    expectCalls(reading, all);
    expectStatedAreas(reading, areaLots, t.unit, lots);
    expectRowsWalkTheLots(reading, t.unit, t.table, lots, want);
  }
}

TEST(LegalDescriptionRoundTrip, RandomTablesComeBackCallForCallInEveryStyle) {
  if (const char* one = std::getenv("QUORVEL_RANDOM_SEED")) {
    checkTable(static_cast<unsigned>(std::strtoul(one, nullptr, 10)));
    return;
  }
  const char* count = std::getenv("QUORVEL_RANDOM_CASES");
  const unsigned cases = count ? static_cast<unsigned>(std::strtoul(count, nullptr, 10)) : kTables;
  for (unsigned seed = 1; seed <= cases; ++seed) {
    checkTable(seed);
    if (::testing::Test::HasFailure()) break;  // one table's failures are enough to read
  }
}

}  // namespace
}  // namespace quorvel
