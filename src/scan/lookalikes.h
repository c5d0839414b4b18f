// The recognition's lookalikes: characters a scan makes hard to tell apart
// (0 and O, 1 and l or I, the degree sign and o or 0, 5 and S, 8 and B).
//
// A word is repaired only where its own context leaves one reading: letters
// among the figures of a number ("2OO.00", "I13.05"), a letter o between the
// degrees and the minutes of an angle ("45o30'"), a figure 5 where a bearing
// wants its S ("5 45°30' E"), or a 0 standing for the degree sign when the
// recognition itself offered the degree sign at that place ("45030'"). A
// repaired word keeps what was recognised and says why it was changed, so
// that the call it belongs to is marked uncertain. Everything else is left as
// it was recognised, for the deed text reader to judge.
#pragma once

#include <string>
#include <vector>

#include "scan/scan_page.h"

namespace quorvel::scan {

// Repairs the words of one page (or of several, in reading order) in place.
void repairLookalikes(std::vector<ScanWord>& words);

}  // namespace quorvel::scan
