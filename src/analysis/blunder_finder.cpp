#include "analysis/blunder_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "analysis/blunder_candidates.h"
#include "core/bearing_text.h"
#include "core/calc_error.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/row_pass.h"

namespace quorvel {

using blunder::bearingTexts;
using blunder::candidatesOf;
using blunder::decimalsOf;
using blunder::fixedText;
using blunder::generic;

std::optional<GroundPoint> TrialWalk::misclosure(int row, const Cells& cells) {
  const CourseRow saved = work_.row(row);
  for (const auto& [field, text] : cells) work_.setCell(row, field, text);
  std::optional<GroundPoint> out;
  try {
    // The row pass of a trial shows nothing: its messages ("Error in chord
    // calc") belong to the redraw, and a trial that fails is simply dropped.
    Notices ignored;
    const GroundTraverse g = groundTraverse(rowPass(work_, lastRow_, ignored));
    if (lotIndex_ < g.lots.size()) {
      const GroundLot& lot = g.lots[lotIndex_];
      out = GroundPoint{lot.end.east - lot.pointOfBeginning.east, lot.end.north - lot.pointOfBeginning.north};
    }
  } catch (const CalcError&) {
  }
  work_.setRow(row, saved);
  return out;
}

std::optional<Suspect> confirmSuspect(MisclosureWalk& walk, const GroundCourse& c, Suspect s) {
  std::optional<GroundPoint> after = walk.misclosure(s.row, s.cells);
  if (s.kind == SuspectKind::DistanceOff && c.kind == CourseKind::Curve && s.column == Distance && after) {
    // An arc's fit is to first order; a few Newton steps on the walk itself
    // finish it, along the chord's (fixed) direction.
    const double uEast = std::sin(c.azimuth * (kGroundPi / 180.0));
    const double uNorth = std::cos(c.azimuth * (kGroundPi / 180.0));
    const double typed = readNumber(s.original);
    double arc = readNumber(s.corrected);
    for (int step = 0; step < 4 && after; ++step) {
      const double rate = std::cos(arc / (2.0 * c.radius));
      if (!(std::fabs(rate) > 1e-6)) break;
      arc -= (after->east * uEast + after->north * uNorth) / rate * (typed < 0 ? -1.0 : 1.0);
      after = walk.misclosure(s.row, {{static_cast<int>(Distance), formatGeneral(arc)}});
    }
    const std::string text = fixedText(arc, decimalsOf(s.original));
    if (!(arc > 0) || text == s.original) return std::nullopt;
    s.corrected = text;
    s.cells = {{Distance, text}};
    s.change = readNumber(text) - typed;
    after = walk.misclosure(s.row, s.cells);
  }
  if (!after) return std::nullopt;
  s.misclosureAfter = std::hypot(after->east, after->north);
  return s;
}

std::vector<Suspect> rankSuspects(const std::vector<Suspect>& kept, double perimeter) {
  // A length or bearing fitted to the misclosure gives way to a typing
  // mistake on the same call that explains it as well: that is what the
  // deed most likely says. "As well" allows for the small errors of every
  // other call, which the fit takes up and the typing mistake does not.
  const double slack = perimeter / 20000.0;
  // Only suspects of one row are held against each other.
  std::vector<size_t> byRow(kept.size());
  for (size_t k = 0; k < kept.size(); ++k) byRow[k] = k;
  std::stable_sort(byRow.begin(), byRow.end(), [&](size_t a, size_t b) { return kept[a].row < kept[b].row; });
  std::vector<char> dropped(kept.size(), 0);
  for (size_t first = 0; first < byRow.size();) {
    size_t last = first;
    while (last < byRow.size() && kept[byRow[last]].row == kept[byRow[first]].row) ++last;
    for (size_t a = first; a < last; ++a) {
      const size_t si = byRow[a];
      const Suspect& s = kept[si];
      for (size_t b = first; b < last; ++b) {
        const size_t ti = byRow[b];
        if (ti == si) continue;
        const Suspect& t = kept[ti];
        if (generic(s.kind) && !generic(t.kind) && t.field == s.field &&
            t.misclosureAfter <= s.misclosureAfter + std::max(s.misclosureAfter, slack)) {
          dropped[si] = 1;
        }
        // The same correction found twice: keep the more specific one, or the first.
        if (t.cells == s.cells &&
            (generic(s.kind) > generic(t.kind) || (generic(s.kind) == generic(t.kind) && ti < si))) {
          dropped[si] = 1;
        }
      }
    }
    first = last;
  }
  std::vector<Suspect> out;
  for (size_t k = 0; k < kept.size(); ++k) {
    if (!dropped[k]) out.push_back(kept[k]);
  }
  std::stable_sort(out.begin(), out.end(), [](const Suspect& a, const Suspect& b) {
    if (a.misclosureAfter != b.misclosureAfter) return a.misclosureAfter < b.misclosureAfter;
    return generic(a.kind) < generic(b.kind);
  });
  if (out.size() > static_cast<size_t>(kMaxSuspects)) out.resize(static_cast<size_t>(kMaxSuspects));
  return out;
}

namespace {

// The walk of the table as a trial walk makes it, kept row by row, so that
// the misclosure after one row's change follows from that row and the rows
// after it in the lot alone.
//
// A changed row moves the lot's end by the change of its own step, and
// turns the steps of the rows after it whose direction it hands on (angles
// turned from the previous course, curves and courses going on from it)
// about its end by the change of the direction it hands on. With the steps
// of those rows summed from the end of the lot, once, that gives any
// change's misclosure in a few operations: an estimate, whose sums differ
// in their order from the walk's and so hold to within a tolerance. And
// walking on from the changed row's start with the very steps the walk
// would take (the rows it turns worked out again, the others as they were)
// gives the walk's own figure, to the last bit, for the few that need it.
//
// Where neither can be said from the rows alone, a walk of the whole table
// tells: a closing row after the change (it goes back to the point of
// beginning from wherever the change left the lot), a table whose walk
// fails, figures so large that the walk's areas could overflow.
class MisclosureModel {
 public:
  enum class Outcome {
    Known,    // misclosure (an estimate to within tolerance, or exact)
    Fails,    // the walk fails with the change: the suspect is dropped
    Unknown,  // only a walk of the whole table can tell
  };
  struct Result {
    Outcome outcome = Outcome::Unknown;
    GroundPoint misclosure;
    double tolerance = 0;
  };
  static Result failed() {
    Result r;
    r.outcome = Outcome::Fails;
    return r;
  }

