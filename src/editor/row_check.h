// testAll: the check of one entry row before the map follows an edit, on the
// entry rows: the message of the first rule the row breaks, the focus moved
// to the field to mend, and a wrong chord offered for correction.
#pragma once

#include <functional>
#include <string>

#include "core/course_table.h"
#include "platform/dialogs.h"

namespace quorvel {

// What the check needs of the entry rows (EntryRows implements it).
class EntryRowAccess {
 public:
  virtual ~EntryRowAccess() = default;
  // Text of entry field k (1..10) of visible row r (0..9).
  virtual std::string fieldText(int r, int k) const = 0;
  // The scroll value s: visible row r shows table row s + r.
  virtual int scrollValue() const = 0;
  // Moves the input focus to field k of visible row r.
  virtual void focusField(int r, int k) = 0;
  // Writes a text into the entry box of field k of visible row r (the box only).
  virtual void setFieldText(int r, int k, const std::string& text) = 0;
  // lastText: the text of the field that last lost the focus; focusText: the
  // text of the focused field when it got the focus.
  virtual const std::string& lastText() const = 0;
  virtual const std::string& focusText() const = 0;
};

// Validates visible row r (core/validation.h has the rules). True when the
// row passes (and then `redraw` has run if lastText differs from focusText);
// false after showing the first failed check's message and moving the focus
// to the field to mend. A chord that disagrees with radius and distance is
// offered for correction.
bool testAll(int r, EntryRowAccess& rows, CourseTable& table, Dialogs& dialogs, const std::function<void()>& redraw);

}  // namespace quorvel
