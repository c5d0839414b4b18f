// The one-line calls of the course description: every table row written back
// as a deed states it, for the printout's reference list and the clipboard.
//
// The text is built from the field texts as typed; no number is reformatted.
// Text is Windows-1252: the degree sign is byte 176.
#pragma once

#include <string>

#include "core/course_table.h"
#include "core/traverse.h"
#include "platform/clipboard.h"

namespace quorvel {

// The course text of one row: direction, degrees, minutes, seconds, side,
// distance, chord, radius and turn pieces, each present only when its field
// says so (" N 45\xB0 30' E 100.5", " 78.54, ch 70.71, r 50 R"); "" for an
// empty row. Whenever the seconds are shown the minutes are too, 0 when none
// were typed (" S 75\xB0 0' 20\" W"). Tags play no part here.
std::string courseText(const CourseRow& row);

// describeCourses: recomputes RowExtent (getHighest), then fills Description
// of CourseList rows 0 .. RowExtent + 1 from the table's fields and the tag the
// list holds from the last redraw. A "C" row reads " Back to pob" before the
// first "O" row and " Close" after it (followed by its course text), an "N"
// row reads "New". Rows the list does not hold are skipped.
void describeCourses(CourseTable& table, CourseList& list);

// The clipboard text of "Cop&y Data to Clipboard": runs describeCourses, then
// joins Description of rows 0 .. RowExtent + 1, each followed by CR LF. Rows
// the list does not hold add nothing, not even the line end.
std::string courseListText(CourseTable& table, CourseList& list);

// "Cop&y Data to Clipboard" (filePrintText): the text above replaces whatever
// the clipboard held, as plain text. Nothing is shown.
void filePrintText(CourseTable& table, CourseList& list, Clipboard& clipboard);

}  // namespace quorvel
