// The reader: tokens to items (bearings, lengths, angles, keywords and the
// explained non-data such as record references), items to calls, calls to
// their roles and their checked curve data.
//
// Every matcher looks a bounded number of tokens ahead and the item pass moves
// forward only, so the time grows with the text's length; nothing backtracks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "core/units.h"
#include "deedtext/deed_text.h"
#include "deedtext/length_units.h"
#include "deedtext/text_tokens.h"

namespace quorvel::deedtext {

namespace {

// Exact comparison, with no case folding. The lists passed in this file are written in lower case,
// so a token's text has to be lower case before it can match.
bool oneOf(std::string_view w, std::initializer_list<const char*> list) {
  for (const char* s : list) {
    if (w == s) return true;
  }
  return false;
}

// substr clamps its length to what is there, so a word shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view w, std::string_view prefix) { return w.substr(0, prefix.size()) == prefix; }

// Ten significant digits without trailing zeros, so 312.0 prints as "312" in the doubts. A
// rounding step before the call decides how many decimals a reader sees.
std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// ---- directions ----------------------------------------------------------

double norm360(double a) {
  a = std::fmod(a, 360.0);
  // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here, while 390 has already
  // come down to 30.
  if (a < 0) a += 360.0;
  return a;
}

double angDiff(double a, double b) {  // a - b in (-180, 180]
  double d = norm360(a - b);
  // The short way round keeps its sign: a = 350, b = 10 gives 340 and so -20, while a = 10, b =
  // 350 gives 20. Positive means a lies clockwise of b, and the curve code reads that as a turn to
  // the right.
  if (d > 180) d -= 360;
  return d;
}

// Azimuth (clockwise from north) of a quadrant bearing; a turned angle needs
// the direction before it.
std::optional<double> azimuthOf(const Bearing& b, std::optional<double> before) {
  // Examples: N 30 W is 330, S 30 E is 150, S 30 W is 210. A plain "North" or "South" is stored
  // with angle 0 and ew 0, so it falls into the east branch and still gives 0 or 180.
  const double a = b.angle.degrees();
  switch (b.ns) {
    case '+':
      // Without a direction before it a turned angle has no azimuth. Callers have to handle the
      // empty result, and finish() adds a doubt for it.
      if (!before) return std::nullopt;
      return norm360(*before + a);
    case '-':
      if (!before) return std::nullopt;
      return norm360(*before - a);
    case 'N':
      return b.ew == 'W' ? norm360(360 - a) : norm360(a);
    case 'S':
      return b.ew == 'W' ? norm360(180 + a) : norm360(180 - a);
    default:
      return std::nullopt;
  }
}

// Rounds the whole angle once and splits it afterwards. Rounding the seconds last could leave 60
// in them: 29.9999999 degrees becomes 10800000 hundredths and then a clean 30 degrees 0 minutes 0
// seconds. The callers pass angles that are not negative.
Angle angleFromDegrees(double d) {
  // To hundredths of a second, carried upward.
  long long hs = std::llround(d * 360000.0);
  Angle a;
  a.deg = static_cast<double>(hs / 360000);
  hs %= 360000;
  a.min = static_cast<double>(hs / 6000);
  hs %= 6000;
  a.sec = static_cast<double>(hs) / 100.0;
  return a;
}

// The reverse of azimuthOf for quadrant bearings: 210 becomes S 30 W and 330 becomes N 30 W. On
// the borders the earlier branch wins, so 90 is N 90 E, 180 is S 0 E and 270 is S 90 W.
Bearing bearingFromAzimuth(double az) {
  az = norm360(az);
  // Just short of a full circle is due north. Without this the last branch would give N 0 W where
  // an azimuth of 0 gives N 0 E.
  if (az > 359.9999999) az = 0;
  Bearing b;
  if (az <= 90) {
    b.ns = 'N';
    b.ew = 'E';
    b.angle = angleFromDegrees(az);
  } else if (az <= 180) {
    b.ns = 'S';
    b.ew = 'E';
    b.angle = angleFromDegrees(180 - az);
  } else if (az <= 270) {
    b.ns = 'S';
    b.ew = 'W';
    b.angle = angleFromDegrees(az - 180);
  } else {
    b.ns = 'N';
    b.ew = 'W';
    b.angle = angleFromDegrees(360 - az);
  }
  return b;
}

// The direction words of deeds, as azimuths.
std::optional<double> directionWord(std::string_view w) {
  // The keys view string literals, which live as long as the program, so the static map may hold
  // string_views. Single letters are left out; matchBearing deals with those. Callers use the
  // result as a rough heading (travel hints, the concave side), not as a surveyed bearing.
  static const std::map<std::string_view, double> words = {
      {"north", 0},
      {"south", 180},
      {"east", 90},
      {"west", 270},
      {"northeast", 45},
      {"northwest", 315},
      {"southeast", 135},
      {"southwest", 225},
      {"northerly", 0},
      {"southerly", 180},
      {"easterly", 90},
      {"westerly", 270},
      {"northeasterly", 45},
      {"northwesterly", 315},
      {"southeasterly", 135},
      {"southwesterly", 225},
      {"nly", 0},
      {"sly", 180},
      {"ely", 90},
      {"wly", 270},
      {"n'ly", 0},
      {"s'ly", 180},
      {"e'ly", 90},
      {"w'ly", 270},
      {"nely", 45},
      {"nwly", 315},
      {"sely", 135},
      {"swly", 225},
      {"ne'ly", 45},
      {"nw'ly", 315},
      {"se'ly", 135},
      {"sw'ly", 225},
      {"northward", 0},
      {"southward", 180},
      {"eastward", 90},
      {"westward", 270},
      {"northwardly", 0},
      {"southwardly", 180},
      {"eastwardly", 90},
      {"westwardly", 270},
  };
  auto it = words.find(w);
  if (it == words.end()) return std::nullopt;
  return it->second;
}

// ---- number words --------------------------------------------------------

int onesValue(std::string_view w) {
  // The index is the value, so the order of the list matters. "zero" gives 0, which is why callers
  // test for >= 0 and a miss is -1.
  static const char* ones[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                               "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                               "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  for (int k = 0; k < 20; ++k) {
    if (w == ones[k]) return k;
  }
  return -1;
}

// Returns the value itself, 20 to 90, or -1, so callers test for > 0. Index 2, "forty", gives 20 +
// 10 * 2 = 40.
int tensValue(std::string_view w) {
  static const char* tens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  for (int k = 0; k < 8; ++k) {
    if (w == tens[k]) return 20 + 10 * k;
  }
  if (w == "fourty") return 40;
  return -1;
}

// Tells whether a word can take part in a written number. It is a quick test before the longer
// parsing in amount(); "a" does not count here and is handled there as the start of "a half".
bool isNumberWord(std::string_view w) {
  return onesValue(w) >= 0 || tensValue(w) > 0 || w == "hundred" || w == "thousand";
}

// Returns 0 for a word that is no denominator, so callers can use the result as a truth value
// before they divide by it.
int denominatorWord(std::string_view w) {
  if (oneOf(w, {"half", "halves"})) return 2;
  if (oneOf(w, {"third", "thirds"})) return 3;
  if (oneOf(w, {"quarter", "quarters", "fourth", "fourths"})) return 4;
  if (oneOf(w, {"fifth", "fifths"})) return 5;
  if (oneOf(w, {"sixth", "sixths"})) return 6;
  if (oneOf(w, {"eighth", "eighths"})) return 8;
  if (oneOf(w, {"tenth", "tenths"})) return 10;
  if (oneOf(w, {"sixteenth", "sixteenths"})) return 16;
  if (oneOf(w, {"hundredth", "hundredths"})) return 100;
  if (oneOf(w, {"thousandth", "thousandths"})) return 1000;
  return 0;
}

// ---- units ---------------------------------------------------------------

std::optional<LengthUnit> unitWord(std::string_view w) {
  // Misread and misspelt forms stand beside the proper ones. The words come without their period;
  // unitAt() takes a glued period along.
  if (oneOf(w, {"feet", "foot", "ft", "fts", "feets", "fect", "fee"})) return LengthUnit::Feet;
  if (oneOf(w, {"meters", "metres", "meter", "metre", "m", "mtrs", "mts"})) return LengthUnit::Meters;
  if (oneOf(w, {"chains", "chain", "chs", "ch", "chns", "chn"})) return LengthUnit::Chains;
  if (oneOf(w, {"links", "link", "lks", "lk", "lnks", "li"})) return LengthUnit::Links;
  // Poles and perches are other names for the rod, so the three share one unit and compare as
  // equal in compound lengths.
  if (oneOf(w, {"rods", "rod", "rd", "rds", "poles", "pole", "perches", "perch", "per", "prs", "po"}))
    return LengthUnit::Rods;
  if (oneOf(w, {"varas", "vara", "vrs", "vs", "vr"})) return LengthUnit::Varas;
  if (oneOf(w, {"yards", "yard", "yds", "yd"})) return LengthUnit::Yards;
  if (oneOf(w, {"furlongs", "furlong", "fur", "furs"})) return LengthUnit::Furlongs;
  if (oneOf(w, {"miles", "mile", "mi"})) return LengthUnit::Miles;
  if (oneOf(w, {"arpents", "arpent"})) return LengthUnit::Arpents;
  return std::nullopt;
}

// Larger units first, for compound lengths ("7 poles 10 links").
int unitRank(LengthUnit u) {
  // Only the order of the ranks matters. matchLength lets a part follow when its rank is strictly
  // lower, so yards and metres, which tie, cannot follow one another. Rank 0 marks units that take
  // no part in compounds, and this keeps arpents away from the conversion there.
  switch (u) {
    case LengthUnit::Miles:
      return 9;
    case LengthUnit::Furlongs:
      return 8;
    case LengthUnit::Chains:
      return 7;
    case LengthUnit::Rods:
      return 6;
    case LengthUnit::Varas:
      return 5;
    case LengthUnit::Yards:
      return 4;
    case LengthUnit::Meters:
      return 4;
    case LengthUnit::Feet:
      return 3;
    case LengthUnit::Links:
      return 2;
    default:
      return 0;
  }
}

// ---- items ---------------------------------------------------------------

enum class Kw {
  None,
  Thence,
  Beginning,
  Commencing,
  Curve,
  // Announces a curve for the next call: what is said of the curve from here on is collected in
  // announced_ and not in the current call.
  CurveStart,
  CurveEnd,
  Radius,
  // The bearing that follows runs from the curve to its centre. This fixes the direction of travel
  // once the side is known, which a plain radial line cannot do.
  RadiusPoint,
  Arc,
  Chord,
  Delta,
  DegreeOfCurve,
  TangentLength,
  Tangent,
  NonTangent,
  Left,
  Right,
  Concave,
  Radial,
  Bears,
  FromWhich,
  At,
  Total,
  SameCourse,
  SameDistance,
  // In an opening clause without data this is ignored. Elsewhere it marks the call as ending at
  // the point of beginning, which finish() uses to separate ties from the boundary.
  Pob,
  TruePob,
  MoreOrLess,
  Semicolon,
  SentenceEnd,
  ParenOpen,
  ParenClose,
  Note,
  Direction,
  // Also used for "an angle". It asks for a central angle, but only while a curve is being
  // described; in a straight call it has no effect.
  Through,
  Comma,
  Intro,
  // Says how a curve already named meets another course. It does not turn a straight call into a
  // curve.
  TangentTo,
};

// Skip covers text that was recognised and is no data. Such items matter because assemble() marks
// their tokens as used, which keeps their numbers out of the unread list.
enum class ItemKind { Bearing, Length, Angle, Keyword, Station, Skip };

// One recognised piece of the text. kind tells which of the other fields hold anything; items_
// keeps them in text order, and the clauses and references point to them by index.
struct Item {
  ItemKind kind = ItemKind::Skip;
  size_t t0 = 0, t1 = 0;  // tokens [t0, t1)
  Kw kw = Kw::None;
  Bearing bearing;
  bool unknown = false;  // a bearing was written but could not be read
  Length length;
  bool bare = false;    // a number without unit
  bool offset = false;  // a length followed by "from", "of", "wide": not a course length
  Angle angle;
  double number = 0;                // station, direction azimuth
  std::optional<double> direction;  // Direction and Concave keywords
  bool tangentCurve = false;        // CurveStart of a reverse or compound curve
  // Set for "the same number of poles", where the earlier figure is taken over with this unit.
  LengthUnit sameUnit = LengthUnit::None;
  std::vector<std::string> doubts;
};

// A number as read from figures or words. end is the first token after it, where the caller goes
// on to look for a unit or a mark; words tells that it was spelt out, which matchLength and
// angleParts accept less readily.
struct Amount {
  double value = 0;
  size_t end = 0;
  bool words = false;
  std::vector<std::string> doubts;
};

// One field of a written angle before it is known whether it means degrees, minutes or seconds.
// interpretAngle() settles that from the marks and the positions.
struct AnglePart {
  double value = 0;
  size_t t0 = 0, t1 = 0;
  char mark = 'X';  // D, M, S explicit; H hyphen; Q damaged; X none
  bool integer = true;
  bool words = false;
  // The figures as written. The search for a fused zero needs them, because a numeric value no
  // longer shows where the digits stood.
  std::string digits;
  std::string markText;
};

// A reference (bearing tree, passing call, reverse tie, record call).
struct RefBuild {
  bool active = false;
  // Opened inside brackets: the reference ends when the bracket depth falls below the depth stored
  // here. The others end at a semicolon, a new call or once they have both bearing and distance.
  bool paren = false;
  int depth = 0;
  DeedCall call;
  // Indices into items_, from which closeRef() works out the stretch of text the reference covers.
  std::vector<size_t> items;
};

// What is said about one curve, gathered in whatever order the deed gives it. Empty fields mean
// "not said"; finalizeCurve() merges, derives and checks, so nothing is computed while collecting.
struct CurveData {
  std::optional<char> side;
  // Set when both left and right were said. side then holds the later of the two and the
  // contradiction becomes a doubt.
  bool sideConflict = false;
  // An azimuth from a direction word, so it is rough: "northeasterly" is 45 whatever the true
  // direction of the centre.
  std::optional<double> concave;
  std::optional<Length> radius, arc, chord, tangentLength;
  std::optional<Bearing> chordBearing;
  std::optional<Angle> delta;
  std::optional<double> degreeOfCurve;
  int tangency = 0;  // 0 not said, 1 tangent, 2 non-tangent
  std::optional<Bearing> radial;
  // True when the radial bearing is known to point towards the centre. Otherwise it may run either
  // way along the radius, and the direction of travel has to choose between two perpendiculars.
  bool radialPointToCentre = false;
  std::optional<Length> radialLength;
  // Decides whether something worth a doubt was announced. A tangent length or a radial distance
  // by itself does not count.
  bool any() const {
    return side || concave || radius || arc || chord || chordBearing || delta || degreeOfCurve || radial ||
           tangency != 0;
  }
};

// A call in the making, from its opener to the next one. assemble() fills it, closeClause() keeps
// or drops it, and finish() turns it into a DeedCall. The derived values wait until then because
// they need the neighbouring calls and the prevailing unit.
struct Clause {
  bool open = false;
  bool opening = false;  // the Beginning/Commencing clause
  size_t tokStart = 0;   // first token after the opener
  // The last token of the opener. It is used when the call has no items of its own and its whole
  // wording must stand for it.
  size_t openerTok = 0;
  bool hasOpener = false;
  std::vector<size_t> items;
  std::optional<Bearing> bearing;
  bool bearingUnknown = false;
  // SIZE_MAX means no bearing yet. The index lets a following number be tested for standing
  // directly after the bearing.
  size_t bearingItem = SIZE_MAX;
  std::optional<Length> length;
  bool lengthBare = false;
  bool moreOrLess = false;
  bool isCurve = false;
  // Set by CurveStart. From then on the curve words belong to the next call, while this clause may
  // still be a straight line.
  bool announcing = false;
  CurveData curve;
  CurveData inherited;  // announced by the call before ("to the beginning of a curve ...")
  bool hasInherited = false;
  // The first general direction word of the clause, as an azimuth. It helps to find the side and
  // the start of a curve but does not stand in for a missing bearing.
  std::optional<double> travelHint;
  std::string travelWord;
  std::vector<double> stations;
  bool sameCourse = false;
  bool sameDistance = false;
  LengthUnit sameUnit = LengthUnit::None;
  bool pob = false, truePob = false;
  bool intro = false;  // "with the following five courses:"
  std::vector<std::string> doubts;
  size_t wordsAfter = 0;  // filled when closed
  size_t tokEnd = 0;

  // True once the clause holds something a call can be made of. Stations, a travel hint or a
  // closing point of beginning do not count.
  bool hasData() const {
    return bearing || bearingUnknown || length || isCurve || curve.any() || sameCourse || sameDistance;
  }
};

// ---- the reader ----------------------------------------------------------

class Reader {
 public:
  // Holds a view of the text, not a copy, so the caller's text must outlive the Reader. The tokens
  // carry offsets into it.
  explicit Reader(std::u32string_view text) : text_(text), toks_(tokenize(text)) {}

  DeedReading run();

 private:
  // Returns null past the end, so the matchers can look ahead without checking the length first.
  // Each lookup is counted, which gives the work figure that run() reports.
  const Token* tok(size_t i) {
    ++work_;
    return i < toks_.size() ? &toks_[i] : nullptr;
  }
  bool isW(size_t i, std::string_view w) {
    const Token* t = tok(i);
    return t && t->isWord(w);
  }
  bool isWordIn(size_t i, std::initializer_list<const char*> list) {
    const Token* t = tok(i);
    return t && t->isWord() && oneOf(t->text, list);
  }
  bool isS(size_t i, char32_t c) {
    const Token* t = tok(i);
    return t && t->isSym(c);
  }
  // A period glued to the token before it ("N.", "deg.").
  size_t skipDot(size_t i) {
    // A period with a space before it is left alone, since it is not part of the abbreviation.
    // When there is nothing to skip the index comes back unchanged, so calls can be chained.
    const Token* t = tok(i);
    return t && t->isSym('.') && !t->space ? i + 1 : i;
  }
  // Cuts from the original text, not from the tokens, so spelling and spacing are kept. t1 is
  // exclusive and is clamped to the end; an empty range gives an empty string.
  std::string span(size_t t0, size_t t1) {
    if (t0 >= t1 || t0 >= toks_.size()) return "";
    t1 = std::min(t1, toks_.size());
    return toUtf8(text_.substr(toks_[t0].start, toks_[t1 - 1].end - toks_[t0].start));
  }

  // numbers
  std::optional<std::pair<double, size_t>> wordsInteger(size_t j);
  std::optional<std::pair<double, size_t>> fraction(size_t j);
  std::optional<Amount> amount(size_t i, bool allowWords = true);
  std::optional<std::pair<LengthUnit, size_t>> unitAt(size_t j);

  // matchers
  std::optional<Item> matchMarker(size_t i);
  std::optional<size_t> matchSkip(size_t i);
  std::optional<Item> matchKeyword(size_t i);
  std::optional<Item> matchBearing(size_t i);
  std::optional<Item> matchDeflection(size_t i);
  std::optional<Item> matchAzimuth(size_t i);
  std::optional<Item> matchAngle(size_t i);
  std::optional<Item> matchLength(size_t i);
  std::optional<Item> matchStation(size_t i);
  std::vector<AnglePart> angleParts(size_t j, size_t& end);
  bool interpretAngle(std::vector<AnglePart> parts, Angle& out, std::vector<std::string>& doubts, bool& unknown);
  char markAt(size_t m, size_t& next, std::string& markText);
  std::optional<std::pair<char, size_t>> ewAt(size_t k, std::vector<std::string>& doubts, bool allowDamage);
  bool lengthFollows(size_t k);
  bool cardinalContext(size_t i, size_t k, bool letter, bool due);
  bool lengthOffsetAfter(size_t k);

  // assembly
  void assemble();
  void openClause(size_t tokIndex, bool opening, bool hasOpener);
  void closeClause(size_t tokIndex);
  void startRef(bool paren);
  void closeRef();
  // Where curve words go: to the announced curve once the clause has said that a curve begins at
  // its end, otherwise to the clause's own. Code that writes to clause_.curve directly bypasses
  // this choice.
  CurveData& curveTarget() { return clause_.announcing ? announced_ : clause_.curve; }
  void finish(DeedReading& out);
  void finalizeCurve(DeedCall& call, Clause& c, std::optional<double> prevEnd, std::optional<double>& endDir);
  // Used tokens count as explained. A number whose token stays 0 here is picked up by finish() as
  // something that could not be read.
  void markUsed(const Item& it) {
    for (size_t k = it.t0; k < it.t1 && k < used_.size(); ++k) used_[k] = 1;
  }

  std::u32string_view text_;
  std::vector<Token> toks_;
  std::vector<Item> items_;
  std::vector<char> used_;
  uint64_t work_ = 0;

  Clause clause_;
  // Closed calls in text order. Their positions are what beginningAfter_ and the tie index in
  // finish() refer to, so references are kept apart in refs_.
  std::vector<Clause> clauses_;
  RefBuild ref_;
  std::vector<DeedCall> refs_;
  CurveData announced_;
  // True between the closing of a clause that announced a curve and the opening of the next one,
  // which takes the data over and clears this.
  bool announcedValid_ = false;
  int depth_ = 0;
  // While set, bearings, lengths and angles are taken as part of a remark such as a declination
  // and do not reach a call.
  bool noteMode_ = false;
  std::vector<std::string> notes_;
  // The end of the last note taken, so that a second note word inside the same passage does not
  // store the passage twice.
  size_t noteEndTok_ = 0;
  bool commencing_ = false;
  bool sawBeginning_ = false;
  LengthUnit prevailing_ = LengthUnit::Feet;
  // Calls emitted when a Beginning keyword came after calls.
  std::optional<size_t> beginningAfter_;
};

// -- number words --

std::optional<std::pair<double, size_t>> Reader::wordsInteger(size_t j) {
  // cur gathers the part below a thousand and total the finished thousands: "three thousand two
  // hundred fifty" goes 3, total 3000, then 2, 200, 250, and returns 3250. last remembers the size
  // of the previous word, so that words which do not form one number stop the reading.
  double total = 0, cur = 0;
  int last = 0;  // 1 ones, 2 teens, 3 tens, 4 hundred, 5 thousand
  bool any = false;
  size_t k = j, end = j;
  for (int steps = 0; steps < 24; ++steps) {
    const Token* t = tok(k);
    if (!t) break;
    // A hyphen is taken only after a tens word with a number word behind it, as in "forty-five".
    // If that word then does not fit, end still lies before the hyphen.
    if (t->isSym('-') && any) {
      const Token* n = tok(k + 1);
      if (n && n->isWord() && (onesValue(n->text) >= 0 || tensValue(n->text) > 0) && last == 3) {
        ++k;
        continue;
      }
      break;
    }
    if (!t->isWord()) break;
    const int v = onesValue(t->text);
    const int tv = tensValue(t->text);
    if (v >= 0) {
      // "five six" and "twenty twelve" are not one number, so the second word is left for whoever
      // reads on.
      if (last == 1 || last == 2 || (last == 3 && v >= 10)) break;
      cur += v;
      last = v < 10 ? 1 : 2;
    } else if (tv > 0) {
      if (last >= 1 && last <= 3) break;
      cur += tv;
      last = 3;
    } else if (t->text == "hundred") {
      if (!any) break;
      // After "thousand" cur is 0 again, and a bare "hundred" there counts as one hundred.
      cur = (cur == 0 ? 1 : cur) * 100;
      last = 4;
    } else if (t->text == "thousand") {
      if (!any) break;
      total += (cur == 0 ? 1 : cur) * 1000;
      cur = 0;
      last = 5;
    } else if (t->text == "and" && (last == 4 || last == 5)) {
      // "two hundred and fifty", but not "... hundred and one-half"
      const Token* n = tok(k + 1);
      // The "and" is consumed only when a whole number follows. In "one hundred and three fourths"
      // it is left standing so that amount() can add the fraction.
      if (!n || !n->isWord() || !(onesValue(n->text) >= 0 || tensValue(n->text) > 0)) break;
      const Token* n2 = tok(k + 2);
      const Token* n3 = tok(k + 3);
      if (n2 && n2->isWord() && denominatorWord(n2->text)) break;
      if (n2 && n2->isSym('-') && n3 && n3->isWord() && denominatorWord(n3->text)) break;
      ++k;
      continue;
    } else {
      break;
    }
    any = true;
    ++k;
    // end moves only after a word that counted, so a trailing "and" or hyphen is not part of the
    // result.
    end = k;
  }
  if (!any) return std::nullopt;
  return std::make_pair(total + cur, end);
}

// Reads a fraction on its own and returns its value with the token after it. amount() also uses it
// for the part behind "and", so a plain whole number must not be accepted here.
std::optional<std::pair<double, size_t>> Reader::fraction(size_t j) {
  const Token* t = tok(j);
  if (!t) return std::nullopt;
  if (t->isNumber() && t->vulgar) return std::make_pair(t->value, j + 1);
  // "a half", "one-half", "a third", "one quarter". Smaller parts with "one", such as
  // "one-sixteenth", get through by the general word path below; with "a" they are refused.
  if (t->isWord("a") || t->isWord("one")) {
    const Token* d = tok(j + 1);
    size_t k = j + 1;
    if (d && d->isSym('-')) d = tok(++k);
    if (d && d->isWord() && denominatorWord(d->text) && denominatorWord(d->text) <= 4)
      return std::make_pair(1.0 / denominatorWord(d->text), k + 1);
  }
  if (t->isInteger()) {
    const Token* s = tok(j + 1);
    const Token* d = tok(j + 2);
    // The numerator has to be smaller than the denominator, so 7-100 is 0.07 while 100-7 is no
    // fraction. Figures that fail here end the search, since the word path cannot apply to them.
    if (s && (s->isSym('/') || s->isSym('-')) && d && d->isInteger() && d->value >= 2 && t->value < d->value)
      return std::make_pair(t->value / d->value, j + 3);
    return std::nullopt;
  }
  // "three fourths" and "seven-tenths": wordsInteger() stops before the denominator because that
  // is no number word, and an optional hyphen is stepped over.
  if (auto w = wordsInteger(j)) {
    size_t k = w->second;
    if (isS(k, '-')) ++k;
    const Token* d = tok(k);
    if (d && d->isWord()) {
      if (int den = denominatorWord(d->text)) return std::make_pair(w->first / den, k + 1);
      // "sixteen one-hundredths"
      if (d->isWord("one")) {
        size_t k2 = k + 1;
        if (isS(k2, '-')) ++k2;
        const Token* d2 = tok(k2);
        // Limited to tenths and smaller, so that "sixteen one-hundredths" gives 0.16 while
        // "sixteen one half" is not taken for a fraction of sixteen.
        if (d2 && d2->isWord() && denominatorWord(d2->text) >= 10)
          return std::make_pair(w->first / denominatorWord(d2->text), k2 + 1);
      }
    }
  }
  return std::nullopt;
}

// Reads one number in any of the written forms: figures, figures with a fraction, words, or words
// with figures in brackets. Units are left to the caller. With allowWords false only figures are
// accepted.
std::optional<Amount> Reader::amount(size_t i, bool allowWords) {
  const Token* t = tok(i);
  if (!t) return std::nullopt;
  Amount a;
  if (t->isNumber()) {
    a.value = t->value;
    a.end = i + 1;
    if (t->vulgar) return a;
    const Token* n1 = tok(i + 1);
    const Token* n2 = tok(i + 2);
    // A fraction on its own, "5/8".
    if (t->isInteger() && n1 && n1->isSym('/') && !n1->space && n2 && n2->isInteger() && !n2->space &&
        n2->value > t->value && n2->value <= 64) {
      a.value = t->value / n2->value;
      a.end = i + 3;
      return a;
    }
    // A fraction sign written against the number, "62½". With a space between them it is not
    // joined here.
    if (n1 && n1->isNumber() && n1->vulgar && !n1->space) {
      a.value += n1->value;
      a.end = i + 2;
      return a;
    }
    // "62 1/2"
    if (t->isInteger() && n1 && n1->isInteger() && n1->space) {
      const Token* n3 = tok(i + 3);
      // The space after the whole number and the missing spaces around the slash tell "62 1/2"
      // from other runs of figures. It gives 62.5 and ends four tokens on.
      if (n2 && n2->isSym('/') && n3 && n3->isInteger() && n3->value > n1->value && n3->value <= 64 && !n2->space &&
          !n3->space) {
        a.value += n1->value / n3->value;
        a.end = i + 4;
        return a;
      }
    }
    // "85 and 7-100", "14 and one-half"
    if (isW(a.end, "and")) {
      // "and" is consumed only if a fraction follows; otherwise the end stays where it was and the
      // word remains for the next matcher.
      if (auto f = fraction(a.end + 1)) {
        a.value += f->first;
        a.end = f->second;
      }
    }
    return a;
  }
  if (!allowWords || !t->isWord()) return std::nullopt;
  if (t->isWord("a") || t->isWord("one")) {
    // "a half", "one-half" alone
    if (auto f = fraction(i)) {
      a.value = f->first;
      a.end = f->second;
      a.words = true;
      return a;
    }
  }
  if (!isNumberWord(t->text)) return std::nullopt;
  // The fraction has to be tried before the whole number, otherwise "three fourths" would be read
  // as 3 and the denominator left over.
  if (auto f = fraction(i)) {
    a.value = f->first;
    a.end = f->second;
    a.words = true;
    return a;
  }
  auto w = wordsInteger(i);
  if (!w) return std::nullopt;
  a.value = w->first;
  a.end = w->second;
  a.words = true;
  if (isW(a.end, "and")) {
    if (auto f = fraction(a.end + 1)) {
      a.value += f->first;
      a.end = f->second;
    }
  }
  // Words and figures: "Three Hundred Twelve (312.0) feet".
  if (isS(a.end, '(')) {
    const Token* fig = tok(a.end + 1);
    if (fig && fig->isNumber()) {
      size_t k = a.end + 2;
      if (isS(k, '\'')) {
        ++k;
      } else if (auto u = unitAt(k)) {
        k = u->second;
      }
      if (isS(k, ')')) {
        // When the two disagree the value from the words is kept and the doubt names both, so the
        // call is marked uncertain and not silently changed.
        if (std::fabs(fig->value - a.value) > 1e-6) {
          a.doubts.push_back("the words say " + fmt(a.value) + " and the figures " + fig->text);
        }
        a.end = k + 1;
      }
    }
  }
  return a;
}

// Returns the unit and the token after it, including a glued period. An apostrophe counts as feet,
// so code reading angles has to look for the minute mark before it asks here.
std::optional<std::pair<LengthUnit, size_t>> Reader::unitAt(size_t j) {
  const Token* t = tok(j);
  if (!t) return std::nullopt;
  if (t->isSym('\'')) return std::make_pair(LengthUnit::Feet, j + 1);
  if (!t->isWord()) return std::nullopt;
  auto u = unitWord(t->text);
  if (!u) return std::nullopt;
  // "m" is metres only right after the number; "per" needs a period or "ch"
  // is chains only as an abbreviation.
  if ((t->text == "m" || t->text == "per" || t->text == "po") && isW(j + 1, "of")) return std::nullopt;
  return std::make_pair(*u, skipDot(j + 1));
}

// -- matchers --

std::optional<Item> Reader::matchMarker(size_t i) {
  // Reads list marks such as "(1)", "2.", "b)" and "Course 3:" as if they said "thence", because
  // numbered lists often leave that word out. It runs before the other matchers, so the number of
  // the mark is not taken for a distance.
  const Token* t = tok(i);
  if (!t) return std::nullopt;
  const Token* prev = i > 0 ? tok(i - 1) : nullptr;
  // A colon or semicolon counts like a new line, since lists are also written on in one paragraph.
  // The very first token qualifies as well.
  const bool atLineStart = t->newline || !prev || prev->isSym(';') || prev->isSym(':');
  auto romanOrLetter = [](const Token& w) {
    return w.isWord() && (w.text.size() == 1 || oneOf(w.text, {"ii", "iii", "iv", "vi", "vii", "viii", "ix", "xi",
                                                               "xii", "xiii", "xiv", "xv", "xvi"}));
  };
  Item it;
  it.kind = ItemKind::Keyword;
  it.kw = Kw::Thence;
  it.t0 = i;
  if (t->isSym('(')) {
    const Token* x = tok(i + 1);
    if (x && isS(i + 2, ')') && ((x->isInteger() && x->value <= 300) || romanOrLetter(*x))) {
      if (x->isWord() && !atLineStart) {
        // "(R)", "(M)": record and measured marks after a call
        if (oneOf(x->text, {"r", "m", "d", "c", "p", "s", "rec", "meas", "calc"})) {
          it.kind = ItemKind::Skip;
          it.t1 = i + 3;
          return it;
        }
        return std::nullopt;
      }
      // In running text a bracketed number is a mark only after a comma or "and". In "five (5)
      // courses" the word before it is "five", so it is not one.
      if (atLineStart || (prev && (prev->isSym(',') || prev->isWord("and")))) {
        it.t1 = i + 3;
        return it;
      }
    }
    return std::nullopt;
  }
  if (!atLineStart) return std::nullopt;
  if ((t->isInteger() && t->value <= 300) || romanOrLetter(*t)) {
    const Token* p = tok(i + 1);
    // With a period the mark must be a number: "N." at the start of a line is a bearing letter and
    // not item N. The closing sign has to be glued to the mark.
    if (p && (p->isSym(')') || (p->isSym('.') && t->isInteger())) && !p->space) {
      const Token* after = tok(i + 2);
      if (after && after->space) {
        it.t1 = i + 2;
        return it;
      }
    }
  }
  if (t->isWord("course") || t->isWord("call")) {
    const Token* x = tok(i + 1);
    if (x && x->isInteger()) {
      size_t k = i + 2;
      if (isS(k, ':') || isS(k, '.') || isS(k, ')')) ++k;
      it.t1 = k;
      return it;
    }
  }
  return std::nullopt;
}

// Recognises numbers that are no call data and returns the token after them. It runs ahead of the
// station, bearing, angle and length matchers, so whatever it accepts is out of their reach. A
// pattern that is too wide here makes real courses vanish; one that is too narrow leaves stray
// numbers.
std::optional<size_t> Reader::matchSkip(size_t i) {
  const Token* t = tok(i);
  if (!t) return std::nullopt;

  // Counts: "five (5) courses", "the following 3 calls".
  if (t->isNumber() || (t->isWord() && isNumberWord(t->text))) {
    if (auto a = amount(i)) {
      size_t c = a->end;
      if (isS(c, '(') && tok(c + 1) && tok(c + 1)->isNumber() && isS(c + 2, ')')) c += 3;
      if (isWordIn(c, {"courses", "course", "calls", "call", "lines", "tracts", "parcels", "lots", "corners", "points",
                       "sides", "stones", "pins", "monuments", "strips", "distances"}))
        return c + 1;
    }
  }
  if (t->isNumber()) {
    const Token* n1 = tok(i + 1);
    // Ordinals: 1st, 2nd, 3rd, 4th ...
    if (t->isInteger() && n1 && n1->isWord() && !n1->space) {
      // From the digits as written: the number may be beyond any integer type.
      const std::string& digits = t->text;
      const auto digitAt = [&](size_t fromEnd) {
        if (digits.size() <= fromEnd) return 0;
        const char c = digits[digits.size() - 1 - fromEnd];
        return c >= '0' && c <= '9' ? c - '0' : 0;
      };
      // The teens take "th" whatever their last digit: 113 has tens 1 and wants "th", 21 has tens
      // 2 and wants "st".
      const int last = digitAt(0), tens = digitAt(1);
      const char* want = tens == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
      // The suffix must be glued on and agree with the digits, so a unit or a stray letter after a
      // number is not taken for an ordinal.
      if (n1->text == want) return i + 2;
      // 60d nail
      if (n1->text == "d" && isWordIn(i + 2, {"nail", "nails", "spike", "spikes"})) return i + 2;
    }
    // Sizes in inches: 1/2" iron rod, 24 inch oak.
    if (auto a = amount(i, false)) {
      const Token* u = tok(a->end);
      if (u && (u->isSym('"') || (u->isWord() && oneOf(u->text, {"inch", "inches", "in"})))) {
        const Token* after = tok(a->end + 1);
        // "in" is also a preposition: "100 in the ..." is not a size in inches. The quotation mark
        // has no such second meaning.
        const bool inchWordOk = u->isSym('"') || !(u->isWord("in") && after && after->isWord() &&
                                                   oneOf(after->text, {"the", "a", "an", "said", "all", "width"}));
        if (inchWordOk) return skipDot(a->end + 1);
      }
      // Areas.
      size_t k = a->end;
      if (u && u->isWord() && oneOf(u->text, {"square", "sq"})) {
        // "200 square feet" and "200 sq. ft." are skipped together with the unit, otherwise the
        // figure could end up as a length.
        k = skipDot(k + 1);
        if (unitAt(k)) return unitAt(k)->second;
        return k;
      }
      if (u && u->isWord() && oneOf(u->text, {"acres", "acre", "ac", "hectares", "hectare", "ha", "arpents_sq"}))
        return skipDot(a->end + 1);
      if (u && u->isSym('%')) return a->end + 1;
      // Years after a date or "in".
      if (t->isInteger() && t->intDigits == 4 && t->value >= 1600 && t->value <= 2100 && !unitAt(i + 1)) {
        const Token* p = i > 0 ? tok(i - 1) : nullptr;
        if (p && (p->isSym(',') || (p->isWord() && oneOf(p->text, {"in", "of", "year", "dated", "since", "circa"}))))
          return i + 1;
      }
    }
  }

  if (t->isSym('#') || t->isSym('$')) {
    const Token* n = tok(i + 1);
    if (n && n->isNumber()) {
      size_t k = i + 2;
      while (isS(k, '-') && tok(k + 1) && tok(k + 1)->isNumber()) k += 2;
      return k;
    }
  }

  if (!t->isWord()) return std::nullopt;
  const std::string& w = t->text;

  // A part of a lot: "the East 50 feet of Lot 7".
  if (w == "the" && isWordIn(i + 1, {"north", "south", "east", "west", "northerly", "southerly", "easterly", "westerly",
                                     "northeast", "northwest", "southeast", "southwest"})) {
    // The "of" after the unit decides. "the East 50 feet of" describes a strip and is skipped
    // whole; without "of" the words are left to the other matchers.
    if (auto a = amount(i + 2)) {
      if (auto u = unitAt(a->end)) {
        if (isW(u->second, "of")) return u->second + 1;
      }
    }
  }

  // Dates: "June 5, 1987", "5th day of June".
  static const char* months[] = {"january",   "february", "march",    "april",    "may",  "june", "july", "august",
                                 "september", "october",  "november", "december", "jan",  "feb",  "mar",  "apr",
                                 "jun",       "jul",      "aug",      "sep",      "sept", "oct",  "nov",  "dec"};
  for (const char* m : months) {
    if (w == m) {
      size_t k = skipDot(i + 1);
      const Token* d = tok(k);
      // The day comes first, then an optional suffix, a comma and a four-digit year. "June 5"
      // without a year is enough to be skipped.
      if (d && d->isInteger() && d->value >= 1 && d->value <= 31) {
        ++k;
        if (isWordIn(k, {"st", "nd", "rd", "th"})) ++k;
        if (isS(k, ',')) ++k;
        const Token* y = tok(k);
        if (y && y->isInteger() && y->intDigits == 4) return k + 1;
        return k;
      }
      const Token* y = tok(k);
      // Month and year without a day, "June 1987". "may" is excepted because it is also an
      // ordinary verb.
      if (y && y->isInteger() && y->intDigits == 4 && m != std::string_view("may")) return k + 1;
    }
  }

  // Township and range: T. 3 S., R. 12 E.; Township 3 South.
  if (oneOf(w, {"t", "township", "twp", "tp"})) {
    size_t k = skipDot(i + 1);
    const Token* n = tok(k);
    if (n && n->isInteger() && n->value < 200) {
      k = skipDot(k + 1);
      if (isWordIn(k, {"n", "s", "north", "south"})) return skipDot(k + 1);
    }
  }
  if (oneOf(w, {"r", "range", "rng", "rge"})) {
    size_t k = skipDot(i + 1);
    const Token* n = tok(k);
    if (n && n->isInteger() && n->value < 200) {
      k = skipDot(k + 1);
      if (isWordIn(k, {"e", "w", "east", "west"})) return skipDot(k + 1);
    }
  }

  // Aliquot parts: N1/2 SW1/4, NE 1/4, the East 1/2 of.
  if (oneOf(w, {"n", "s", "e", "w", "ne", "nw", "se", "sw", "north", "south", "east", "west", "northeast", "northwest",
                "southeast", "southwest"})) {
    size_t k = skipDot(i + 1);
    // "N. E." written with a period: take the second letter too.
    if (w.size() == 1 && isWordIn(k, {"e", "w"})) {
      const Token* l = tok(k);
      if (l && l->text.size() == 1) k = skipDot(k + 1);
    }
    const Token* a = tok(k);
    const Token* s = tok(k + 1);
    const Token* b = tok(k + 2);
    if (a && a->isNumber() && a->vulgar && (std::fabs(a->value - 0.5) < 1e-9 || std::fabs(a->value - 0.25) < 1e-9))
      return k + 1;
    if (a && a->isInteger() && a->value == 1 && s && s->isSym('/') && b && b->isInteger() &&
        (b->value == 2 || b->value == 4)) {
      // Not the start of "N 1/2 E 100 feet".
      if (!(isWordIn(k + 3, {"e", "w", "east", "west"}) && lengthFollows(skipDot(k + 4)))) return k + 3;
    }
    // Coordinates: N=652,310.44 or N 652,310.44 E 2,105,332.10.
    size_t c = k;
    if (isS(c, '=') || isS(c, ':')) ++c;
    const Token* v = tok(c);
    const bool coordinate =
        v && v->isNumber() &&
        (c != k || (v->value >= 1000 && (v->grouped || v->hasPoint) && !isS(c + 1, '\'') && !isS(c + 1, kDegree)));
    if (coordinate && oneOf(w, {"n", "e", "north", "east"})) {
      size_t e = c + 1;
      if (isWordIn(e, {"e", "east"}) || isS(e, ',')) {
        size_t e2 = isS(e, ',') ? e + 1 : e;
        if (isWordIn(e2, {"e", "east"})) {
          size_t e3 = skipDot(e2 + 1);
          if (isS(e3, '=') || isS(e3, ':')) ++e3;
          const Token* v2 = tok(e3);
          if (v2 && v2->isNumber()) return e3 + 1;
        }
      }
      return e;
    }
  }
  if (oneOf(w, {"northing", "easting", "x", "y", "elevation", "elev", "el"})) {
    size_t k = skipDot(i + 1);
    if (isS(k, '=') || isS(k, ':')) ++k;
    const Token* v = tok(k);
    // Names of one or two letters need "=" or ":" before the number, since "x" and "y" turn up in
    // other uses. Longer names are enough by themselves.
    if (v && v->isNumber() && (w.size() > 2 || isS(k - 1, '=') || isS(k - 1, ':'))) return k + 1;
  }

  // Record references, parcel and road numbers.
  static const char* designators[] = {
      "lot",         "lots",       "block",   "blk",         "blocks",    "section",   "sections",     "sec",
      "tract",       "tracts",     "parcel",  "parcels",     "book",      "bk",        "page",         "pages",
      "pg",          "pgs",        "vol",     "volume",      "map",       "maps",      "plat",         "instrument",
      "inst",        "document",   "doc",     "no",          "nos",       "number",    "file",         "unit",
      "units",       "phase",      "tier",    "survey",      "abstract",  "abs",       "league",       "labor",
      "share",       "road",       "highway", "hwy",         "route",     "rte",       "street",       "avenue",
      "ave",         "interstate", "i",       "us",          "sr",        "cr",        "fm",           "sh",
      "slide",       "cabinet",    "sheet",   "exhibit",     "item",      "zone",      "reel",         "film",
      "frame",       "folio",      "liber",   "nad",         "tax",       "account",   "project",      "job",
      "panel",       "district",   "ward",    "subdivision", "addition",  "plan",      "drawing",      "apn",
      "pin",         "rls",        "ls",      "pls",         "rpls",      "lic",       "license",      "cert",
      "certificate", "or",         "o.r.",    "dr",          "deed",      "records",   "record",       "entry",
      "grant",       "patent",     "claim",   "location",    "mile",      "milepost",  "mp",           "ordinance",
      "resolution",  "case",       "cause",   "reception",   "receiving", "serial",    "registration", "county",
      "state",       "precinct",   "square",  "sq",          "outlot",    "tracts",    "dist",         "reg",
      "id",          "code",       "chapter", "art",         "article",   "paragraph", "exh",          "fig",
      "figure",      "schedule",   "part",    "parts",       "dwg",       "station",   "cs",           "csj"};
  bool designator = false;
  for (const char* d : designators) {
    if (w == d) {
      designator = true;
      break;
    }
  }
  if (designator) {
    // Not "mile" as a unit after a number.
    if (i > 0) {
      const Token* p = tok(i - 1);
      // In "5 miles" the word is the unit of the number before it and not the start of "Mile 5".
      if (p && p->isNumber() && unitWord(w)) designator = false;
    }
  }
  if (designator && w == "station") designator = false;  // stations are items
  if (designator) {
    size_t k = skipDot(i + 1);
    if (isWordIn(k, {"no", "number", "nos"})) k = skipDot(k + 1);
    if (isS(k, '#') || isS(k, ':')) ++k;
    const Token* n = tok(k);
    // "said Section 52.40 feet": the number is a distance.
    if (n && n->isNumber() && (unitAt(k + 1) || isS(k + 1, kDegree))) return std::nullopt;
    // A short word counts as the number when a hyphen follows, as in "A-12". Without number or
    // hyphen nothing is skipped.
    if (n && (n->isNumber() || (n->isWord() && n->text.size() <= 2 && isS(k + 1, '-')))) {
      ++k;
      // 12-345-678, 2-B, 1834A
      for (int steps = 0; steps < 8; ++steps) {
        const Token* x = tok(k);
        // A space ends the reference number. Its parts must be glued together, so the next figure
        // in the sentence is not swallowed.
        if (!x || x->space) break;
        if (x->isSym('-') || x->isSym('/') || x->isSym('.')) {
          const Token* y = tok(k + 1);
          if (y && !y->space && (y->isNumber() || (y->isWord() && y->text.size() <= 3))) {
            k += 2;
            continue;
          }
          break;
        }
        if (x->isWord() && x->text.size() <= 2) {
          ++k;
          continue;
        }
        break;
      }
      // "Lots 7, 8 and 9"
      for (int steps = 0; steps < 10; ++steps) {
        // Only a plural word of more than two letters takes a list, and a member followed by a
        // unit is left out: in "Lots 7, 8 feet" the 8 is still a distance.
        if ((isS(k, ',') || isW(k, "and") || isS(k, '&')) && tok(k + 1) && tok(k + 1)->isInteger() && !unitAt(k + 2) &&
            w.size() > 2 && w.back() == 's') {
          k += 2;
          continue;
        }
        break;
      }
      return k;
    }
  }
  return std::nullopt;
}

// Reads 12+34.56 as 1234.56: the part before the plus counts hundreds. The three tokens must be
// glued together, which keeps an ordinary sum out.
std::optional<Item> Reader::matchStation(size_t i) {
  const Token* t = tok(i);
  if (!t) return std::nullopt;
  size_t k = i;
  bool named = false;
  if (t->isWord() && oneOf(t->text, {"station", "sta", "stations"})) {
    k = skipDot(i + 1);
    named = true;
  }
  const Token* a = tok(k);
  const Token* p = tok(k + 1);
  const Token* b = tok(k + 2);
  if (a && a->isInteger() && p && p->isSym('+') && !p->space && b && b->isNumber() && !b->space) {
    Item it;
    it.kind = ItemKind::Station;
    it.t0 = i;
    it.t1 = k + 3;
    it.number = a->value * 100 + b->value;
    return it;
  }
  // The word alone becomes a Skip item, so that matchKeyword and the rest do not look at it again.
  if (named) {
    Item it;
    it.kind = ItemKind::Skip;
    it.t0 = i;
    it.t1 = k;
    return it;
  }
  return std::nullopt;
}

// A mark after an angle's number.
char Reader::markAt(size_t m, size_t& next, std::string& markText) {
  // Returns the kind of mark and puts the following token into next; without a mark next stays at
  // m and the result is X. The kinds are the ones listed at AnglePart::mark. markText is kept for
  // the wording of a doubt.
  const Token* t = tok(m);
  next = m;
  if (!t) return 'X';
  markText = t->text;
  char mark = 'X';
  if (t->isSym(kDegree)) {
    mark = 'D';
    next = m + 1;
  } else if (t->isSym('\'')) {
    mark = 'M';
    next = m + 1;
  } else if (t->isSym('"')) {
    mark = 'S';
    next = m + 1;
  } else if (t->isSym('-')) {
    mark = 'H';
    next = m + 1;
  } else if (t->isSym(kBrokenBar) || t->isSym('`') || t->isSym('*') || t->isSym('^')) {
    // Signs that turn up where a degree sign was misread. They say that the number belongs to an
    // angle but not which field it is, so interpretAngle() goes by position and adds a doubt.
    mark = 'Q';
    next = m + 1;
  } else if (t->isSym('?')) {
    mark = 'Q';
    next = m + 1;
    while (isS(next, '?')) ++next;
  } else if (t->isWord()) {
    const std::string& w = t->text;
    if (w == "deg" || w == "degs" || startsWith(w, "degr")) {
      mark = 'D';
    } else if (w == "min" || w == "mins" || startsWith(w, "minut")) {
      mark = 'M';
    } else if (w == "sec" || w == "secs" || startsWith(w, "secon")) {
      mark = 'S';
    }
    // Spelt marks may carry a period, "deg." or "min.". An unknown word is not consumed and
    // remains for the caller.
    if (mark != 'X') next = skipDot(m + 1);
  }
  if (mark == 'D' || mark == 'M' || mark == 'S') {
    if (isS(next, '-')) ++next;  // 30'-15"
  }
  return mark;
}

// Collects up to three numbers with their marks, without judging whether they make an angle. end
// is set behind the last accepted part, so a comma or "and" that leads nowhere is not consumed.
// The result may be empty.
std::vector<AnglePart> Reader::angleParts(size_t j, size_t& end) {
  std::vector<AnglePart> parts;
  size_t k = j;
  end = j;
  while (parts.size() < 3) {
    size_t s = k;
    // Separators count between the parts only: "12 degrees, 30 minutes and 15 seconds".
    if (!parts.empty() && (isS(s, ',') || isW(s, "and"))) ++s;
    const Token* st = tok(s);
    if (!st) break;
    std::optional<Amount> a = amount(s);
    if (!a) break;
    AnglePart p;
    p.value = a->value;
    p.t0 = s;
    p.words = a->words;
    p.integer = st->isInteger() && a->end == s + 1;
    p.digits = st->isNumber() ? st->text : "";
    size_t next = a->end;
    std::string markText;
    p.mark = markAt(a->end, next, markText);
    p.markText = markText;
    // Spelt numbers need a clear mark, "forty-five degrees". Otherwise a word such as "one" after
    // a bearing letter would become part of an angle.
    if (p.words && p.mark != 'D' && p.mark != 'M' && p.mark != 'S') break;
    // A number followed by a length unit is a distance.
    if (p.mark == 'X' && unitAt(a->end)) break;
    p.t1 = next;
    parts.push_back(p);
    k = next;
    end = k;
    // Seconds are the last field, so a number behind them belongs to something else, usually the
    // distance.
    if (p.mark == 'S') break;
  }
  return parts;
}

// Gives the parts their roles and builds the angle. False means that they cannot be an angle and
// the caller should drop the match. True with unknown set means that an angle was written but has
// more than one reading; out is not filled then and must not be used.
bool Reader::interpretAngle(std::vector<AnglePart> parts, Angle& out, std::vector<std::string>& doubts, bool& unknown) {
  unknown = false;
  if (parts.empty()) return false;
  // A lone 0 standing for the degree sign: "37 0 24'".
  if (parts.size() == 3 && parts[1].digits == "0" && parts[1].mark == 'X' && parts[0].mark == 'X' &&
      parts[2].mark == 'M') {
    doubts.push_back("a lone 0 read as the degree sign");
    parts.erase(parts.begin() + 1);
    parts[0].mark = 'D';
  }
  for (AnglePart& p : parts) {
    if (p.mark == 'Q') {
      doubts.push_back("'" + p.markText + "' read as a mark of the angle");
    }
  }
  auto explicitRole = [](char m) { return m == 'D' ? 0 : m == 'M' ? 1 : m == 'S' ? 2 : -1; };
  std::vector<int> roles(parts.size(), -1);
  bool ordered = true;
  int prev = -1;
  for (size_t k = 0; k < parts.size(); ++k) {
    const int r = explicitRole(parts[k].mark);
    if (r >= 0) {
      // Marks must run from degrees to seconds. A repeated or backward mark makes the whole set
      // unordered, and the position then counts instead of the mark.
      if (r <= prev) ordered = false;
      prev = r;
    }
  }
  // Fused zero: the degree sign read as 0 ("N 37024' E").
  if (ordered && parts[0].integer && parts[0].digits.size() >= 3 &&
      (parts[0].mark == 'M' || (parts[0].mark == 'X' && parts.size() == 1) ||
       (parts[0].mark == 'X' && parts.size() >= 2 && parts[1].mark == 'S')) &&
      parts[0].value > 90) {
    const std::string& s = parts[0].digits;
    std::vector<std::pair<int, int>> readings;
    // Degrees have one or two digits here, so two splits are tried. The size checks before stoi
    // keep the converted pieces to two digits.
    for (size_t p = 1; p <= 2 && p < s.size(); ++p) {
      const int deg = std::stoi(s.substr(0, p));
      if (s[p] == '0') {
        const std::string m = s.substr(p + 1);
        if (!m.empty() && m.size() <= 2 && std::stoi(m) < 60 && deg <= 90) readings.emplace_back(deg, std::stoi(m));
      }
      const std::string m2 = s.substr(p);
      // The sign may also be missing altogether: "3724'" has two digits left after 37. This needs
      // the minute mark, as nothing else shows that the number holds two fields. A pair already
      // found by the first test is not added twice.
      if (m2.size() == 2 && std::stoi(m2) < 60 && deg <= 90 && parts[0].mark == 'M') {
        if (std::find(readings.begin(), readings.end(), std::make_pair(deg, std::stoi(m2))) == readings.end())
          readings.emplace_back(deg, std::stoi(m2));
      }
    }
    if (readings.size() == 1) {
      doubts.push_back("read " + s + parts[0].markText + " as " + std::to_string(readings[0].first) + "\xC2\xB0" +
                       std::to_string(readings[0].second) + "' (the degree sign read as 0)");
      out.deg = readings[0].first;
      out.min = readings[0].second;
      out.sec = 0;
      if (parts.size() >= 2 && parts[1].mark == 'S') out.sec = parts[1].value;
      return true;
    }
    // "1005'" can be 1 degree 5 minutes or 10 degrees 5 minutes. Neither is preferred: the doubt
    // lists both and the bearing stays unknown.
    if (readings.size() > 1) {
      std::string alts;
      for (size_t k = 0; k < readings.size(); ++k) {
        if (k) alts += " or ";
        alts += std::to_string(readings[k].first) + "\xC2\xB0" + std::to_string(readings[k].second) + "'";
      }
      doubts.push_back(s + parts[0].markText + " could be " + alts);
      unknown = true;
      return true;
    }
  }
  if (!ordered) {
    doubts.push_back("the marks of the angle are out of order; read as degrees, minutes, seconds in turn");
    for (size_t k = 0; k < parts.size(); ++k) roles[k] = static_cast<int>(k);
  } else {
    // An explicit mark sets the field, and a number without one takes the next free field. So
    // 12-30-15 fills degrees, minutes and seconds, and a degree mark followed by a second mark
    // leaves the minutes at 0.
    int next = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      const int r = explicitRole(parts[k].mark);
      if (r >= 0) {
        // A mark for a field already passed, such as a bare number followed by one with a degree
        // sign, is no angle.
        if (r < next) return false;
        roles[k] = r;
        next = r + 1;
      } else {
        roles[k] = next++;
      }
      if (roles[k] > 2) return false;
    }
    bool anyExplicit = false, anyBare = false;
    for (size_t k = 0; k < parts.size(); ++k) {
      if (explicitRole(parts[k].mark) >= 0 || parts[k].mark == 'Q') anyExplicit = true;
      // A bare number after a hyphen is the last field of a dashed angle.
      const bool afterHyphen = k > 0 && parts[k - 1].mark == 'H';
      if (parts[k].mark == 'X' && !afterHyphen && parts.size() > 1) anyBare = true;
    }
    if (anyBare && !anyExplicit) doubts.push_back("no marks between the parts of the angle");
    if (anyBare && anyExplicit) doubts.push_back("a mark of the angle is missing");
  }
  Angle a;
  bool has[3] = {false, false, false};
  for (size_t k = 0; k < parts.size(); ++k) {
    const double v = parts[k].value;
    if (roles[k] == 0) a.deg = v;
    if (roles[k] == 1) a.min = v;
    if (roles[k] == 2) a.sec = v;
    has[roles[k]] = true;
  }
  if (!has[0]) doubts.push_back("no degrees in the angle");
  // Fractions of degrees and minutes into minutes and seconds.
  if (!has[1] && !has[2] && a.deg != std::floor(a.deg)) {
    const Angle f = angleFromDegrees(a.deg);
    a = f;
  } else if (!has[2] && a.min != std::floor(a.min)) {
    const double m = a.min;
    a.min = std::floor(m);
    // 30.25 minutes becomes 30 minutes 15 seconds. Rounding to a millionth removes the noise of
    // the binary fraction without touching the written precision.
    a.sec = std::round((m - a.min) * 60 * 1e6) / 1e6;
  }
  // Values of 60 or more are kept as written and not carried over; the doubt leaves the decision
  // to the person reading the result.
  if (a.min >= 60) doubts.push_back("minutes of 60 or more");
  if (a.sec >= 60) doubts.push_back("seconds of 60 or more");
  out = a;
  return true;
}

// Reads the closing letter of a quadrant bearing. allowDamage admits misread letters and is passed
// as true only when the angle carried a mark. A doubt is added to the list when such a letter is
// accepted, even if the caller later drops the match.
std::optional<std::pair<char, size_t>> Reader::ewAt(size_t k, std::vector<std::string>& doubts, bool allowDamage) {
  const Token* t = tok(k);
  if (!t) return std::nullopt;
  if (t->isWord()) {
    if (t->text == "e" || t->text == "east") return std::make_pair('E', skipDot(k + 1));
    if (t->text == "w" || t->text == "west") return std::make_pair('W', skipDot(k + 1));
    if (allowDamage && t->text == "f" && t->capital) {
      doubts.push_back("'F' read as E");
      return std::make_pair('E', skipDot(k + 1));
    }
  }
  // The 9 must be glued to what stands before it. With a space it is more likely the start of the
  // distance.
  if (allowDamage && t->isInteger() && t->text == "9" && !t->space) {
    doubts.push_back("'9' read as E");
    return std::make_pair('E', k + 1);
  }
  return std::nullopt;
}

// Looks past wording such as ", a distance of" or "for" to see whether a distance comes next. It
// consumes nothing. This is the strongest sign that a direction word starts a course and does not
// name a side of a lot.
bool Reader::lengthFollows(size_t k) {
  size_t s = k;
  if (isS(s, ',')) ++s;
  if (isWordIn(s, {"a", "for"})) {
    ++s;
    if (isW(s, "distance") || isW(s, "length")) ++s;
    if (isW(s, "of")) ++s;
  } else if (isWordIn(s, {"distance"})) {
    ++s;
    if (isW(s, "of")) ++s;
  }
  auto a = amount(s);
  if (!a) return false;
  // A number without a unit is accepted when "more" (or less) or "to" follows, as in "North 100 to
  // a stone".
  return unitAt(a->end).has_value() || isWordIn(a->end, {"more", "to", "feet"});
}

// Whether a cardinal word at i (its bearing ending at k) is a course's
// direction rather than "the North line" or "North Carolina".
bool Reader::cardinalContext(size_t i, size_t k, bool letter, bool due) {
  // The tests run from strongest to weakest. A noun such as "line" or "corner" after the word
  // rules a course out, even after "due"; then "due" or a distance settles it.
  const Token* next = tok(k);
  if (next && next->isWord() &&
      oneOf(next->text, {"of",        "line",     "lines",   "side",     "sides",    "boundary", "corner", "corners",
                         "half",      "halves",   "quarter", "end",      "bank",     "edge",     "margin", "face",
                         "wall",      "street",   "st",      "avenue",   "ave",      "road",     "lane",   "drive",
                         "boulevard", "carolina", "dakota",  "virginia", "american", "america",  "main",   "fork",
                         "branch",    "lot",      "lots",    "part",     "portion",  "right",    "one",    "boundaries",
                         "terminus",  "bound",    "line's",  "fence",    "wing",     "front",    "rear"}))
    return false;
  if (due) return true;
  if (lengthFollows(k)) return true;
  // A single letter without a distance is too weak: "S" or "E" also occurs in names and
  // abbreviations.
  if (letter) return false;
  const Token* prev = i > 0 ? tok(i - 1) : nullptr;
  if (!prev) return true;
  // A whole word is accepted where a new phrase starts or after a verb of motion, so "thence North
  // to the river" counts although no distance is given.
  if (prev->isSym(';') || prev->isSym(',') || prev->isSym(':') || prev->isSym(')')) return true;
  if (prev->isWord() &&
      oneOf(prev->text, {"thence", "then", "thense", "thenc", "run", "running", "proceed", "proceeding", "continuing",
                         "continue", "and", "course", "go", "going", "extending", "bearing", "runs", "turning"}))
    return true;
  return false;
}

// Tells whether the words after a length make it a width, an offset or a size, as in "30 feet
// wide". Such a length must not become the distance of a call; assemble() turns it into a reverse
// tie or leaves it out.
bool Reader::lengthOffsetAfter(size_t k) {
  const Token* n = tok(k);
  if (!n || !n->isWord()) return false;
  const std::string& w = n->text;
  if (oneOf(w, {"from",          "of",       "distant",  "wide",          "deep",          "high",
                "square",        "by",       "beyond",   "off",           "offset",        "southerly",
                "northerly",     "easterly", "westerly", "northeasterly", "northwesterly", "southeasterly",
                "southwesterly", "left",     "right",    "perpendicular", "measured",      "parallel",
                "tall",          "x"}))
    return true;
  // "50 feet north of the corner" is an offset, but "50 feet north" may still belong to a course,
  // hence the second word is needed.
  if (directionWord(w) && isWordIn(k + 1, {"of", "from"})) return true;
  if (oneOf(w, {"in", "on"}) && isWordIn(k + 1, {"width", "depth", "diameter", "height", "each", "either", "both"}))
    return true;
  return false;
}

// Comes last in the item pass and takes any number that nothing else claimed. Figures without a
// unit become a bare length, and assemble() decides from the surroundings whether it is a
// distance.
std::optional<Item> Reader::matchLength(size_t i) {
  std::optional<Amount> a = amount(i);
  if (!a) return std::nullopt;
  Item it;
  it.kind = ItemKind::Length;
  it.t0 = i;
  it.doubts = a->doubts;
  auto u = unitAt(a->end);
  if (!u) {
    // Spelt numbers without a unit are dropped, since words such as "one" or "two" are common in
    // plain prose.
    if (a->words) return std::nullopt;
    it.bare = true;
    it.length = Length{a->value, LengthUnit::None};
    it.t1 = a->end;
    return it;
  }
  double value = a->value;
  LengthUnit unit = u->first;
  size_t k = u->second;
  // "sixty-one perches and a half"
  if (isW(k, "and")) {
    if (auto f = fraction(k + 1)) {
      // If the fraction has a unit of its own it is not a part of the first unit, and the compound
      // loop below gets it.
      if (!unitAt(f->second)) {
        value += f->first;
        k = f->second;
      }
    }
  }
  // Compound: "7 poles 10 links", "10 chains and 5 links".
  for (int steps = 0; steps < 3; ++steps) {
    size_t s = k;
    if (isS(s, ',') || isW(s, "and")) ++s;
    auto a2 = amount(s);
    if (!a2) break;
    auto u2 = unitAt(a2->end);
    // The rank test comes before the conversion and keeps units of rank 0 out on both sides, so
    // the two dereferences below have a value to work on. It also stops "100 feet 50 feet" from
    // being added up.
    if (!u2 || unitRank(u2->first) >= unitRank(unit) || unitRank(u2->first) == 0) break;
    const double f1 = *feetPerUnit(unit), f2 = *feetPerUnit(u2->first);
    // The sum stays in the first unit: for 7 poles 10 links, 10 * 0.66 / 16.5 = 0.4, which makes
    // 7.4 poles.
    value += a2->value * f2 / f1;
    k = u2->second;
  }
  it.length = Length{value, unit};
  it.t1 = k;
  it.offset = lengthOffsetAfter(k);
  return it;
}

// Reads quadrant bearings, plain cardinals and compound words such as "northeast". No match means
// that the words may still name a line or a place; a match with unknown set means that a bearing
// was written but cannot be used, and the call is then marked.
std::optional<Item> Reader::matchBearing(size_t i) {
  const Token* t0 = tok(i);
  if (!t0) return std::nullopt;
  size_t s = i;
  bool due = false;
  if (t0->isWord("due")) {
    due = true;
    s = i + 1;
  }
  const Token* q = tok(s);
  if (!q) return std::nullopt;
  Item it;
  it.kind = ItemKind::Bearing;
  it.t0 = i;
  std::vector<std::string> doubts;

  // The first letter or word.
  char ns = 0;
  bool letter = false, damaged = false, compoundWord = false;
  char cew = 0;
  double compoundAngle = 45;
  size_t k = s + 1;
  if (q->isWord()) {
    const std::string& w = q->text;
    if (w == "n" || w == "north") ns = 'N';
    if (w == "s" || w == "south") ns = 'S';
    if (w == "e" || w == "east") ns = 'E';
    if (w == "w" || w == "west") ns = 'W';
    letter = w.size() == 1;
    if (!ns) {
      // The angle is counted from north or south, as in a written bearing: "nne" is N 22.5 E and
      // "ene" is N 67.5 E.
      static const struct {
        const char* w;
        char ns, ew;
        double a;
      } compounds[] = {{"northeast", 'N', 'E', 45}, {"northwest", 'N', 'W', 45}, {"southeast", 'S', 'E', 45},
                       {"southwest", 'S', 'W', 45}, {"ne", 'N', 'E', 45},        {"nw", 'N', 'W', 45},
                       {"se", 'S', 'E', 45},        {"sw", 'S', 'W', 45},        {"nne", 'N', 'E', 22.5},
                       {"nnw", 'N', 'W', 22.5},     {"sse", 'S', 'E', 22.5},     {"ssw", 'S', 'W', 22.5},
                       {"ene", 'N', 'E', 67.5},     {"wnw", 'N', 'W', 67.5},     {"ese", 'S', 'E', 67.5},
                       {"wsw", 'S', 'W', 67.5}};
      for (const auto& c : compounds) {
        if (w == c.w) {
          ns = c.ns;
          cew = c.ew;
          compoundAngle = c.a;
          compoundWord = true;
        }
      }
      if (!ns && w == "m" && q->capital) {
        ns = 'N';
        damaged = true;
        letter = true;
        doubts.push_back("'M' read as N");
      }
    }
  } else if (q->isInteger() && (q->text == "5" || q->text == "3")) {
    ns = 'S';
    damaged = true;
    letter = true;
    doubts.push_back("'" + q->text + "' read as S");
  }
  if (!ns) return std::nullopt;
  k = skipDot(k);

  // Copies the doubts gathered so far into the item, so a doubt has to be added before this is
  // called.
  auto finish = [&](size_t end) {
    it.t1 = end;
    it.doubts = doubts;
    return it;
  };

  if (compoundWord) {
    size_t pe = k;
    std::vector<AnglePart> parts = angleParts(k, pe);
    bool explicitDeg = !parts.empty() && parts[0].mark == 'D';
    // "Northeast 45°30'" holds both letters in front and is read as N 45°30' E. If E or W follows
    // the angle as well, this reading does not apply.
    if (explicitDeg && !ewAt(pe, doubts, false)) {
      Angle a;
      bool unknown = false;
      if (!interpretAngle(parts, a, doubts, unknown)) return std::nullopt;
      doubts.push_back("the quadrant is written before the angle");
      it.bearing = Bearing{ns, a, cew};
      it.unknown = unknown;
      return finish(pe);
    }
    if (!(due || lengthFollows(k) || cardinalContext(i, k, true, due))) return std::nullopt;
    // Without an angle the word counts only with a distance behind it or "due" in front. In run()
    // a refused "northeast" goes on to matchKeyword, which can keep it as a general direction.
    if (!lengthFollows(k) && !due) return std::nullopt;
    it.bearing = Bearing{ns, angleFromDegrees(compoundAngle), cew};
    return finish(k);
  }

  if (ns == 'N' || ns == 'S') {
    size_t pe = k;
    std::vector<AnglePart> parts = damaged && !q->isWord() ? std::vector<AnglePart>{} : angleParts(k, pe);
    if (damaged && !q->isWord()) parts = angleParts(k, pe);
    if (parts.empty()) {
      // "North West 86 perches", "N. W."
      size_t e = k;
      // "North-West" with the hyphen glued on. The two letters together mean 45 degrees, but a
      // distance or "due" is required, otherwise "N. W. corner" would become a course.
      if (isS(e, '-') && !tok(e)->space) ++e;
      const Token* w2 = tok(e);
      if (!damaged && w2 && w2->isWord() &&
          (w2->text == "e" || w2->text == "w" || w2->text == "east" || w2->text == "west")) {
        const size_t after = skipDot(e + 1);
        if (due || lengthFollows(after)) {
          it.bearing = Bearing{ns, angleFromDegrees(45), w2->text[0] == 'e' ? 'E' : 'W'};
          return finish(after);
        }
        return std::nullopt;
      }
      if (damaged) return std::nullopt;
      if (!cardinalContext(i, k, letter, due)) return std::nullopt;
      // Angle 0 without E or W is how a plain cardinal is stored; azimuthOf() and bearingText()
      // both rely on this form.
      it.bearing = Bearing{ns, Angle{}, 0};
      return finish(k);
    }
    bool anyMark = false;
    for (const AnglePart& p : parts) {
      if (p.mark == 'D' || p.mark == 'M' || p.mark == 'S' || p.mark == 'Q' || p.mark == 'H') anyMark = true;
    }
    // Misread closing letters are allowed only if the angle has a mark, because a bare number
    // gives no evidence that this is a bearing at all.
    auto ew = ewAt(pe, doubts, anyMark);
    if (ew) {
      if (damaged && !anyMark) return std::nullopt;
      Angle a;
      bool unknown = false;
      if (!interpretAngle(parts, a, doubts, unknown)) return std::nullopt;
      // The value is kept and only doubted. azimuthOf() still computes with it, so the following
      // calls have a course to refer to.
      if (!unknown && a.degrees() > 90) doubts.push_back("an angle above 90 degrees in a quadrant bearing");
      it.bearing = Bearing{ns, a, ew->first};
      it.unknown = unknown;
      return finish(ew->second);
    }
    if (damaged) return std::nullopt;
    // No E or W after the angle.
    bool allZero = true;
    for (const AnglePart& p : parts) allZero = allZero && p.value == 0;
    // "North 0°00'00"" without E or W is still complete, since zero leaves nothing to choose
    // between the two.
    if (anyMark && allZero) {
      it.bearing = Bearing{ns, Angle{}, 0};
      return finish(pe);
    }
    // A single number with an apostrophe may also be feet, "North 350'". The match ends before the
    // number, so that matchLength can take it as the distance.
    if (!anyMark || (parts.size() == 1 && parts[0].mark == 'M')) {
      // "North 350 feet": the number is the distance.
      if (!cardinalContext(i, k, letter, due)) return std::nullopt;
      it.bearing = Bearing{ns, Angle{}, 0};
      return finish(k);
    }
    // The angle is consumed although it cannot be used. Left behind, it could be read as an angle
    // or a distance of its own.
    doubts.push_back("east or west is missing after the angle");
    it.unknown = true;
    return finish(pe);
  }

  // East or West.
  size_t pe = k;
  std::vector<AnglePart> parts = angleParts(k, pe);
  bool anyMark = false, allZero = true;
  for (const AnglePart& p : parts) {
    if (p.mark == 'D' || p.mark == 'M' || p.mark == 'S') anyMark = true;
    allZero = allZero && p.value == 0;
  }
  if (!parts.empty() && anyMark) {
    if (allZero) {
      // East and west are stored as N 90 E and N 90 W, so that the rest of the code meets just
      // north and south as the first letter.
      it.bearing = Bearing{'N', Angle{90, 0, 0}, ns};
      return finish(pe);
    }
    // "West 12 degrees": no reading is safe.
    doubts.push_back("an angle after " + std::string(ns == 'E' ? "East" : "West") + " without North or South");
    it.unknown = true;
    return finish(pe);
  }
  if (!cardinalContext(i, k, letter, due)) return std::nullopt;
  it.bearing = Bearing{'N', Angle{90, 0, 0}, ns};
  return finish(k);
}

// Reads turned angles, "deflect to the right 12°30'" or "turning an angle of 45° left". The result
// has '+' for right and '-' for left in place of N or S and becomes an azimuth only in finish(),
// where the course before is known.
std::optional<Item> Reader::matchDeflection(size_t i) {
  const Token* t = tok(i);
  if (!t || !t->isWord()) return std::nullopt;
  if (!oneOf(t->text, {"deflect", "deflecting", "deflection", "deflected", "turn", "turning", "turned", "deflects"}))
    return std::nullopt;
  size_t k = i + 1;
  char side = 0;
  bool interior = false;
  // Moves p past the side when it finds one and otherwise leaves it alone, so it can be tried both
  // before and after the angle.
  auto readSide = [&](size_t& p) {
    size_t q = p;
    if (isW(q, "to")) ++q;
    if (isW(q, "the")) ++q;
    if (isW(q, "right")) {
      side = '+';
      p = q + 1;
      return true;
    }
    if (isW(q, "left")) {
      side = '-';
      p = q + 1;
      return true;
    }
    return false;
  };
  for (int steps = 0; steps < 5; ++steps) {
    if (isWordIn(k, {"a", "an", "angle", "of", "through"})) {
      ++k;
      continue;
    }
    if (isW(k, "interior")) {
      interior = true;
      ++k;
      continue;
    }
    break;
  }
  readSide(k);
  for (int steps = 0; steps < 4; ++steps) {
    if (isWordIn(k, {"a", "an", "angle", "of", "through"})) {
      ++k;
      continue;
    }
    break;
  }
  size_t pe = k;
  std::vector<AnglePart> parts = angleParts(k, pe);
  if (parts.empty()) return std::nullopt;
  bool anyMark = false;
  for (const AnglePart& p : parts) anyMark = anyMark || p.mark == 'D';
  // A degree mark is required, because "turn" is an ordinary word and may be followed by other
  // numbers.
  if (!anyMark) return std::nullopt;
  size_t end = pe;
  if (!side) readSide(end);
  Item it;
  it.kind = ItemKind::Bearing;
  it.t0 = i;
  it.t1 = end;
  Angle a;
  bool unknown = false;
  if (!interpretAngle(parts, a, it.doubts, unknown)) return std::nullopt;
  if (!side || interior) {
    it.doubts.push_back(interior ? "an interior angle: the turn depends on the way round"
                                 : "a deflection without its side");
    it.unknown = true;
  }
  it.unknown = it.unknown || unknown;
  // Without a side '+' merely fills the field. unknown is set in that case, and assemble() then
  // does not store the bearing.
  it.bearing = Bearing{side ? side : '+', a, 0};
  return it;
}

// Reads "azimuth 123°30'" and also "bearing" when an angle follows it directly. It must run before
// matchKeyword, which takes "bearing" as the start of a reference.
std::optional<Item> Reader::matchAzimuth(size_t i) {
  const Token* t = tok(i);
  if (!t || !t->isWord()) return std::nullopt;
  const bool azimuth = oneOf(t->text, {"azimuth", "az", "azi"});
  const bool bearingWord = t->text == "bearing";
  if (!azimuth && !bearingWord) return std::nullopt;
  size_t k = skipDot(i + 1);
  if (isW(k, "of") || isS(k, ':') || isS(k, '=')) ++k;
  const Token* n = tok(k);
  if (!n || !n->isNumber()) return std::nullopt;
  size_t pe = k;
  std::vector<AnglePart> parts = angleParts(k, pe);
  if (parts.empty()) return std::nullopt;
  std::vector<std::string> probe;
  // E or W after the angle means that it is not an azimuth. The probe list is thrown away, as
  // nothing is accepted here.
  if (ewAt(pe, probe, false)) return std::nullopt;
  bool anyMark = false;
  for (const AnglePart& p : parts) anyMark = anyMark || p.mark == 'D' || p.mark == 'H' || p.mark == 'M';
  if (!anyMark) return std::nullopt;
  Item it;
  it.kind = ItemKind::Bearing;
  it.t0 = i;
  it.t1 = pe;
  Angle a;
  bool unknown = false;
  if (!interpretAngle(parts, a, it.doubts, unknown)) return std::nullopt;
  if (a.degrees() >= 360) {
    it.doubts.push_back("an azimuth of 360 degrees or more");
    it.unknown = true;
    return it;
  }
  if (!azimuth) it.doubts.push_back("an angle without quadrant letters read as an azimuth from north");
  it.unknown = unknown;
  // Stored as a quadrant bearing so that later steps know a single form: 123.5 degrees becomes S
  // 56°30' E.
  it.bearing = bearingFromAzimuth(a.degrees());
  return it;
}

// Reads angles that are no bearings, mainly central angles and degrees of curve. Which of them it
// is follows from the label in assemble().
std::optional<Item> Reader::matchAngle(size_t i) {
  const Token* t = tok(i);
  if (!t || !(t->isNumber() || t->isWord())) return std::nullopt;
  size_t pe = i;
  std::vector<AnglePart> parts = angleParts(i, pe);
  if (parts.empty()) return std::nullopt;
  const bool degMark = parts[0].mark == 'D';
  const Token* p = i > 0 ? tok(i - 1) : nullptr;
  const bool labelled =
      p && (p->isSym('=') || p->isSym(':') || (p->isWord() && oneOf(p->text, {"of", "delta", "angle"})));
  // 12-30-00 looks like a reference number too, so the dashed form is accepted only right behind a
  // label such as "=" or "delta".
  const bool dashed = parts.size() >= 2 && parts[0].mark == 'H' && labelled;
  if (!degMark && !dashed) return std::nullopt;
  Item it;
  it.kind = ItemKind::Angle;
  it.t0 = i;
  it.t1 = pe;
  bool unknown = false;
  if (!interpretAngle(parts, it.angle, it.doubts, unknown) || unknown) return std::nullopt;
  return it;
}

// Recognises the words that steer assemble(). The order of the tests matters: phrases come before
// the single words they start with, so "beginning of a curve" is tested before "beginning" and
// "point of beginning" before both.
std::optional<Item> Reader::matchKeyword(size_t i) {
  const Token* t = tok(i);
  if (!t) return std::nullopt;
  Item it;
  it.kind = ItemKind::Keyword;
  it.t0 = i;
  it.t1 = i + 1;
  auto kw = [&](Kw k, size_t end) {
    it.kw = k;
    it.t1 = end;
    return it;
  };
  if (t->kind == TokKind::Symbol) {
    switch (t->sym) {
      case ';':
        return kw(Kw::Semicolon, i + 1);
      case ',':
        return kw(Kw::Comma, i + 1);
      case '(':
      case '[':
        return kw(Kw::ParenOpen, i + 1);
      case ')':
      case ']':
        return kw(Kw::ParenClose, i + 1);
      case '.': {
        const Token* p = i > 0 ? tok(i - 1) : nullptr;
        const Token* n = tok(i + 1);
        const bool abbrev =
            p && p->isWord() && !t->space &&
            (p->text.size() <= 2 || oneOf(p->text, {"deg", "min", "sec", "chs", "ft", "approx", "vol", "sta", "inst",
                                                    "doc", "etc", "rds", "vrs", "lks", "yds", "per"}));
        // A period ends the sentence at the end of the text, before a blank line, or before a
        // capitalised word. After an abbreviation a capital or a new line proves nothing, so "N.
        // Main" does not close the sentence.
        if (!n || n->blankLine || (n->newline && !abbrev) || (!abbrev && n->space && n->isWord() && n->capital))
          return kw(Kw::SentenceEnd, i + 1);
        return std::nullopt;
      }
      case '=':
      case ':':
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
  if (!t->isWord()) return std::nullopt;
  const std::string& w = t->text;

  if (oneOf(w, {"thence", "thenc", "thense", "thance", "thenee", "then"})) return kw(Kw::Thence, i + 1);
  // Verbs of motion open a call just like "thence". Two of them in a row give an empty clause
  // between them, which closeClause() drops.
  if (oneOf(w, {"running", "run", "proceed", "proceeding"})) return kw(Kw::Thence, i + 1);

  // Point of beginning.
  {
    size_t k = i;
    bool isTrue = false;
    if (w == "true") {
      isTrue = true;
      ++k;
    }
    if (isWordIn(k, {"point", "place"}) && isW(k + 1, "of") && isW(k + 2, "beginning"))
      return kw(isTrue ? Kw::TruePob : Kw::Pob, k + 3);
    if (isWordIn(k, {"pob"})) return kw(isTrue ? Kw::TruePob : Kw::Pob, skipDot(k + 1));
    if (w == "tpob") return kw(Kw::TruePob, skipDot(i + 1));
    // P.O.B. and T.P.O.B.
    size_t m = i;
    bool tp = false;
    if (w == "t" && isS(i + 1, '.')) {
      tp = true;
      m = i + 2;
    }
    if (isW(m, "p") && isS(m + 1, '.') && isW(m + 2, "o") && isS(m + 3, '.') && isW(m + 4, "b"))
      return kw(tp ? Kw::TruePob : Kw::Pob, skipDot(m + 5));
    if (isW(m, "p") && isS(m + 1, '.') && isW(m + 2, "o") && isS(m + 3, '.') && isW(m + 4, "c"))
      return kw(Kw::Commencing, skipDot(m + 5));
    if (w == "beginning" && isW(i + 1, "corner")) return kw(Kw::Pob, i + 2);
    // "to the beginning" closes the figure. "the beginning of" is left out, since what follows may
    // be a curve.
    if (w == "the" && isW(i + 1, "beginning") && !isW(i + 2, "of")) {
      const Token* p = i > 0 ? tok(i - 1) : nullptr;
      if (p && p->isWord() && oneOf(p->text, {"to", "at"})) return kw(Kw::Pob, i + 2);
    }
  }

  // Curve ends and starts.
  {
    if (oneOf(w, {"beginning", "begin", "point", "pc", "end", "commencement", "start"}) ||
        (w == "p" && isS(i + 1, '.') && isW(i + 2, "c"))) {
      size_t k = (w == "p") ? skipDot(i + 3) : skipDot(i + 1);
      const bool end = w == "end";
      if (isWordIn(k, {"of", "on"})) {
        ++k;
        bool tangentCurve = false;
        for (int steps = 0; steps < 5; ++steps) {
          if (isWordIn(k, {"a", "an", "the", "said", "circular", "tangent", "reverse", "compound", "non", "nontangent",
                           "non-tangent", "-", "the", "arc", "of", "horizontal", "simple"})) {
            // A reverse or compound curve starts tangent to the one before it, which assemble()
            // records when it opens the announcement.
            if (isWordIn(k, {"reverse", "compound"})) tangentCurve = true;
            ++k;
            continue;
          }
          if (isS(k, '-')) {
            ++k;
            continue;
          }
          break;
        }
        if (isWordIn(k, {"curve", "curvature"})) {
          // "point of reverse curvature": the curve starts tangent
          it.tangentCurve = tangentCurve;
          return kw(end ? Kw::CurveEnd : Kw::CurveStart, k + 1);
        }
      }
      // The point of tangency is where a curve ends, unlike the other "point of" forms above.
      if (w == "point" && isW(i + 1, "of") && isWordIn(i + 2, {"tangency", "tangent"})) return kw(Kw::CurveEnd, i + 3);
    }
    if (oneOf(w, {"prc", "pcc"})) {
      it.tangentCurve = true;
      return kw(Kw::CurveStart, skipDot(i + 1));
    }
    if (w == "pt") return kw(Kw::CurveEnd, skipDot(i + 1));
  }

  if (w == "beginning" || w == "begin" || w == "beginnning") return kw(Kw::Beginning, i + 1);
  if (oneOf(w, {"commencing", "commence", "commencement", "starting"})) return kw(Kw::Commencing, i + 1);

  // Same course, same distance.
  if (oneOf(w, {"same", "said"}) && isWordIn(i + 1, {"course", "bearing", "direction", "line", "courses"})) {
    if (w == "said" && !isWordIn(i + 1, {"course", "bearing"})) return std::nullopt;
    const Token* p = i > 0 ? tok(i - 1) : nullptr;
    // "along the same course", "continuing on said course" - not "the same line as"
    if (w == "said" && !(p && p->isWord() && oneOf(p->text, {"on", "along", "with", "upon", "continuing"})))
      return std::nullopt;
    return kw(Kw::SameCourse, i + 2);
  }
  if (w == "same" && isW(i + 1, "number") && isW(i + 2, "of")) {
    // The unit may differ from that of the earlier call, so it is handed on with the item.
    if (auto u = unitAt(i + 3)) {
      it.sameUnit = u->first;
      return kw(Kw::SameDistance, u->second);
    }
    return kw(Kw::SameDistance, i + 3);
  }
  if (w == "same" && isW(i + 1, "distance")) return kw(Kw::SameDistance, i + 2);

  // Curve words.
  if (oneOf(w, {"curve", "curves", "curving", "curved"})) return kw(Kw::Curve, i + 1);
  if (w == "arc") {
    if (isWordIn(i + 1, {"length", "distance", "len"})) return kw(Kw::Arc, i + 2);
    return kw(Kw::Arc, i + 1);
  }
  if (oneOf(w, {"radius", "radii", "rad"})) {
    // "radius point" has to be tested before the plain "radius", which expects a length and no
    // bearing.
    if (isWordIn(i + 1, {"point", "center", "centre"})) return kw(Kw::RadiusPoint, i + 2);
    return kw(Kw::Radius, skipDot(i + 1));
  }
  // Only the first word is consumed. A following "bears" is an item of its own and finds the label
  // already waiting for a bearing.
  if (oneOf(w, {"center", "centre"}) && (isW(i + 1, "of") || isW(i + 1, "point") || isW(i + 1, "bears")))
    return kw(Kw::RadiusPoint, i + 1);
  if (oneOf(w, {"chord", "chords", "cb", "ch", "lc"})) {
    if (w == "ch" || w == "lc" || w == "cb") {
      // Only as curve table labels: "CB =", "LC:".
      if (!(isS(i + 1, '=') || isS(i + 1, ':') || (isS(i + 1, '.') && (isS(i + 2, '=') || isS(i + 2, ':')))))
        return std::nullopt;
    }
    return kw(Kw::Chord, i + 1);
  }
  if (w == "long" && isW(i + 1, "chord")) return kw(Kw::Chord, i + 2);
  if (w == "central" && isW(i + 1, "angle")) return kw(Kw::Delta, i + 2);
  if (w == "delta") {
    if (isW(i + 1, "angle")) return kw(Kw::Delta, i + 2);
    return kw(Kw::Delta, i + 1);
  }
  if (w == "degree" && isW(i + 1, "of") && isWordIn(i + 2, {"curve", "curvature"})) return kw(Kw::DegreeOfCurve, i + 3);
  if (w == "through") return kw(Kw::Through, i + 1);
  if (w == "angle") {
    const Token* p = i > 0 ? tok(i - 1) : nullptr;
    // "an angle" asks for a central angle in the same way as "through". assemble() heeds it only
    // in a curve.
    if (p && p->isWord() && oneOf(p->text, {"an", "a", "the"})) return kw(Kw::Through, i + 1);
  }
  if (oneOf(w, {"tangent", "tangential", "tangentially"})) {
    if (isWordIn(i + 1, {"length", "distance"})) return kw(Kw::TangentLength, i + 2);
    // "tangent to said curve": about the course, not a curve of its own
    if (isW(i + 1, "to") || isW(i + 1, "with")) {
      size_t k = i + 2;
      // Looks past at most four filler words, enough for "the last described curve".
      while (k < i + 6 && isWordIn(k, {"the", "said", "last", "preceding", "previous", "a", "an", "above", "described",
                                       "aforesaid", "last-described"}))
        ++k;
      if (isWordIn(k, {"curve", "arc", "course", "line", "curves"})) return kw(Kw::TangentTo, k + 1);
    }
    const Token* p = i > 0 ? tok(i - 1) : nullptr;
    // "non-tangent" comes as separate tokens, so the word has to look back over the hyphen. The
    // test for i keeps i - 2 from wrapping.
    if (p && p->isSym('-') && i >= 2 && (isW(i - 2, "non") || isW(i - 2, "not"))) return kw(Kw::NonTangent, i + 1);
    if (p && p->isWord() && oneOf(p->text, {"non", "not"})) return kw(Kw::NonTangent, i + 1);
    return kw(Kw::Tangent, i + 1);
  }
  if (oneOf(w, {"nontangent", "nontangential"})) return kw(Kw::NonTangent, i + 1);
  // Curve table labels: R = 500.00, L = 109.08, D = 12°30'00", T = 54.8.
  if (oneOf(w, {"r", "l", "a", "c", "t", "d", "al"}) && (isS(i + 1, '=') || isS(i + 1, ':'))) {
    if (w == "r") return kw(Kw::Radius, i + 2);
    if (w == "l" || w == "a" || w == "al") return kw(Kw::Arc, i + 2);
    if (w == "c") return kw(Kw::Chord, i + 2);
    if (w == "t") return kw(Kw::TangentLength, i + 2);
    if (w == "d") return kw(Kw::Delta, i + 2);
  }
  if (w == "right" || w == "left") {
    // "right-of-way", "right bank" and "right hand" name things and do not give the side of a
    // curve; "right hand curve" does.
    if (isS(i + 1, '-') && isW(i + 2, "of")) return std::nullopt;  // right-of-way
    if (isW(i + 1, "of") && isWordIn(i + 2, {"way", "ways"})) return std::nullopt;
    if (isWordIn(i + 1, {"bank", "hand", "side"}) && !isW(i + 2, "curve")) return std::nullopt;
    return kw(w == "right" ? Kw::Right : Kw::Left, i + 1);
  }
  if (oneOf(w, {"concave", "concaved", "concavity"})) {
    size_t k = i + 1;
    for (int steps = 0; steps < 3; ++steps) {
      if (isWordIn(k, {"to", "toward", "towards", "the", "in", "a", "direction", "on"})) {
        ++k;
        continue;
      }
      break;
    }
    const Token* d = tok(k);
    if (d && d->isWord()) {
      // The direction is stored with the item. Without a readable one the keyword is still
      // returned, and assemble() ignores it.
      if (auto az = directionWord(d->text)) {
        it.direction = *az;
        return kw(Kw::Concave, k + 1);
      }
      // "concave to the north-east"
      if (isS(k + 1, '-') && tok(k + 2) && tok(k + 2)->isWord()) {
        // "north" and "east" are joined and looked up as one word; the temporary string is needed
        // only for the lookup.
        if (auto az = directionWord(d->text + tok(k + 2)->text)) {
          it.direction = *az;
          return kw(Kw::Concave, k + 3);
        }
      }
    }
    return kw(Kw::Concave, i + 1);
  }
  if (oneOf(w, {"radial", "radially"})) {
    size_t k = i + 1;
    if (isWordIn(k, {"line", "bearing", "to"})) ++k;
    return kw(Kw::Radial, k);
  }
  if (oneOf(w, {"bears", "bear", "bore", "bearing"})) return kw(Kw::Bears, i + 1);
  if (w == "from" && isWordIn(i + 1, {"which", "whence"})) return kw(Kw::FromWhich, i + 2);
  if (w == "whence") return kw(Kw::FromWhich, i + 1);
  if ((w == "bearing" || w == "witness") && isWordIn(i + 1, {"tree", "trees", "corner", "post", "stone"}))
    return kw(Kw::FromWhich, i + 2);
  if (oneOf(w, {"bt", "wt", "wc"}) || ((w == "b" || w == "w") && isS(i + 1, '.') && isWordIn(i + 2, {"t", "c"})))
    return kw(Kw::FromWhich, w.size() == 2 ? skipDot(i + 1) : skipDot(i + 3));
  if (w == "witnessed" && isW(i + 1, "by")) return kw(Kw::FromWhich, i + 2);
  if (w == "at") return kw(Kw::At, i + 1);
  if (w == "following" || w == "courses" || w == "calls") return kw(Kw::Intro, i + 1);
  if (w == "total" || w == "aggregate") return kw(Kw::Total, i + 1);
  if (w == "in" && isW(i + 1, "all")) return kw(Kw::Total, i + 2);
  if (w == "more" && isW(i + 1, "or") && isW(i + 2, "less")) return kw(Kw::MoreOrLess, i + 3);
  if (oneOf(w, {"approximately", "approx", "about", "circa", "roughly"})) return kw(Kw::MoreOrLess, skipDot(i + 1));
  if (oneOf(w, {"variation", "declination"})) return kw(Kw::Note, i + 1);
  if (w == "basis" && isW(i + 1, "of") && isWordIn(i + 2, {"bearing", "bearings"})) return kw(Kw::Note, i + 3);
  if (w == "bearings") {
    // "bearings" is a note only if a word about their origin follows within three tokens.
    // Otherwise it remains ordinary prose.
    for (size_t k = i + 1; k <= i + 3; ++k) {
      if (isWordIn(k, {"based", "refer", "referred", "referenced", "relative", "grid", "magnetic", "assumed", "derived",
                       "oriented", "shown"}))
        return kw(Kw::Note, i + 1);
    }
  }
  if (w == "magnetic" && isWordIn(i + 1, {"bearings", "bearing", "north", "meridian"})) return kw(Kw::Note, i + 1);
  if (auto az = directionWord(w)) {
    // Short forms such as "nely" are not kept as general directions here. The plain cardinals have
    // already had their chance, or get it in matchBearing.
    if (w.size() > 5 && w != "north" && w != "south" && w != "east" && w != "west") {
      it.direction = *az;
      return kw(Kw::Direction, i + 1);
    }
  }
  // "north-easterly"
  if ((w == "north" || w == "south") && isS(i + 1, '-') && tok(i + 2) && tok(i + 2)->isWord()) {
    if (auto az = directionWord(w + tok(i + 2)->text)) {
      it.direction = *az;
      return kw(Kw::Direction, i + 3);
    }
  }
  return std::nullopt;
}

// ---- assembly --------------------------------------------------------------

void Reader::openClause(size_t tokIndex, bool opening, bool hasOpener) {
  // Starts a fresh call and discards whatever clause_ held, so closeClause() has to run first.
  // tokIndex is the first token after the opener.
  clause_ = Clause{};
  clause_.open = true;
  clause_.opening = opening;
  clause_.tokStart = tokIndex;
  clause_.hasOpener = hasOpener;
  clause_.openerTok = tokIndex > 0 ? tokIndex - 1 : 0;
  // Curve data announced by the call before is handed over once and then cleared, so it cannot
  // reach the call after this one.
  if (announcedValid_) {
    clause_.inherited = announced_;
    clause_.hasInherited = true;
    announcedValid_ = false;
    announced_ = CurveData{};
  }
}

void Reader::closeClause(size_t tokIndex) {
  // The open reference has to be stored first; it belongs to the text before the new opener. It is
  // kept even if the clause itself is dropped.
  closeRef();
  if (!clause_.open) return;
  clause_.tokEnd = tokIndex;
  size_t words = 0;
  for (size_t k = clause_.tokStart; k < tokIndex && k < toks_.size(); ++k) {
    ++work_;
    if (toks_[k].isWord()) ++words;
  }
  clause_.wordsAfter = words;
  // Curve data announced at the end of a line ("to the beginning of a curve
  // to the right having a radius of 500 feet") waits for the next call.
  const bool keepAnnounced = clause_.announcing;
  // An unreadable call must not disappear, so a clause opened by "thence" with at least two words
  // is kept without data and gets its doubts in finish(). An opening clause without data only says
  // where the deed starts and is dropped, and so is an introduction such as "the following five
  // courses".
  if (clause_.hasData() || (!clause_.opening && clause_.hasOpener && words >= 2 && !clause_.intro) || clause_.pob) {
    if (clause_.hasData() || !clause_.opening) clauses_.push_back(std::move(clause_));
  }
  clause_ = Clause{};
  // An announcement outlives the clause that made it, even if that clause was dropped. If this
  // clause announced nothing, older data is thrown away.
  announcedValid_ = keepAnnounced;
  if (!keepAnnounced) announced_ = CurveData{};
}

// Stores the reference before it, if there is one, and begins a new one at the present bracket
// depth.
void Reader::startRef(bool paren) {
  closeRef();
  ref_ = RefBuild{};
  ref_.active = true;
  ref_.paren = paren;
  ref_.depth = depth_;
  ref_.call.role = CallRole::Reference;
}

void Reader::closeRef() {
  if (!ref_.active) return;
  // Without bearing, distance or doubt there is nothing to report, and words like "from which"
  // leave no trace.
  if (ref_.call.bearing || ref_.call.distance || ref_.call.uncertain) {
    size_t s = SIZE_MAX, e = 0;
    // The items need not be in text order, so the smallest start and the largest end are searched
    // for.
    for (size_t idx : ref_.items) {
      s = std::min(s, toks_[items_[idx].t0].start);
      e = std::max(e, toks_[items_[idx].t1 - 1].end);
    }
    if (s != SIZE_MAX) {
      ref_.call.start = s;
      ref_.call.end = e;
    }
    refs_.push_back(ref_.call);
  }
  ref_ = RefBuild{};
}

void Reader::assemble() {
  // The text before the first opener is an opening clause as well. A deed that starts straight
  // with a bearing, without "beginning" or "thence", thereby still gives a call.
  openClause(0, true, false);
  bool atPending = false;
  // The label remembers what the last keyword asked for, and the three want flags say which kinds
  // of value it still accepts. Without it the radius, arc and chord of a curve would be three
  // equal distances.
  enum class Label { None, Radius, RadiusPoint, Arc, Chord, Delta, DegreeOfCurve, TangentLength, Radial, Total };
  Label label = Label::None;
  bool wantBearing = false, wantLength = false, wantAngle = false;
  auto setLabel = [&](Label l, bool b, bool len, bool ang) {
    label = l;
    wantBearing = b;
    wantLength = len;
    wantAngle = ang;
  };
  auto clearLabel = [&]() { setLabel(Label::None, false, false, false); };
  // The last accepted data item. Keywords do not change it, so the tests that use it also compare
  // token positions.
  size_t lastDataItem = SIZE_MAX;

  for (size_t idx = 0; idx < items_.size(); ++idx) {
    Item& it = items_[idx];
    ++work_;
    // "at" applies to the very next item only, so the flag is read and cleared at the top of each
    // round, before skipped items leave the loop.
    const bool wasAt = atPending;
    atPending = false;
    if (it.kind == ItemKind::Skip) {
      markUsed(it);
      continue;
    }
    if (it.kind == ItemKind::Keyword) {
      markUsed(it);
      const Token& first = toks_[it.t0];
      // A keyword after a blank line starts a new paragraph, so a reference, a note or a waiting
      // label does not reach across.
      if (first.blankLine) {
        closeRef();
        noteMode_ = false;
        clearLabel();
      }
      switch (it.kw) {
        case Kw::Thence:
          noteMode_ = false;
          clearLabel();
          // The order matters: closing stores the old call and keeps its announcement, and opening
          // then takes the announcement over.
          closeClause(it.t0);
          openClause(it.t1, false, true);
          clause_.items.push_back(idx);
          break;
        case Kw::Beginning:
        case Kw::Commencing:
          noteMode_ = false;
          clearLabel();
          // Counts only if no call has been stored yet. finish() then expects ties up to a point
          // of beginning.
          if (it.kw == Kw::Commencing && clauses_.empty()) commencing_ = true;
          if (it.kw == Kw::Beginning) {
            if (!clauses_.empty() || clause_.hasData()) {
              // The clause is closed before the count is taken, so that it is included. After
              // "commencing ... thence A, thence B, beginning ..." the value is 2 and calls 0 and
              // 1 become ties. A second "beginning" does not change it.
              closeClause(it.t0);
              if (!beginningAfter_) beginningAfter_ = clauses_.size();
            } else {
              closeClause(it.t0);
            }
            sawBeginning_ = true;
          } else {
            closeClause(it.t0);
          }
          openClause(it.t1, true, true);
          break;
        case Kw::Semicolon:
        case Kw::SentenceEnd:
          closeRef();
          clearLabel();
          noteMode_ = false;
          break;
        case Kw::Comma:
          atPending = false;
          break;
        case Kw::Intro:
          clause_.intro = true;
          break;
        case Kw::ParenOpen:
          ++depth_;
          break;
        case Kw::ParenClose:
          // A stray closing bracket is ignored; without the test depth_ would go below zero and
          // each later distance would seem to be bracketed.
          if (depth_ > 0) --depth_;
          if (ref_.active && ref_.paren && depth_ < ref_.depth) closeRef();
          break;
        case Kw::Note: {
          noteMode_ = true;
          size_t e = it.t1;
          // The note runs to a semicolon, a blank line, the next "thence" or the end of the
          // sentence, and at most 80 tokens. A period after a word of one or two letters is taken
          // as an abbreviation and does not end it.
          for (int steps = 0; steps < 80 && e < toks_.size(); ++steps, ++e) {
            const Token& x = toks_[e];
            if (x.isSym(';') || x.blankLine || x.isWord("thence")) break;
            if (x.isSym('.') && e + 1 < toks_.size() && toks_[e + 1].capital && toks_[e + 1].space &&
                !(e > 0 && toks_[e - 1].isWord() && toks_[e - 1].text.size() <= 2))
              break;
          }
          size_t s = it.t0;
          // Start the note at the beginning of its phrase ("the variation").
          while (s > 0 && s + 3 > it.t0 && toks_[s - 1].isWord() && !toks_[s - 1].isWord("thence")) --s;
          if (it.t0 >= noteEndTok_) notes_.push_back(span(s, e));
          noteEndTok_ = std::max(noteEndTok_, e);
          break;
        }
        case Kw::FromWhich:
          startRef(false);
          ref_.items.push_back(idx);
          break;
        case Kw::Bears:
          // In "the chord bears" or "the radius point bears" the bearing belongs to the curve, so
          // no reference is started.
          if (wantBearing) break;
          // A second "bears" after a filled reference starts the next one, as in a list of witness
          // trees. In a straight call that has its bearing, it introduces the first.
          if (ref_.active && (ref_.call.bearing || ref_.call.distance)) {
            startRef(false);
            ref_.items.push_back(idx);
          } else if (!ref_.active && (clause_.bearing || clause_.bearingUnknown) && !clause_.isCurve) {
            startRef(false);
            ref_.items.push_back(idx);
          }
          break;
        case Kw::At:
          atPending = true;
          break;
        case Kw::Curve:
          // After an announcement the word "curve" still means the next call, so the present one
          // stays a straight line.
          if (!clause_.announcing) {
            clause_.isCurve = true;
            clause_.items.push_back(idx);
          }
          break;
        case Kw::CurveStart:
          clause_.announcing = true;
          announced_ = CurveData{};
          if (it.tangentCurve) announced_.tangency = 1;
          break;
        case Kw::CurveEnd:
          break;
        case Kw::Radius:
          setLabel(Label::Radius, false, true, false);
          // A radius, arc or chord makes the call a curve even if the word itself is missing, as
          // in curve tables.
          if (!clause_.announcing) clause_.isCurve = true;
          clause_.items.push_back(idx);
          break;
        case Kw::RadiusPoint:
          setLabel(Label::RadiusPoint, true, true, false);
          break;
        case Kw::Arc:
          setLabel(Label::Arc, false, true, false);
          if (!clause_.announcing) clause_.isCurve = true;
          clause_.items.push_back(idx);
          break;
        case Kw::Chord:
          setLabel(Label::Chord, true, true, false);
          if (!clause_.announcing) clause_.isCurve = true;
          break;
        case Kw::Delta:
          setLabel(Label::Delta, false, false, true);
          break;
        case Kw::Through:
          if (clause_.isCurve || clause_.announcing) setLabel(Label::Delta, false, false, true);
          break;
        case Kw::DegreeOfCurve:
          // The degree may be written with a mark or as a bare number, so both an angle and a
          // length are accepted.
          setLabel(Label::DegreeOfCurve, false, true, true);
          break;
        case Kw::TangentLength:
          setLabel(Label::TangentLength, false, true, false);
          break;
        case Kw::Radial:
          setLabel(Label::Radial, true, true, false);
          break;
        case Kw::Total:
          setLabel(Label::Total, false, true, false);
          break;
        case Kw::Tangent:
          if (clause_.isCurve || clause_.announcing) {
            curveTarget().tangency = 1;
          } else {
            // "a tangent curve" said before the word curve
            const Token* n = tok(it.t1);
            if (n && n->isWord("curve")) clause_.curve.tangency = 1;
          }
          break;
        case Kw::TangentTo:
          if (clause_.isCurve) clause_.curve.tangency = 1;
          break;
        case Kw::NonTangent:
          curveTarget().tangency = 2;
          break;
        case Kw::Left:
        case Kw::Right: {
          const char side = it.kw == Kw::Left ? 'L' : 'R';
          CurveData& c = curveTarget();
          // The later side wins, and the conflict is kept so that the result is not passed off as
          // certain.
          if (c.side && *c.side != side) c.sideConflict = true;
          c.side = side;
          break;
        }
        case Kw::Concave:
          if (it.direction) curveTarget().concave = it.direction;
          break;
        case Kw::SameCourse:
          clause_.sameCourse = true;
          clause_.items.push_back(idx);
          break;
        case Kw::SameDistance:
          clause_.sameDistance = true;
          clause_.sameUnit = it.sameUnit;
          clause_.items.push_back(idx);
          break;
        case Kw::Pob:
        case Kw::TruePob:
          // "beginning at the point of beginning" only names the start. Once the clause has data
          // the same words end a call.
          if (!clause_.opening || clause_.hasData()) {
            clause_.pob = true;
            if (it.kw == Kw::TruePob) clause_.truePob = true;
            clause_.items.push_back(idx);
          }
          break;
        case Kw::MoreOrLess:
          if (ref_.active)
            ref_.call.moreOrLess = true;
          else
            clause_.moreOrLess = true;
          break;
        case Kw::Direction:
          if (!clause_.travelHint) {
            clause_.travelHint = it.direction;
            clause_.travelWord = toks_[it.t0].text;
          }
          break;
        case Kw::None:
          break;
      }
      continue;
    }

    // Data items.
    if (noteMode_) {
      markUsed(it);
      continue;
    }
    // Set to false where a value finds no place. Its tokens then stay unused and finish() reports
    // the number.
    bool accepted = true;
    switch (it.kind) {
      case ItemKind::Station:
        clause_.stations.push_back(it.number);
        break;
      case ItemKind::Bearing: {
        Bearing b = it.bearing;
        // An open reference takes the first bearing before the call does, but only while it is
        // still empty.
        if (ref_.active && !ref_.call.bearing && !ref_.call.distance) {
          ref_.call.bearing = b;
          if (it.unknown) ref_.call.bearing.reset();
          for (const auto& d : it.doubts) ref_.call.addDoubt(d);
          ref_.items.push_back(idx);
        } else if (wantBearing && (label == Label::Chord || label == Label::Radial || label == Label::RadiusPoint)) {
          CurveData& c = curveTarget();
          if (label == Label::Chord) {
            if (!it.unknown) c.chordBearing = b;
          } else {
            if (!it.unknown) c.radial = b;
            c.radialPointToCentre = label == Label::RadiusPoint;
          }
          for (const auto& d : it.doubts) clause_.doubts.push_back(d);
          if (it.unknown) clause_.doubts.push_back("a bearing of the curve could not be read");
          // The label stays for the distance, so "chord bears N 10 E 150 feet" fills both chord
          // fields.
          wantBearing = false;
          clause_.items.push_back(idx);
        } else if (depth_ > 0 && (clause_.bearing || clause_.bearingUnknown)) {
          startRef(true);
          ref_.call.bearing = b;
          if (it.unknown) ref_.call.bearing.reset();
          ref_.items.push_back(idx);
        } else {
          // A new bearing where none can be taken starts a new call even without "thence". In a
          // curve a distance may come first and the bearing later, so a length alone does not
          // split it.
          if (clause_.bearing || clause_.bearingUnknown || clause_.announcing || (clause_.length && !clause_.isCurve)) {
            closeClause(it.t0);
            openClause(it.t0, false, false);
          }
          closeRef();
          if (it.unknown) {
            clause_.bearingUnknown = true;
          } else {
            clause_.bearing = b;
          }
          for (const auto& d : it.doubts) clause_.doubts.push_back(d);
          clause_.bearingItem = idx;
          clause_.items.push_back(idx);
        }
        break;
      }
      case ItemKind::Length: {
        const Length L = it.length;
        if (it.offset) {
          // "a point N 45 E 100 feet from the corner": a reverse tie.
          if (lastDataItem != SIZE_MAX && lastDataItem == clause_.bearingItem && clause_.bearing && !clause_.length &&
              items_[lastDataItem].t1 == it.t0) {
            startRef(false);
            ref_.call.bearing = clause_.bearing;
            ref_.call.distance = L;
            ref_.items.push_back(lastDataItem);
            ref_.items.push_back(idx);
            closeRef();
            clause_.bearing.reset();
            clause_.items.erase(std::remove(clause_.items.begin(), clause_.items.end(), lastDataItem),
                                clause_.items.end());
            clause_.bearingItem = SIZE_MAX;
          }
          break;
        }
        // "at 35.2 feet a creek" gives a point passed on the way and not the length of the course,
        // so it becomes a reference of its own. The item before it is the "at", which is where its
        // text starts.
        if (wasAt && !it.bare) {
          closeRef();
          DeedCall pass;
          pass.role = CallRole::Reference;
          pass.distance = L;
          pass.start = toks_[items_[idx - 1].t0].start;
          pass.end = toks_[it.t1 - 1].end;
          refs_.push_back(pass);
          break;
        }
        // A bare number is accepted only after the reference has its bearing; before that it could
        // be the size of a tree or a number in a name.
        if (ref_.active && !ref_.call.distance && (ref_.call.bearing || !it.bare)) {
          ref_.call.distance = L;
          ref_.items.push_back(idx);
          for (const auto& d : it.doubts) ref_.call.addDoubt(d);
          if (it.bare) ref_.call.addDoubt("no unit given");
          // With both values the reference is complete, so the next distance goes to the call
          // again.
          if (ref_.call.bearing) closeRef();
          break;
        }
        if (wantLength && label != Label::None) {
          CurveData& c = curveTarget();
          switch (label) {
            case Label::Radius:
              c.radius = L;
              break;
            case Label::Arc:
              c.arc = L;
              break;
            case Label::Chord:
              c.chord = L;
              break;
            case Label::TangentLength:
              c.tangentLength = L;
              break;
            case Label::Radial:
            case Label::RadiusPoint:
              c.radialLength = L;
              break;
            case Label::DegreeOfCurve:
              c.degreeOfCurve = L.value;
              break;
            case Label::Total:
              // A total is used only to fill a gap. If the call has its own distance the total
              // merely repeats or sums it.
              if (!clause_.length && (clause_.bearing || clause_.bearingUnknown)) {
                clause_.length = L;
                clause_.lengthBare = it.bare;
              }
              break;
            default:
              break;
          }
          for (const auto& d : it.doubts) clause_.doubts.push_back(d);
          if (it.bare && label != Label::DegreeOfCurve) {
            // R = 500.00 in a curve table: the unit of the rest of the deed.
            clause_.lengthBare = clause_.lengthBare || false;
          }
          wantLength = false;
          // Chord and radial labels stay, since the bearing may follow the distance. The others
          // are used up by one value.
          if (label != Label::Chord && label != Label::RadiusPoint && label != Label::Radial) clearLabel();
          clause_.items.push_back(idx);
          break;
        }
        if (it.bare) {
          // A number without a unit is the distance only if it stands directly after the bearing
          // with nothing but a comma between, "N 45 E, 100". Elsewhere it is refused and can show
          // up as unread.
          const bool afterBearing = lastDataItem != SIZE_MAX && lastDataItem == clause_.bearingItem &&
                                    !clause_.length && clause_.items.size() && clause_.items.back() == lastDataItem &&
                                    (items_[lastDataItem].t1 == it.t0 ||
                                     (items_[lastDataItem].t1 + 1 == it.t0 && toks_[it.t0 - 1].isSym(',')));
          if (afterBearing) {
            clause_.length = L;
            clause_.lengthBare = true;
            clause_.items.push_back(idx);
          } else {
            accepted = false;
          }
          break;
        }
        if (depth_ > 0 && clause_.length) break;  // a record value in brackets
        if (clause_.announcing) {
          clause_.doubts.push_back("a distance in the description of the next curve");
          clause_.items.push_back(idx);
          break;
        }
        if (!clause_.length) {
          clause_.length = L;
          clause_.items.push_back(idx);
          for (const auto& d : it.doubts) clause_.doubts.push_back(d);
        } else if (clause_.isCurve && !clause_.curve.arc) {
          clause_.curve.arc = L;
          clause_.items.push_back(idx);
        } else if (!clause_.hasOpener && !clause_.isCurve) {
          // A second course written without "thence" would have its own
          // bearing; a lone extra distance is doubtful.
          clause_.doubts.push_back("more than one distance in the call");
          clause_.items.push_back(idx);
        } else {
          clause_.doubts.push_back("more than one distance in the call");
          clause_.items.push_back(idx);
        }
        break;
      }
      case ItemKind::Angle: {
        const Item* next = idx + 1 < items_.size() ? &items_[idx + 1] : nullptr;
        if (wantAngle && label == Label::Delta) {
          curveTarget().delta = it.angle;
          wantAngle = false;
          clearLabel();
          clause_.items.push_back(idx);
        } else if (wantAngle && label == Label::DegreeOfCurve) {
          curveTarget().degreeOfCurve = it.angle.degrees();
          clearLabel();
          // Here the angle is the degree of curve and not the central angle, so this test has to
          // come before the general one below.
          clause_.items.push_back(idx);
        } else if (next && next->kind == ItemKind::Keyword && next->kw == Kw::Curve) {
          // "a 3 degree curve"
          CurveData& c = clause_.announcing ? announced_ : clause_.curve;
          c.degreeOfCurve = it.angle.degrees();
          clause_.items.push_back(idx);
        } else if ((clause_.isCurve || clause_.announcing) && !curveTarget().delta) {
          curveTarget().delta = it.angle;
          clause_.items.push_back(idx);
        } else {
          accepted = false;
        }
        for (const auto& d : it.doubts) clause_.doubts.push_back(d);
        break;
      }
      default:
        break;
    }
    if (accepted) {
      markUsed(it);
      lastDataItem = idx;
    }
  }
  // The last call has no opener after it, so it is stored here. The same goes for a reference
  // still open at the end.
  closeClause(toks_.size());
}

// ---- finishing the calls ---------------------------------------------------

namespace {

// A bare number takes the prevailing unit, so finish() has to determine that first. A length that
// cannot be converted gives NaN, which the isfinite tests below turn into a check not made.
double toFeet(const Length& l, LengthUnit prevailing) {
  Length x = l;
  if (x.unit == LengthUnit::None) x.unit = prevailing;
  return lengthInFeet(x).value_or(std::nan(""));
}

double tolerance(double feet) { return 0.05 + std::fabs(feet) * 1e-4; }

}  // namespace

// Fills in the curve of one call: merges the announced data, derives what is missing, checks the
// values against each other and works out the side and the direction at both ends. prevEnd is the
// direction in which the call before ended; endDir receives this one's, or is emptied if it cannot
// be found.
void Reader::finalizeCurve(DeedCall& call, Clause& c, std::optional<double> prevEnd, std::optional<double>& endDir) {
  CurveData cd = c.curve;
  if (c.hasInherited) {
    const CurveData& h = c.inherited;
    if (!cd.side) cd.side = h.side;
    // The call's own data goes before the announced data. A side that differs between the two is
    // kept from the call but noted as a conflict.
    cd.sideConflict = cd.sideConflict || h.sideConflict || (h.side && c.curve.side && *h.side != *c.curve.side);
    if (!cd.concave) cd.concave = h.concave;
    if (!cd.radius) cd.radius = h.radius;
    if (!cd.arc) cd.arc = h.arc;
    if (!cd.chord) cd.chord = h.chord;
    if (!cd.chordBearing) cd.chordBearing = h.chordBearing;
    if (!cd.delta) cd.delta = h.delta;
    if (!cd.degreeOfCurve) cd.degreeOfCurve = h.degreeOfCurve;
    if (!cd.tangency) cd.tangency = h.tangency;
    // The three radial fields describe one line and are taken over together or not at all.
    if (!cd.radial) {
      cd.radial = h.radial;
      cd.radialPointToCentre = h.radialPointToCentre;
      cd.radialLength = h.radialLength;
    }
  }
  const LengthUnit pu = prevailing_;
  // The distance to the radius point is the radius, so it serves when no radius is stated. If both
  // are given they are compared further down.
  if (!cd.radius && cd.radialLength) cd.radius = cd.radialLength;
  // The call's own unlabelled values.
  if (!cd.arc && c.length) cd.arc = c.length;
  if (c.bearing && !cd.chordBearing) {
    cd.chordBearing = c.bearing;
    call.addDoubt("the bearing of the curve is taken as its chord bearing");
  }
  if (c.bearingUnknown) call.addDoubt("the bearing of the curve could not be read");
  // Two stations give the arc as their difference, with 10+00 and 12+50 giving 250 feet. This is
  // the last resort for the arc.
  if (c.stations.size() >= 2 && !cd.arc) {
    cd.arc = Length{std::fabs(c.stations.back() - c.stations.front()), LengthUnit::Feet};
  }
  if (cd.degreeOfCurve && *cd.degreeOfCurve > 0) {
    // The radius in feet from the degree of curve: 3 degrees gives 5729.58 / 3 = 1909.86. A stated
    // radius is kept and may differ by half a percent.
    const double r = 5729.58 / *cd.degreeOfCurve;
    if (!cd.radius) {
      cd.radius = Length{std::round(r * 100) / 100, LengthUnit::Feet};
    } else if (std::fabs(toFeet(*cd.radius, pu) - r) > 0.005 * r) {
      call.addDoubt("the radius does not fit the degree of curve");
    }
  }

  call.side = cd.side;
  call.radius = cd.radius;
  call.arc = cd.arc;
  call.chord = cd.chord;
  call.chordBearing = cd.chordBearing;
  call.delta = cd.delta;
  call.moreOrLess = c.moreOrLess;

  const double R = cd.radius ? toFeet(*cd.radius, pu) : std::nan("");
  const double L = cd.arc ? toFeet(*cd.arc, pu) : std::nan("");
  const double C = cd.chord ? toFeet(*cd.chord, pu) : std::nan("");
  for (const auto* l : {&cd.radius, &cd.arc, &cd.chord}) {
    if (*l && (*l)->unit == LengthUnit::None) {
      call.addDoubt("no unit given; read as " + unitName(pu));
      break;
    }
  }
  if (!cd.radius) call.addDoubt("no radius given");
  if (!cd.arc && !cd.chord && !cd.delta) call.addDoubt("no arc length, chord or central angle given");
  if (cd.sideConflict) call.addDoubt("the curve is said to turn both left and right");

  // Central angle in degrees.
  std::optional<double> D;
  // The stated angle goes first, then arc and radius, then chord and radius: an arc of 100 on a
  // radius of 500 gives 11.46 degrees. The test against 2 * R keeps asin within its range.
  if (cd.delta) {
    D = cd.delta->degrees();
  } else if (std::isfinite(L) && std::isfinite(R) && R > 0) {
    D = L / R * 180 / kGroundPi;
  } else if (std::isfinite(C) && std::isfinite(R) && R > 0 && C <= 2 * R) {
    D = 2 * std::asin(C / (2 * R)) * 180 / kGroundPi;
  }
  if (std::isfinite(R) && R > 0) {
    if (std::isfinite(C) && C > 2 * R + tolerance(C)) call.addDoubt("the chord is longer than the diameter");
    if (std::isfinite(L) && L > kGroundPi * R + tolerance(L))
      call.addDoubt("the arc is longer than half the circle, which the table cannot draw");
    if (cd.delta && std::isfinite(L)) {
      // Example: radius 500 and 12°30' give an arc of 109.08 feet. The doubt names the expected
      // length, so that the misread value is easier to find.
      const double expect = R * cd.delta->degrees() * kGroundPi / 180;
      if (std::fabs(expect - L) > tolerance(L))
        call.addDoubt("the arc length does not fit the radius and the central angle (" +
                      fmt(std::round(expect * 100) / 100) + " ft by them)");
    }
    if (std::isfinite(L) && std::isfinite(C)) {
      // For the same curve, 2 * 500 * sin(109.08 / 1000) gives a chord of 108.87. The arc is
      // preferred for this check, and the central angle serves only when there is no arc.
      const double expect = 2 * R * std::sin(L / (2 * R));
      if (std::fabs(expect - C) > tolerance(C))
        call.addDoubt("the chord does not fit the radius and the arc (" + fmt(std::round(expect * 100) / 100) +
                      " ft by them)");
    } else if (cd.delta && std::isfinite(C)) {
      const double expect = 2 * R * std::sin(cd.delta->degrees() * kGroundPi / 360);
      if (std::fabs(expect - C) > tolerance(C))
        call.addDoubt("the chord does not fit the radius and the central angle");
    }
  }
  if (cd.tangentLength && std::isfinite(R) && D) {
    // The distance from the start of the curve to the point where its two tangents meet; 54.76 for
    // the example above. D may be derived, so this also checks arc against tangent length.
    const double expect = R * std::tan(*D * kGroundPi / 360);
    if (std::fabs(expect - toFeet(*cd.tangentLength, pu)) > tolerance(expect))
      call.addDoubt("the tangent length does not fit the radius and the central angle");
  }

  const std::optional<double> cb = cd.chordBearing ? azimuthOf(*cd.chordBearing, prevEnd) : std::nullopt;
  // The side from "concave to the ..." and the direction of travel.
  if (cd.concave) {
    std::optional<double> travel = cb;
    // The chord is the best measure of travel, then the direction words of the call, and last the
    // course before. The last does not count for a curve said to be non-tangent.
    if (!travel) travel = c.travelHint;
    if (!travel && cd.tangency != 2) travel = prevEnd;
    std::optional<char> fromConcave;
    if (travel) {
      const double rel = angDiff(*cd.concave, *travel);
      // Going north (0) with the centre to the east (90) gives 90, a turn to the right. Within 20
      // degrees of straight ahead or behind, the rough direction word cannot decide.
      if (rel > 20 && rel < 160) fromConcave = 'R';
      if (rel < -20 && rel > -160) fromConcave = 'L';
    }
    if (!fromConcave) {
      if (!call.side) call.addDoubt("the concave side does not tell which way the curve turns");
    } else if (call.side && *call.side != *fromConcave) {
      call.addDoubt("the concave side contradicts the side the curve is said to turn to");
    } else {
      // A side stated in words is not replaced: this line is reached when the two agree or when no
      // side was given.
      call.side = fromConcave;
    }
  }
  // The side from the chord against the course before (a tangent curve).
  if (!call.side && cb && prevEnd && cd.tangency != 2 && !cd.radial) {
    const double diff = angDiff(*cb, *prevEnd);
    if (std::fabs(diff) > 0.05 && std::fabs(diff) < 90) {
      call.side = diff > 0 ? 'R' : 'L';
      call.addDoubt("the side of the curve is worked out from its chord bearing");
    }
  }
  if (!call.side) call.addDoubt("the side the curve turns to is not given");

  std::optional<double> start;
  bool tangent = true;
  if (cb && call.side && D) {
    // The chord lies halfway between the directions at the two ends. With chord 45, angle 20 and a
    // right turn the curve starts at 35 and ends at 55.
    const double s = *call.side == 'R' ? *cb - *D / 2 : *cb + *D / 2;
    const bool fits = prevEnd && std::fabs(angDiff(s, *prevEnd)) <= 0.01;
    if (cd.tangency == 1 && prevEnd && !fits)
      call.addDoubt("the chord bearing does not fit a curve tangent to the course before it");
    if (cd.tangency == 1 && prevEnd) {
      const double diff = angDiff(*cb, *prevEnd);
      if ((*call.side == 'R' && diff < -0.01) || (*call.side == 'L' && diff > 0.01))
        call.addDoubt(std::string("a curve to the ") + (*call.side == 'R' ? "right" : "left") + " whose chord turns " +
                      (*call.side == 'R' ? "left" : "right"));
    }
    // If the start agrees with the course before to 0.01 degree, that course is used itself, so
    // rounded chord bearings do not shift the direction from curve to curve.
    if (cd.tangency != 2 && fits) {
      tangent = true;
      start = prevEnd;
    } else {
      tangent = false;
      start = s;
    }
  } else if (cb) {
    // No way to find where the curve starts: the chord bearing goes on the row.
    tangent = false;
  } else if (cd.radial) {
    const std::optional<double> r = azimuthOf(*cd.radial, prevEnd);
    std::optional<double> t;
    bool inferred = false;
    if (r && cd.radialPointToCentre && call.side) {
      // The radius stands at right angles to the travel. With the centre due east (90) and a right
      // turn the curve starts at 0, due north.
      t = *call.side == 'R' ? *r - 90 : *r + 90;
    } else if (r) {
      std::optional<double> hint = c.travelHint;
      bool hintIsOwn = hint.has_value();
      if (!hint) hint = prevEnd;
      if (hint) {
        const double a1 = norm360(*r + 90), a2 = norm360(*r - 90);
        const double d1 = std::fabs(angDiff(a1, *hint)), d2 = std::fabs(angDiff(a2, *hint));
        // Of the two perpendiculars one must lie close to the hint and the other far from it. If
        // the hint runs nearly along the radius neither is taken, and the doubt below says so.
        if (d1 < 60 && d2 > 120) t = a1;
        if (d2 < 60 && d1 > 120) t = a2;
        inferred = !hintIsOwn;
      }
      if (!t) call.addDoubt("which way the radial bearing runs is not clear");
    }
    // A start found only with the help of the course before is an inference. If it equals that
    // course the curve is simply tangent and needs no doubt.
    if (t && inferred && !(prevEnd && std::fabs(angDiff(*t, *prevEnd)) <= 0.01))
      call.addDoubt("where the curve starts is worked out from the radial bearing and the course before");
    if (t) {
      const bool fits = prevEnd && std::fabs(angDiff(*t, *prevEnd)) <= 0.01;
      if (fits && cd.tangency != 2) {
        start = prevEnd;
      } else {
        tangent = false;
        start = norm360(*t);
      }
      if (cd.tangency == 1 && prevEnd && !fits)
        call.addDoubt("the radial bearing does not fit a curve tangent to the course before it");
    } else {
      tangent = false;
    }
    if (cd.radialLength && std::isfinite(R) && std::fabs(toFeet(*cd.radialLength, pu) - R) > tolerance(R))
      call.addDoubt("the distance to the radius point differs from the radius");
  } else {
    if (cd.tangency == 2) {
      call.addDoubt("a non-tangent curve without a chord or radial bearing");
      tangent = false;
    } else if (!prevEnd) {
      call.addDoubt("no course before the curve to be tangent to");
    }
    // With no chord and no radial bearing the course before is the one direction available. It may
    // be empty, and then the end direction is empty too.
    start = prevEnd;
  }
  call.nonTangent = !tangent;
  if (!tangent && start) call.startTangent = bearingFromAzimuth(*start);
  // A right turn adds the central angle and a left turn takes it away. If one of the three is
  // missing the result is emptied, so the next call does not build on a guess.
  if (start && D && call.side) {
    endDir = norm360(*call.side == 'R' ? *start + *D : *start - *D);
  } else {
    endDir.reset();
  }
}

// Turns the closed clauses into calls in three steps: prevailing unit, then roles, then the calls
// one after the other, because turned angles, repeated courses and curves depend on the call
// before. References and unread passages are added at the end.
void Reader::finish(DeedReading& out) {
  const size_t n = clauses_.size();
  // The unit most of the deed's lengths are in, for bare numbers.
  {
    std::map<LengthUnit, int> counts;
    auto count = [&](const std::optional<Length>& l) {
      // Arpents are left out because the lengths here are not converted from them, so they cannot
      // serve for bare numbers.
      if (l && l->unit != LengthUnit::None && l->unit != LengthUnit::Arpents) ++counts[l->unit];
    };
    for (const Clause& c : clauses_) {
      count(c.length);
      count(c.curve.radius);
      count(c.curve.arc);
      count(c.curve.chord);
    }
    int best = 0;
    prevailing_ = LengthUnit::Feet;
    for (const auto& [u, k] : counts) {
      // A tie goes to the unit that comes first in the map's order, and without any unit the
      // answer is feet.
      if (k > best) {
        best = k;
        prevailing_ = u;
      }
    }
  }

  // Roles: the calls up to the point of beginning are ties.
  std::optional<size_t> lastTie;
  bool roleDoubt = false;
  // The evidence is tried from strongest to weakest: a "true" point of beginning, a "beginning"
  // after earlier calls, then the ordinary one. The last call is not considered, since a tie has
  // to be followed by a boundary.
  for (size_t k = 0; k + 1 < n; ++k) {
    if (clauses_[k].truePob) {
      lastTie = k;
      break;
    }
  }
  // beginningAfter_ counts the calls before the word, so the last tie is one less. The test for >
  // 0 keeps the subtraction from wrapping.
  if (!lastTie && beginningAfter_ && *beginningAfter_ > 0 && *beginningAfter_ <= n) lastTie = *beginningAfter_ - 1;
  if (!lastTie && commencing_) {
    for (size_t k = 0; k + 1 < n; ++k) {
      if (clauses_[k].pob) {
        lastTie = k;
        break;
      }
    }
    // The deed starts elsewhere but nothing shows where the ties end. The calls then stay boundary
    // calls, and each one gets the doubt.
    if (!lastTie && n > 0) roleDoubt = true;
  }
  if (!lastTie && !commencing_) {
    // "to the point of beginning" twice: the first ends the ties.
    std::optional<size_t> first;
    bool later = false;
    for (size_t k = 0; k < n; ++k) {
      if (clauses_[k].pob) {
        if (!first)
          first = k;
        else
          later = true;
      }
    }
    if (first && later && *first + 1 < n) lastTie = first;
  }

  std::optional<double> prevEnd;
  std::optional<Bearing> prevBearing;
  std::optional<Length> prevDistance;
  bool prevDoubtful = false;
  std::vector<DeedCall> calls;
  for (size_t k = 0; k < n; ++k) {
    Clause& c = clauses_[k];
    DeedCall call;
    call.role = lastTie && k <= *lastTie ? CallRole::Tie : CallRole::Boundary;
    call.endsAtPob = c.pob;
    // The words the call came from.
    size_t s = SIZE_MAX, e = 0;
    for (size_t idx : c.items) {
      const Item& it = items_[idx];
      // If the opener is the sole item, the span of that word would hide the rest. The loop is
      // left so that the whole wording of the call is used below.
      if (c.items.size() == 1 && it.kind == ItemKind::Keyword && it.kw == Kw::Thence) break;
      s = std::min(s, toks_[it.t0].start);
      e = std::max(e, toks_[std::min(it.t1, toks_.size()) - 1].end);
    }
    if (s == SIZE_MAX) {
      const size_t t0 = c.hasOpener ? c.openerTok : c.tokStart;
      const size_t t1 = std::min(c.tokEnd, toks_.size());
      if (t0 < t1) {
        s = toks_[t0].start;
        e = toks_[t1 - 1].end;
      } else {
        s = e = 0;
      }
    }
    call.start = s;
    call.end = e;
    for (const std::string& d : c.doubts) call.addDoubt(d);
    if (roleDoubt) call.addDoubt("the deed commences elsewhere but no point of beginning was found");

    std::optional<double> endDir;
    if (c.isCurve) {
      call.kind = CallKind::Curve;
      finalizeCurve(call, c, prevEnd, endDir);
      // A curve has no single course, so "the same course" after it finds nothing to repeat. Its
      // arc can still serve as "the same distance".
      prevBearing.reset();
      prevDistance = call.arc;
    } else {
      if (c.hasInherited && c.inherited.any())
        call.addDoubt("the curve described before this call is not followed by it");
      call.kind = CallKind::Line;
      std::optional<Bearing> b = c.bearing;
      if (!b && c.sameCourse) {
        if (prevBearing) {
          b = prevBearing;
          // A repeated bearing is no better than its source, so the doubt is passed on.
          if (prevDoubtful) call.addDoubt("the course it repeats is uncertain");
        } else {
          call.addDoubt("\"the same course\" with no straight course before it");
        }
      }
      std::optional<Length> d = c.length;
      if (!d && c.sameDistance) {
        if (prevDistance) {
          d = prevDistance;
          // "The same number of poles" takes over the figure and not the length, so the unit is
          // exchanged without conversion.
          if (c.sameUnit != LengthUnit::None && c.sameUnit != prevDistance->unit) d->unit = c.sameUnit;
        } else {
          call.addDoubt("\"the same distance\" with no distance before it");
        }
      }
      if (d && d->unit == LengthUnit::None) {
        d->unit = prevailing_;
        call.addDoubt("no unit given; read as " + unitName(prevailing_));
      }
      if (d && d->unit == LengthUnit::Arpents) call.addDoubt("arpents are not converted");
      call.bearing = b;
      call.distance = d;
      call.moreOrLess = c.moreOrLess;
      if (!b && !c.bearingUnknown) {
        if (c.travelHint)
          call.addDoubt("only a general direction (" + c.travelWord + ") is given");
        else if (!d && c.pob)
          call.addDoubt("no bearing or distance: the call closes on the point of beginning");
        else
          call.addDoubt("no bearing given");
      }
      if (!d && !(c.pob && !b)) call.addDoubt("no distance given");
      if (b) endDir = azimuthOf(*b, prevEnd);
      if (b && (b->ns == '+' || b->ns == '-') && !prevEnd) call.addDoubt("a turned angle with no course before it");
      prevBearing = b;
      // A turned angle is remembered as the bearing it led to. After an azimuth of 30, a turn of
      // 45 to the right is kept as N 75 E; repeating the turn itself would turn a second time.
      if (b && (b->ns == '+' || b->ns == '-') && endDir) prevBearing = bearingFromAzimuth(*endDir);
      prevDistance = d;
    }
    // Read after the call has collected its doubts and before it is moved into the list.
    prevDoubtful = call.uncertain;
    prevEnd = endDir;
    calls.push_back(std::move(call));
  }
  // Added after the loop, so references do not count in the tie index and do not change the course
  // or distance that the next call repeats.
  for (DeedCall& r : refs_) calls.push_back(r);

  // Numbers nobody explained.
  std::vector<Passage> unread;
  for (size_t k = 0; k < toks_.size(); ++k) {
    ++work_;
    const Token& t = toks_[k];
    // A number counts, and so does a degree sign or a damaged mark directly after one, provided
    // that no accepted item covers it.
    const bool dataLike =
        (t.isNumber() && !used_[k]) || ((t.isSym(kBrokenBar) || t.isSym('`') || t.isSym('?') || t.isSym(kDegree)) &&
                                        !used_[k] && k > 0 && toks_[k - 1].isNumber());
    if (!dataLike) continue;
    size_t e = k + 1;
    // The passage is extended over the signs that follow, so a garbled angle is shown whole.
    // Words, separators and explained tokens end it, and it stops after 12 tokens.
    while (e < toks_.size() && !used_[e] && !toks_[e].isWord() && !toks_[e].isSym(';') && !toks_[e].isSym(',') &&
           !toks_[e].isSym('(') && !toks_[e].isSym(')') && e < k + 12) {
      ++work_;
      ++e;
    }
    // Pieces that touch in the text are joined into one passage.
    if (!unread.empty() && unread.back().end >= t.start) {
      unread.back().end = toks_[e - 1].end;
    } else {
      unread.push_back(Passage{t.start, toks_[e - 1].end});
    }
    k = e - 1;
  }
  // Only what lies among the calls, or looks like call data, is reported.
  size_t first = SIZE_MAX, last = 0;
  for (const DeedCall& c : calls) {
    // References are left out of the range, since they may lie far from the courses. Headings and
    // certificates outside it may hold numbers that mean nothing here.
    if (c.role == CallRole::Reference) continue;
    first = std::min(first, c.start);
    last = std::max(last, c.end);
  }
  for (const Passage& p : unread) {
    const bool among = first != SIZE_MAX && p.start >= first && p.start < last;
    if (!among) continue;
    out.unread.push_back(p);
    for (DeedCall& c : calls) {
      // The call whose wording contains the passage becomes uncertain too, because the number may
      // have been its bearing or distance. This includes references.
      if (p.start >= c.start && p.start < c.end)
        c.addDoubt("could not read \"" + toUtf8(text_.substr(p.start, p.end - p.start)) + "\"");
    }
  }
  // Brings the references in between the calls. With equal starts the call stays ahead of the
  // reference, as it was added first.
  std::stable_sort(calls.begin(), calls.end(), [](const DeedCall& a, const DeedCall& b) { return a.start < b.start; });
  out.calls = std::move(calls);
  out.notes = notes_;
}

// One pass over the tokens builds items_, then assemble() and finish() do the rest. The order of
// the matchers is part of the grammar: the first match wins and its tokens are not offered to the
// others.
DeedReading Reader::run() {
  // Must have one entry per token before assemble() runs, as markUsed() writes to it and finish()
  // reads it by token index.
  used_.assign(toks_.size(), 0);
  size_t i = 0;
  while (i < toks_.size()) {
    ++work_;
    std::optional<Item> it = matchMarker(i);
    if (!it) {
      // A result that does not move forward is refused, which keeps the loop from standing still.
      if (auto e = matchSkip(i); e && *e > i) {
        Item s;
        s.kind = ItemKind::Skip;
        s.t0 = i;
        s.t1 = *e;
        it = s;
      }
    }
    if (!it) it = matchStation(i);
    if (!it) it = matchDeflection(i);
    if (!it) it = matchAzimuth(i);
    const bool quadrantWord =
        toks_[i].isWord() && oneOf(toks_[i].text, {"northeast", "northwest", "southeast", "southwest"});
    // matchKeyword would take these four words as general directions, so the bearing gets the
    // first try. If it declines, the keyword still follows.
    if (!it && quadrantWord) it = matchBearing(i);
    if (!it) it = matchKeyword(i);
    if (!it) it = matchBearing(i);
    // Angles go before lengths: in 12°30' the length matcher would take the 12 as a bare number
    // and leave the marks behind.
    if (!it) it = matchAngle(i);
    if (!it) it = matchLength(i);
    if (it && it->t1 > i) {
      i = it->t1;
      items_.push_back(std::move(*it));
    } else {
      // Plain words and stray signs are passed over without an item. Their tokens stay unused,
      // which finish() heeds only for numbers and angle marks.
      ++i;
    }
  }
  assemble();
  DeedReading out;
  // The result gets its own copy, so the offsets in its calls stay valid after the caller's text
  // is gone.
  out.text = std::u32string(text_);
  finish(out);
  out.work = work_;
  return out;
}

}  // namespace

// ---- public ----------------------------------------------------------------

void DeedCall::addDoubt(const std::string& why) {
  // A reason already contained in the text is not repeated, so callers may add the same doubt
  // several times. The call is marked uncertain in either case.
  if (reason.find(why) != std::string::npos) {
    uncertain = true;
    return;
  }
  if (!reason.empty()) reason += "; ";
  reason += why;
  uncertain = true;
}

// References count as well, so a doubtful witness tree is enough for false. A reading without
// calls or unread passages gives true.
bool DeedReading::allCertain() const {
  if (!unread.empty()) return false;
  for (const DeedCall& c : calls) {
    if (c.uncertain) return false;
  }
  return true;
}

// Takes the bytes as UTF-8 only if the whole text is well formed, and otherwise reads it again
// byte by byte. The two are not mixed, so one bad sequence late in the text changes how the
// earlier bytes are read.
std::u32string decodeDeedText(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  // UTF-8 when every sequence is well formed.
  bool utf8 = true;
  {
    size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c < 0x80) {
        out.push_back(c);
        ++i;
        continue;
      }
      int len = 0;
      char32_t cp = 0;
      // 0xC0 and 0xC1 are refused because they could only start overlong forms of plain ASCII.
      if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
      } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
      } else {
        utf8 = false;
        break;
      }
      // A sequence cut off by the end of the text is malformed. The test also keeps the loop below
      // within the bytes.
      if (i + static_cast<size_t>(len) > bytes.size()) {
        utf8 = false;
        break;
      }
      for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
          utf8 = false;
          break;
        }
        cp = (cp << 6) | (cc & 0x3F);
      }
      // The break inside the loop over the following bytes leaves only that loop, so the outer one
      // has to be left here.
      if (!utf8) break;
      // Rejects code points written longer than needed, surrogates, and values above the Unicode
      // range. The two-byte case was settled by its lead byte.
      if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
        utf8 = false;
        break;
      }
      out.push_back(cp);
      i += static_cast<size_t>(len);
    }
  }
  if (utf8) {
    // A byte order mark is no part of the deed; left in place it would shift the offsets by one
    // and stand before the first word.
    if (!out.empty() && out[0] == 0xFEFF) out.erase(0, 1);
    return out;
  }
  static const char32_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                    0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
  // The first attempt may have stored a part of the text before it failed.
  out.clear();
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 to 0x9F go through the table, and the others keep their value as code point.
    // This path accepts any input.
    out.push_back(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c);
  }
  return out;
}

// Encodes without checking the code points, so it relies on text that holds valid ones. The degree
// sign 0xB0 becomes C2 B0, the same two bytes that the doubts in this file write out directly.
std::string toUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The Reader lives only for this call and views the caller's text; the result holds its own copy.
DeedReading readDeedText(std::u32string_view text) { return Reader(text).run(); }

// Writes the angle as stored, without padding: N 45°30'0" E. Turned angles are written as a turn,
// since their direction depends on the call before.
std::string bearingText(const Bearing& b) {
  const std::string angle = fmt(b.angle.deg) + "\xC2\xB0" + fmt(b.angle.min) + "'" + fmt(b.angle.sec) + "\"";
  if (b.ns == '+') return "turn right " + angle;
  if (b.ns == '-') return "turn left " + angle;
  std::string s(1, b.ns);
  s += " " + angle;
  // Plain north and south have no second letter, and the 0 must not get into the text.
  if (b.ew) s += std::string(" ") + b.ew;
  return s;
}

}  // namespace quorvel::deedtext
