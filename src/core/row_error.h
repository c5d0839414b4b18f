// A row of the table that the traverse cannot walk, named for the user.
//
// Every message that comes from one row names the row, counted from 1 as the
// entry grid's hint line counts it, and the field, by its column caption:
// "Row 3, Distance: "abc" is not a number." With it the user goes straight to
// the cell to mend; a bare "Type mismatch" would leave them searching the
// table. Inside the traverse, the drawing and the figures such a failure
// travels as a RowError, which is a CalcError whose description is that
// whole message, so that whoever shows a CalcError's description shows the
// row and the field with it.
#pragma once

#include <string>
#include <string_view>

#include "core/calc_error.h"
#include "core/course_table.h"  // the field numbers

namespace quorvel {

// "Row 3, Distance" for table row 2 and field Distance (1..10); "Row 3"
// without a field (0).
std::string rowPlace(int row, int field);

// A cell's text as a message quotes it, blanks and all: control bytes shown
// as "?", and cut after 24 characters with "..." (a binary file read as map
// data fills its cells with anything).
std::string cellQuote(std::string_view text);

// The reasons a row gives, each to follow its place.
// "\"abc\" is not a number"
std::string notANumber(std::string_view text);
// "1e999 is too large" (the number without surrounding blanks)
std::string tooLarge(std::string_view text);
// "300 is longer than the diameter of the curve (radius 100)"
std::string chordTooLong(std::string_view chord, std::string_view radius);

// `text` with one full stop at its end: a row's message ends its own
// sentence ("... is not a number."), a bare description ("Overflow") does
// not.
std::string fullStopped(std::string text);

// The message of a "C" row whose closing curve cannot be formed: "Row 3,
// Radius: the closing curve cannot be formed (its radius is shorter than
// half the distance back to the point of beginning)." The window shows
// "CANNOT CLOSE." on the map; a listing or a tool without a map says this.
std::string closingCurveFault(int row);

class RowError : public CalcError {
 public:
  // What(): "Row N, Field: REASON." (row 0-based, field 0 for the row as a
  // whole).
  RowError(int row, int field, const std::string& reason);
  int row() const { return row_; }
  int field() const { return field_; }

 private:
  int row_;
  int field_;
};

// The strict reading of a CourseList text of row `row`, field `field`, as the
// drawing and the figures read it: "" is 0, a number text is its value.
// Throws RowError when the text is no number or its value is endless
// ("1e999").
double listNumber(const std::string& text, int row, int field);

// v stored in single precision, as the drawing keeps its lengths; throws
// RowError "TEXT is too large" naming the row's field when it does not fit.
float rowSingle(double v, const std::string& text, int row, int field);

}  // namespace quorvel
