// The blunder finder's list made the long way, for holding the finder to:
// every candidate of every course tried on a walk of the whole table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/blunder_finder.h"

namespace quorvel::test {

inline std::vector<Suspect> suspectsOfEveryCandidate(const CourseTable& table, int lastRow,
                                                     const GroundTraverse& ground, size_t lotIndex,
                                                     const LotAnalysis& lot) {
  TrialWalk whole(table, lastRow, lotIndex);
  std::vector<Suspect> kept;
  for (const GroundCourse& c : ground.lots.at(lotIndex).courses) {
    if (c.tie || c.closing) continue;
    for (const Suspect& s : suspectCandidates(table.row(c.row), c.row, c, lot.misclosureEast, lot.misclosureNorth)) {
      const std::optional<Suspect> tried = confirmSuspect(whole, c, s);
      if (tried && tried->misclosureAfter <= kSuspectShare * lot.misclosureLength) kept.push_back(*tried);
    }
  }
  return rankSuspects(kept, lot.perimeter);
}

// Everything a suspect says, figures to the last bit, one line each.
inline std::string describe(const std::vector<Suspect>& suspects) {
  std::string out;
  for (const Suspect& s : suspects) {
    char figures[96];
    std::snprintf(figures, sizeof figures, " %a %a", s.change, s.misclosureAfter);
    out += "row " + std::to_string(s.row) + " field " + std::to_string(static_cast<int>(s.field)) + " kind " +
           std::to_string(static_cast<int>(s.kind)) + " column " + std::to_string(s.column) +
           (s.curve ? " curve " : " line ") + s.original + " -> " + s.corrected + figures + " cells";
    for (const auto& [field, text] : s.cells) out += " " + std::to_string(field) + "=" + text;
    out += "\n";
  }
  return out;
}

}  // namespace quorvel::test