  MisclosureModel(const CourseTable& table, int lastRow, size_t lotIndex) : table_(table) {
    Notices quiet;  // a trial shows nothing
    CourseList list;
    RowPassState state;
    for (int i = 0; i <= lastRow && i < kTableRows; ++i) {
      before_.push_back(state);
      sources_.push_back(rowPassEntry(table.row(i), state, quiet, list.emplace_back()));
      handedOn_.push_back(state.previousGround);
    }
    GroundTraverse base;
    try {
      base = groundTraverse(list);
    } catch (const CalcError&) {
      return;
    }
    if (lotIndex >= base.lots.size()) return;
    // The lot's rows: after the lotIndex-th "N" row, up to the next one.
    size_t lots = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (lots == lotIndex) {
        if (first_ > last_) first_ = i;
        last_ = i;
      }
      if (trimmedView(list[static_cast<size_t>(i)].tag) == "N") ++lots;
    }
    if (first_ > last_) return;
    const GroundLot& lot = base.lots[lotIndex];
    pointOfBeginning_ = lot.pointOfBeginning;
    misclosure_ = {lot.end.east - pointOfBeginning_.east, lot.end.north - pointOfBeginning_.north};

    // Far beyond any survey: the walk's areas, products of two coordinates,
    // could overflow where these sums do not.
    constexpr double kFar = 1e145;
    double farthest = 0;
    for (const GroundLot& l : base.lots) {
      for (const GroundCourse& c : l.courses)
        farthest = std::max({farthest, std::fabs(c.start.east), std::fabs(c.start.north), std::fabs(c.end.east),
                             std::fabs(c.end.north)});
    }
    if (!(farthest < kFar)) return;

