// The check of one entry row before the map follows an edit: which rule the
// row's ten texts break first, as a value. The editor shows the message,
// moves the focus and asks about a wrong chord (editor/row_check.h).
#pragma once

#include <array>
#include <string>

#include "core/course_table.h"
#include "core/notices.h"

namespace quorvel {

struct RowCheck {
  enum class Kind {
    Passes,
    Fails,           // `notice` says why; the focus goes to `focusField`
    ChordDisagrees,  // the chord is not the one radius and distance give
  };
  Kind kind = Kind::Passes;
  // Fails: the message and the field to mend (0: the focus stays).
  Notices notice;
  int focusField = 0;
  // ChordDisagrees: the question to ask, and the chord to write ("#.##")
  // when the answer is Yes; No deletes the chord.
  std::string question;
  std::string correctChord;
};

// The texts of fields 1..10 of the row, as its entry boxes hold them.
using RowTexts = std::array<std::string, kFieldCount>;

// The rules in the order they are checked; the first one broken is the
// answer. A number beyond single precision fails with its own description.
RowCheck checkRow(const RowTexts& fields);

}  // namespace quorvel
