// The blunder finder: which single call of a lot, typed wrong, explains its
// misclosure.
//
// For every course of the lot (ties and closing courses have no call that
// could move the lot's end) the finder proposes the changes a hand or an eye
// makes when copying a deed: a distance off by the misclosure's share along
// the course, two neighbouring digits of the distance transposed, N and S or
// E and W swapped, the two digits of the degrees transposed, degrees and
// minutes swapped, an angle turned to the wrong side, and a bearing whose
// angle is off (turned so that the course's end meets the misclosure). Each
// change is written into a copy of the table and the whole description is
// walked again (row pass and ground traverse), so a change that also turns
// the courses after it (an angle turned from the previous course, a curve
// going on from its tangent) is judged by what it really does.
#pragma once

#include <optional>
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

// Walks the table again with one row changed, and gives the misclosure
// (end minus point of beginning) of lot `lotIndex` then; nothing when the
// walk fails or the lot is gone.
class TrialWalk {
 public:
  TrialWalk(const CourseTable& table, int lastRow) : work_(table), lastRow_(lastRow) {}
  std::optional<GroundPoint> misclosure(size_t lotIndex, int row,
                                        const std::vector<std::pair<int, std::string>>& cells);

 private:
  CourseTable work_;
  int lastRow_;
};

// The suspects of one lot, best first: every candidate of every course of
// the lot, tried, kept when it leaves at most kSuspectShare of the
// misclosure; a distance or bearing merely fitted to the misclosure gives
// way to a typing mistake on the same call that explains it as well; at
// most kMaxSuspects. `lot` is the analysis of ground lot `lotIndex` of
// `ground`, the walk of `table` up to `lastRow`.
std::vector<Suspect> findSuspects(const CourseTable& table, int lastRow, const GroundTraverse& ground, size_t lotIndex,
                                  const LotAnalysis& lot);

}  // namespace quorvel
