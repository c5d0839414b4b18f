// The assembly's working state, shared by its source files: the call being
// gathered (a clause), the reference being gathered, and the curve data a
// call announces for the next ("to the beginning of a curve to the right
// having a radius of 500 feet").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deedtext/assembly.h"
#include "deedtext/calls.h"
#include "deedtext/curve_checks.h"

namespace quorvel::deedtext::assembly {

// A call that locates the point of beginning rather than running a course: a
// tie from the monument it names, or a reference (a second location, the
// coordinates of the point).
enum class Location : uint8_t { None, Tie, Reference };

// Tokens [t0, t1) of a piece that belongs to a call.
struct Span {
  uint32_t t0 = 0, t1 = 0;
  bool thence = false;  // the call's opening word
};

struct Clause {
  bool open = false;
  bool opening = false;  // the Beginning/Commencing clause
  size_t tokStart = 0;   // first token after the opener
  size_t openerTok = 0;
  bool hasOpener = false;
  std::vector<Span> items;
  std::optional<Bearing> bearing;
  bool bearingUnknown = false;
  std::optional<Span> bearingItem;
  std::optional<Length> length;
  std::optional<Span> lengthItem;
  bool lengthBare = false;
  bool moreOrLess = false;
  bool isCurve = false;
  bool announcing = false;
  CurveData curve;
  CurveData inherited;  // announced by the call before
  bool hasInherited = false;
  std::optional<double> travelHint;
  std::string travelWord;
  std::vector<double> stations;
  bool sameCourse = false;
  bool sameDistance = false;
  LengthUnit sameUnit = LengthUnit::None;
  bool pob = false, truePob = false;
  bool intro = false;  // "with the following five courses:"
  Location location = Location::None;
  std::vector<std::string> doubts;
  size_t tokEnd = 0;

  bool hasData() const {
    return bearing || bearingUnknown || length || isCurve || curve.any() || sameCourse || sameDistance;
  }
  // Empty again, keeping the lists' room (a call is gathered at every
  // "thence").
  void reset() {
    std::vector<Span> keptItems = std::move(items);
    std::vector<std::string> keptDoubts = std::move(doubts);
    std::vector<double> keptStations = std::move(stations);
    *this = Clause{};
    keptItems.clear();
    keptDoubts.clear();
    keptStations.clear();
    items = std::move(keptItems);
    doubts = std::move(keptDoubts);
    stations = std::move(keptStations);
  }
};

// A reference being gathered (a bearing tree, a record call).
struct RefBuild {
  bool active = false;
  bool paren = false;
  int depth = 0;
  DeedCall call;
  std::vector<Span> items;
};

// The label a curve's value is read for: "radius of", "chord bears", ...
enum class Label { None, Radius, RadiusPoint, Arc, Chord, Delta, DegreeOfCurve, TangentLength, Radial, Total };

class Assembler {
 public:
  explicit Assembler(const Tokens& tokens);
  Assembled run();

 private:
  // assembly.cpp: pieces in turn
  void take(const Piece& p, const Piece* next);
  void data(const Piece& p, const Piece* next, bool wasAt);
  void keyword(const Piece& p);
  void openClause(size_t tokIndex, bool opening, bool hasOpener);
  void closeClause(size_t tokIndex);
  void startRef(bool paren);
  void closeRef();

  // assembly_keywords.cpp: keywords
  void thenceKeyword(const Piece& p);
  void openingKeyword(const Piece& p);
  void stopKeyword(const Piece& p);
  void note(const Piece& p);
  bool referenceKeyword(const Piece& p);
  void curveKeyword(const Piece& p);
  void curveWord(const Piece& p);
  void curveSideKeyword(const Piece& p);
  void setLabel(Label l, bool b, bool len, bool ang);
  CurveData& curveTarget() { return clause_.announcing ? announced_ : clause_.curve; }
  void markUsed(const Piece& p);
  bool clauseComplete() const;

  // assembly_data.cpp: data pieces
  bool bearing(const Piece& p);
  Piece fromAzimuth(const Piece& in) const;
  bool referenceBearing(const Piece& p, bool start);
  bool curveBearing(const Piece& p);
  bool length(const Piece& p);
  bool labelledLength(const Piece& p);
  void totalLength(const Piece& p);
  bool bareLength(const Piece& p);
  bool offsetLength(const Piece& p);
  bool onlyFillers(size_t from, size_t to) const;
  bool reachesCorner(size_t k) const;
  bool repeatedDirection(const Piece& p) const;
  bool wholeTotal(const Piece& p) const;
  bool locatedPair(const Piece& p);
  void chainData(const Piece& p);
  void markLocation();
  Location locationKind() const;
  bool angle(const Piece& p, const Piece* next);
  bool azimuthCourse(const Piece& p);

  // assembly_calls.cpp: clauses into calls
  void emit(Clause& c);
  CurveFacts curveFacts(const Clause& c) const;
  void lineCall(DeedCall& call, Clause& c, std::optional<double>& endDir);
  void finishRoles(size_t from, size_t to, bool laterLot);
  bool lotHeading(size_t openerTok) const;
  bool startsLot(const Piece& opener) const;
  void nextLot();
  void sortCalls();
  void reportUnread(Assembled& out);
  void countUnits();

  const Tokens& t_;
  std::vector<char> used_;
  uint64_t work_ = 0;

  Clause clause_;
  RefBuild ref_;
  CurveData announced_;
  bool announcedValid_ = false;
  int depth_ = 0;
  bool noteMode_ = false;
  size_t noteEndTok_ = 0;
  bool commencing_ = false;
  bool atPending_ = false;
  size_t atTok_ = 0;  // the "at" of a passing call
  Label label_ = Label::None;
  bool wantBearing_ = false, wantLength_ = false, wantAngle_ = false;
  std::optional<Span> lastData_;
  LengthUnit prevailing_ = LengthUnit::Feet;
  // Calls emitted when a Beginning keyword came after calls (of the lot).
  std::optional<size_t> beginningAfter_;
  // The description of the point of beginning, up to its first course: the
  // calls in it from chainStart_ on may be a location of the point.
  bool openingRegion_ = false;
  size_t openerTok_ = 0;
  size_t chainStart_ = 0;
  std::optional<size_t> chainTok_;
  int chainsMarked_ = 0;
  // The azimuths' origin the deed declares: 0 north, 180 south.
  std::optional<double> azimuthFrom_;

  // The calls in order, with what the roles need of each clause.
  Assembled out_;
  struct ClauseFacts {
    size_t call = 0;  // index in out_.calls
    bool pob = false, truePob = false;
    Location location = Location::None;
  };
  std::vector<ClauseFacts> facts_;
  // The course before, for "the same course" and turned angles.
  std::optional<double> prevEnd_;
  std::optional<Bearing> prevBearing_;
  std::optional<Length> prevDistance_;
  bool prevDoubtful_ = false;
  // The lot being read: its number, its first entry in facts_, whether it
  // stated its area.
  int lot_ = 0;
  size_t lotStart_ = 0;
  bool lotArea_ = false;
};

}  // namespace quorvel::deedtext::assembly