    // From the end of the lot: each row's step, the sum of the steps turned
    // with it, whether a closing row follows it; the start of each course.
    const size_t n = static_cast<size_t>(last_ - first_ + 1);
    steps_.assign(n, CourseStep{});
    turned_.assign(n, {});
    closingAfter_.assign(n, 0);
    lines_.assign(n, 0);
    starts_.assign(n, std::nullopt);
    for (const GroundCourse& c : lot.courses) {
      if (!c.closing && c.row >= first_ && c.row <= last_) starts_[static_cast<size_t>(c.row - first_)] = c.start;
    }
    double size = std::hypot(misclosure_.east, misclosure_.north) + farthest, angles = 0;
    bool closing = false;
    for (int i = last_; i >= first_; --i) {
      const size_t k = static_cast<size_t>(i - first_);
      const CourseEntry& e = list[static_cast<size_t>(i)];
      closingAfter_[k] = closing;
      if (i < last_ && sources_[static_cast<size_t>(i) + 1] != AngleSource::Own) {
        turned_[k] = turned_[k + 1];
        if (sources_[static_cast<size_t>(i) + 1] == AngleSource::Previous) {
          turned_[k].east += steps_[k + 1].by.east;
          turned_[k].north += steps_[k + 1].by.north;
        }
      }
      if (trimmedView(e.tag) == "C") {
        closing = true;
        continue;
      }
      lines_[k] = readNumber(e.radius) == 0;
      try {
        const std::optional<CourseStep> step = courseStep(e);
        if (!step) return;
        steps_[k] = *step;
      } catch (const CalcError&) {
        return;
      }
      size += std::fabs(steps_[k].by.east) + std::fabs(steps_[k].by.north);
      angles = std::max(angles, std::fabs(e.groundAngle.value_or(0.0)));
    }
    // Each of at most a few hundred sums and turned steps rounds by a few
    // units of the last place of the lot's size (of its angles, for the
    // turns): far less than this.
    tolerance_ = 1e-10 * (1 + angles / 360.0) * size;
    usable_ = true;
  }

  // The misclosure with row `row` changed, estimated.
  Result estimate(int row, const Cells& cells) const {
    Changed c = change(row, cells);
    if (c.result.outcome != Outcome::Known) return c.result;
    const size_t k = static_cast<size_t>(row - first_);
    const double turn = c.state.previousGround - handedOn_[static_cast<size_t>(row)];
    const GroundPoint w = turned_[k];
    double sine = 0, cosine = 1;
    if (turn != 0) sinCosDegrees(turn, sine, cosine);
    const GroundPoint by = c.step.moves ? c.step.by : GroundPoint{};
    const GroundPoint was = steps_[k].moves ? steps_[k].by : GroundPoint{};
    Result& out = c.result;
    out.misclosure = {misclosure_.east + (by.east - was.east) + (w.east * cosine + w.north * sine - w.east),
                      misclosure_.north + (by.north - was.north) + (w.north * cosine - w.east * sine - w.north)};
    out.tolerance = tolerance_ + 1e-10 * (std::fabs(by.east) + std::fabs(by.north));
    if (!std::isfinite(out.misclosure.east) || !std::isfinite(out.misclosure.north)) return Result{};
    return out;
  }

  // The least misclosure any change of the row's length can leave, to
  // within tolerance: its step then only grows or shrinks along its line
  // (for a line whose direction is not that of a course before it going
  // on, or a curve with a bearing of its own), so what is left is at least
  // the misclosure's part across that line. 0 where that does not hold.
  double lengthLeast(int row) const {
    const Along a = along(row);
    if (!a.holds || !(a.length > 0)) return 0;
    const bool line = lines_[static_cast<size_t>(row - first_)];
    const AngleSource source = sources_[static_cast<size_t>(row)];
    if (line ? source == AngleSource::None : source != AngleSource::Own) return 0;
    const double across = std::fabs(misclosure_.east * a.by.north - misclosure_.north * a.by.east) / a.length;
    return std::max(0.0, across - tolerance_);
  }

