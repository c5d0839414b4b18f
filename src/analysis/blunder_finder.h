// The blunder finder: which single call of a lot, typed wrong, explains its
// misclosure.
//
// For every course of the lot (ties and closing courses have no call that
// could move the lot's end) the finder proposes the changes a hand or an eye
// makes when copying a deed: a distance off by the misclosure's share along
// the course, two neighbouring digits of the distance transposed, N and S or
// E and W swapped, the two digits of the degrees transposed, degrees and
// minutes swapped, an angle turned to the wrong side, and a bearing whose
// angle is off (turned so that the course's end meets the misclosure). A
// suspect is judged by what its change really does to the walk of the whole
// description (row pass and ground traverse), so that a change that also
// turns the courses after it (an angle turned from the previous course, a
// curve going on from its tangent) counts as it turns them.
//
// Walking the whole description for every candidate made the search grow
// with the square of the courses. The misclosure a change leaves is worked
// out instead from the changed row alone and sums kept from the end of the
// lot (see MisclosureModel in blunder_finder.cpp), to within a tolerance;
// only the candidates that could make the list are walked, and the list is
// made of the walks' figures alone, exactly as if every candidate had been
// walked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/closure_analysis.h"
#include "core/course_table.h"
#include "core/ground_traverse.h"

namespace quorvel {

// The changes proposed for one course of a lot, before they are tried:
// `course` is the ground traverse's course of table row `row`, `mEast` and
// `mNorth` the lot's misclosure. Each suspect has its row, field, kind,
// cells, original and corrected texts and change; misclosureAfter is 0.
std::vector<Suspect> suspectCandidates(const CourseRow& row, int rowIndex, const GroundCourse& course, double mEast,
                                       double mNorth);

using Cells = std::vector<std::pair<int, std::string>>;

// What suspects are tried on: the misclosure (end minus point of beginning)
// of one lot with one row's cells changed; nothing when the walk fails or
// the lot is gone.
class MisclosureWalk {
 public:
  virtual ~MisclosureWalk() = default;
  virtual std::optional<GroundPoint> misclosure(int row, const Cells& cells) = 0;
};

// The table walked again with the row changed: its row pass and ground
// traverse, up to `lastRow`, for lot `lotIndex`.
class TrialWalk : public MisclosureWalk {
 public:
  TrialWalk(const CourseTable& table, int lastRow, size_t lotIndex)
      : work_(table), lastRow_(lastRow), lotIndex_(lotIndex) {}
  std::optional<GroundPoint> misclosure(int row, const Cells& cells) override;

 private:
  CourseTable work_;
  int lastRow_;
  size_t lotIndex_;
};

// One candidate of course `course` tried on the walk: its misclosure after
// (a distance fitted to a curve's arc finished on the walk first, by Newton
// steps). Nothing when the walk fails with it, or when the fitted arc comes
// to no change.
std::optional<Suspect> confirmSuspect(MisclosureWalk& walk, const GroundCourse& course, Suspect s);

// The list made of the suspects kept (each tried, leaving at most
// kSuspectShare of the misclosure), in the order they were proposed: a
// distance or bearing merely fitted to the misclosure gives way to a typing
// mistake on the same call that explains it as well (within the small
// errors of a lot of this perimeter); of one correction found twice the
// more specific, or the first, stays; best first; at most kMaxSuspects.
std::vector<Suspect> rankSuspects(const std::vector<Suspect>& kept, double perimeter);

// The suspects of one lot, best first: every candidate of every course of
// the lot, tried, kept when it leaves at most kSuspectShare of the
// misclosure; a distance or bearing merely fitted to the misclosure gives
// way to a typing mistake on the same call that explains it as well; at
// most kMaxSuspects. `lot` is the analysis of ground lot `lotIndex` of
// `ground`, the walk of `table` up to `lastRow`.
std::vector<Suspect> findSuspects(const CourseTable& table, int lastRow, const GroundTraverse& ground, size_t lotIndex,
                                  const LotAnalysis& lot);

}  // namespace quorvel
