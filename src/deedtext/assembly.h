// Stage 4 of the deed text reader: the assembly of the pieces into calls.
//
// Calls are joined by "thence" and its kin, by the numbers of a list, by
// semicolons between complete calls, or by nothing (a new bearing starts a
// new call). Each call gathers its bearing and length, or its curve's data;
// references inside it (a bearing tree, a passing call, a record call in
// parentheses) become calls of their own with the role Reference. Then:
//
//   - lots: an opener under a lot heading ("Lot 2:", "PARCEL B."), after the
//     lot's stated area, or after an empty line once the lot came back to its
//     point of beginning starts another lot, with roles of its own;
//   - roles: the calls before the point of beginning are ties, and so are the
//     locations of a beginning point ("a point 50 feet West of the corner");
//   - course order and back-references: "the same course", "the same
//     distance", turned angles from the course before;
//   - the closing call: "thence ... to the point of beginning" without data;
//   - curves completed from what the deed gives (a radius from a degree of
//     curve, an arc from stations, the side from "concave to the north" or
//     the chord against the course before, where a non-tangent curve starts)
//     and checked against each other by the table of checks
//     (curve_checks.h);
//   - bare numbers take the unit most of the deed's lengths are in;
//   - numbers no piece explained, among the calls, are reported as unread.
//
// A call whose reading needed a repair or a guess is uncertain and says why.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "deedtext/deed_text.h"
#include "deedtext/tokens.h"

namespace quorvel::deedtext {

struct Assembled {
  // The calls in the order of the text, positions in the clean text.
  std::deque<DeedCall> calls;
  std::vector<Passage> unread;  // clean positions
  std::vector<std::string> notes;
  std::optional<StatedArea> statedArea;  // clean positions
  std::vector<StatedArea> statedAreas;   // clean positions
  uint64_t work = 0;
};

Assembled assemble(const Tokens& tokens);

}  // namespace quorvel::deedtext