  // The least misclosure any change of the row's bearing can leave, to
  // within tolerance, when no row after it turns with it: its step keeps
  // its length and only turns, so what is left is at least the difference
  // of the distances from the step's start to the step's end and to the
  // point of beginning less the rest. 0 where that does not hold.
  double bearingLeast(int row) const {
    const Along a = along(row);
    if (!a.holds) return 0;
    const GroundPoint w = turned_[static_cast<size_t>(row - first_)];
    if (w.east != 0 || w.north != 0) return 0;
    const double rest = std::hypot(misclosure_.east - a.by.east, misclosure_.north - a.by.north);
    return std::max(0.0, std::fabs(rest - a.length) - tolerance_);
  }

  // The same, walked on from the changed row's start: the figure a walk of
  // the whole table gives, exactly.
  Result exact(int row, const Cells& cells) const {
    Changed c = change(row, cells);
    if (c.result.outcome != Outcome::Known) return c.result;
    const size_t k = static_cast<size_t>(row - first_);
    if (!starts_[k]) return Result{};
    Notices quiet;  // a trial shows nothing
    try {
      GroundPoint p = c.step.from(*starts_[k]);
      // The rows the change turns take their steps anew; once a row sets
      // its own direction the walk goes on as it went.
      bool turning = c.state.previousGround != handedOn_[static_cast<size_t>(row)];
      for (int i = row + 1; i <= last_; ++i) {
        const size_t j = static_cast<size_t>(i - first_);
        if (turning && sources_[static_cast<size_t>(i)] == AngleSource::Own) turning = false;
        if (!turning) {
          p = steps_[j].from(p);
          continue;
        }
        CourseEntry e;
        rowPassEntry(table_.row(i), c.state, quiet, e);
        const std::optional<CourseStep> step = courseStep(e);
        if (!step) return failed();
        p = step->from(p);
      }
      c.result.misclosure = {p.east - pointOfBeginning_.east, p.north - pointOfBeginning_.north};
    } catch (const CalcError&) {
      return failed();
    }
    return c.result;
  }

 private:
  struct Changed {
    Result result;
    RowPassState state;  // after the changed row
    CourseStep step;     // the changed row's
  };

  // A row's step as the model has it, where it holds for the row.
  struct Along {
    bool holds = false;
    GroundPoint by;
    double length = 0;
  };
  Along along(int row) const {
    Along a;
    if (!usable_ || row < first_ || row > last_) return a;
    const size_t k = static_cast<size_t>(row - first_);
    if (closingAfter_[k] || !steps_[k].moves) return a;
    a.holds = true;
    a.by = steps_[k].by;
    a.length = std::hypot(a.by.east, a.by.north);
    return a;
  }

  // The changed row's entry and step; Known when the rest follows.
  Changed change(int row, const Cells& cells) const {
    Changed c;
    if (!usable_ || row < first_ || row > last_) return c;
    // A closing row after the change takes the lot back to its point of
    // beginning from wherever the change left it.
    if (closingAfter_[static_cast<size_t>(row - first_)] || trimmedView(table_.row(row).field(Tag)) == "C") return c;
    CourseRow changed = table_.row(row);
    for (const auto& [field, text] : cells) changed.setField(field, text);
    Notices quiet;  // a trial shows nothing
    c.state = before_[static_cast<size_t>(row)];
    CourseEntry e;
    rowPassEntry(changed, c.state, quiet, e);
    try {
      const std::optional<CourseStep> step = courseStep(e);
      if (!step) {
        c.result.outcome = Outcome::Fails;
        return c;
      }
      c.step = *step;
    } catch (const CalcError&) {
      c.result.outcome = Outcome::Fails;
      return c;
    }
    constexpr double kFar = 1e145;
    if (!(std::fabs(c.step.by.east) < kFar && std::fabs(c.step.by.north) < kFar)) return c;
    c.result.outcome = Outcome::Known;
    return c;
  }

  const CourseTable& table_;
  bool usable_ = false;
  std::vector<RowPassState> before_;  // the row pass's state before each row
  std::vector<AngleSource> sources_;
  std::vector<double> handedOn_;  // the direction each row hands on (PreviousAngle after it)
  int first_ = 0, last_ = -1;     // the lot's rows
  GroundPoint pointOfBeginning_, misclosure_;
  // By row of the lot (from first_): its step, the sum of the steps of the
  // rows after it that its direction turns, a closing row after it, whether
  // it is a line, where its course starts.
  std::vector<CourseStep> steps_;
  std::vector<GroundPoint> turned_;
  std::vector<char> closingAfter_;
  std::vector<char> lines_;  // walked as a line (no radius)
  std::vector<std::optional<GroundPoint>> starts_;
  double tolerance_ = 0;
};

// Suspects tried on the rows after them where the model can, else on a walk
// of the whole table.
class LotWalk : public MisclosureWalk {
 public:
  LotWalk(const MisclosureModel& model, TrialWalk& whole) : model_(model), whole_(whole) {}
  std::optional<GroundPoint> misclosure(int row, const Cells& cells) override {
    const MisclosureModel::Result r = model_.exact(row, cells);
    switch (r.outcome) {
      case MisclosureModel::Outcome::Known:
        return r.misclosure;
      case MisclosureModel::Outcome::Fails:
        return std::nullopt;
      case MisclosureModel::Outcome::Unknown:
        break;
    }
    return whole_.misclosure(row, cells);
  }

 private:
  const MisclosureModel& model_;
  TrialWalk& whole_;
};

// What the model says of a suspect before it is tried: the least its
// misclosure after can be (infinite when the walk fails with it), or that
// only trying it can tell (`unknown`).
struct Bound {
  bool unknown = true;
  double least = 0;
};

Bound boundOf(const MisclosureModel& model, const GroundCourse& c, const Suspect& s) {
  using Outcome = MisclosureModel::Outcome;
  const MisclosureModel::Result first = model.estimate(s.row, s.cells);
  if (first.outcome == Outcome::Unknown) return {};
  if (first.outcome == Outcome::Fails) return {false, HUGE_VAL};
  MisclosureModel::Result last = first;
  if (s.kind == SuspectKind::DistanceOff && c.kind == CourseKind::Curve && s.column == Distance) {
    // confirmSuspect's Newton steps on the estimates, with the spread of
    // their arcs from the walk's own: an estimate off by e moves a step by
    // e / rate, and each step passes on what the one before it was off by,
    // grown by at most 1 + |misclosure| / (2 R rate^2).
    const double uEast = std::sin(c.azimuth * (kGroundPi / 180.0));
    const double uNorth = std::cos(c.azimuth * (kGroundPi / 180.0));
    const double typed = readNumber(s.original);
    double arc = readNumber(s.corrected), spread = 0;
    GroundPoint after = first.misclosure;
    double tolerance = first.tolerance;
    for (int step = 0; step < 4; ++step) {
      const double rate = std::cos(arc / (2.0 * c.radius));
      // Near a half circle the steps grow without bound (and stop at a
      // rate of 1e-6): trying tells.
      if (!(std::fabs(rate) > 1e-3)) return {};
      const double grows = 1 + std::hypot(after.east, after.north) / (2 * std::fabs(c.radius) * rate * rate);
      arc -= (after.east * uEast + after.north * uNorth) / rate * (typed < 0 ? -1.0 : 1.0);
      spread = grows * (spread + 1e-14 * std::fabs(arc)) + tolerance / std::fabs(rate);
      const MisclosureModel::Result next = model.estimate(s.row, {{static_cast<int>(Distance), formatGeneral(arc)}});
      // A walk that fails part of the way near where the model does is for
      // trying to tell.
      if (next.outcome != Outcome::Known || !std::isfinite(spread)) return {};
      after = next.misclosure;
      tolerance = next.tolerance;
    }
    const int decimals = decimalsOf(s.original);
    const std::string text = fixedText(arc, decimals);
    // The walk's arc lies within the spread (taken four times over): it
    // rounds to the same text unless a rounding boundary lies within reach.
    spread *= 4;
    if (!(arc - spread > 0) || text == s.original || fixedText(arc - spread, decimals) != text ||
        fixedText(arc + spread, decimals) != text)
      return {};
    last = model.estimate(s.row, {{static_cast<int>(Distance), text}});
    if (last.outcome == Outcome::Unknown) return {};
    if (last.outcome == Outcome::Fails) return {false, HUGE_VAL};
  }
  return {false, std::max(0.0, std::hypot(last.misclosure.east, last.misclosure.north) - last.tolerance)};
}

}  // namespace

std::vector<Suspect> findSuspects(const CourseTable& table, int lastRow, const GroundTraverse& ground, size_t lotIndex,
                                  const LotAnalysis& lot) {
  if (lotIndex >= ground.lots.size() || !(lot.misclosureLength > 0)) return {};
  const GroundLot& gl = ground.lots[lotIndex];
  const double limit = kSuspectShare * lot.misclosureLength;
  const double slack = lot.perimeter / 20000.0;

  // Every candidate with the least misclosure it can leave, from the
  // estimates; those no trial could keep are left out at once.
  struct Candidate {
    Suspect suspect;
    const GroundCourse* course;
    double least;  // 0 when only trying it tells
    bool tried = false;
  };
  std::vector<Candidate> candidates;
  const MisclosureModel model(table, lastRow, lotIndex);
  for (const GroundCourse& c : gl.courses) {
    if (c.tie || c.closing) continue;
    // Most courses run so that no change of their length, or none of
    // their bearing, could take up the misclosure: their candidates are
    // not even made.
    const bool length = model.lengthLeast(c.row) <= limit, bearing = model.bearingLeast(c.row) <= limit;
    for (Suspect& s :
         candidatesOf(table.row(c.row), c.row, c, lot.misclosureEast, lot.misclosureNorth, false, length, bearing)) {
      const Bound b = boundOf(model, c, s);
      const double least = b.unknown ? 0.0 : b.least;
      if (least <= limit) candidates.push_back({std::move(s), &c, least});
    }
  }

  // Tried, the few that can make the list, a few at a time and the least
  // first: until every candidate not yet tried is sure to leave more than
  // the list's last suspect, and more than any generic suspect of its call
  // in the list could give way to.
  TrialWalk whole(table, lastRow, lotIndex);
  LotWalk walk(model, whole);
  std::vector<std::pair<size_t, Suspect>> kept;  // by candidate
  std::vector<Suspect> ranked;
  for (;;) {
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Suspect> inOrder;
    for (const auto& k : kept) inOrder.push_back(k.second);
    ranked = rankSuspects(inOrder, lot.perimeter);
    const double enters = ranked.size() < static_cast<size_t>(kMaxSuspects) ? limit : ranked.back().misclosureAfter;
    std::vector<size_t> next;
    for (size_t k = 0; k < candidates.size(); ++k) {
      const Candidate& c = candidates[k];
      if (c.tried) continue;
      bool matters = c.least <= enters;
      for (size_t r = 0; r < ranked.size() && !matters && !generic(c.suspect.kind); ++r) {
        const Suspect& g = ranked[r];
        matters = generic(g.kind) && g.row == c.suspect.row && g.field == c.suspect.field &&
                  c.least <= g.misclosureAfter + std::max(g.misclosureAfter, slack);
      }
      if (matters) next.push_back(k);
    }
    if (next.empty()) break;
    std::sort(next.begin(), next.end(), [&](size_t a, size_t b) {
      return candidates[a].least < candidates[b].least || (candidates[a].least == candidates[b].least && a < b);
    });
    next.resize(std::min(next.size(), static_cast<size_t>(kMaxSuspects)));
    for (size_t k : next) {
      Candidate& c = candidates[k];
      c.tried = true;
      std::optional<Suspect> s = confirmSuspect(walk, *c.course, c.suspect);
      if (s && s->misclosureAfter <= limit) kept.emplace_back(k, std::move(*s));
    }
  }
  for (Suspect& s : ranked) {
    if (s.field == SuspectField::Bearing && s.original.empty()) bearingTexts(table.row(s.row), s);
  }
  return ranked;
}

}  // namespace quorvel
