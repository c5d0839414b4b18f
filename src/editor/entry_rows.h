// EntryRows: the ten visible entry rows as a window onto the course table.
//
// Visible row i shows table row s + i, s being VScroll1's value. A box's text
// goes into the table when the box loses the focus (after its column's check);
// moving the focus to another visible row validates the row that was left
// (testAll), and when that row passes and the field left last was changed the
// map is redrawn. The controller also inserts and deletes rows, applies the
// key rules of every column, shows the hints and runs the tag pop-up menu.
//
// Every handler runs to its end before it returns; focus moves it makes
// through the view come back into onFocusOut/onFocusIn while it runs, in the
// order the toolkit delivers them (see entry_view.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/course_table.h"
#include "editor/entry_events.h"
#include "editor/entry_view.h"
#include "editor/row_check.h"
#include "platform/dialogs.h"

namespace quorvel {

// A change the editor made to the table on its own: a field written back when
// it was left (typing, a tag) or corrected by the row check, a row inserted or
// removed.
enum class TableEdit { Field, InsertRow, RemoveRow };

// The events of the entry area (EntryEvents) reach it through that
// interface only: the widgets hold an EntryEvents, never the rows.
class EntryRows : public EntryRowAccess, public EntryEvents {
 public:
  // `redraw` runs the redraw driver; it is called when a row passes its
  // validation on a row change and the field left last was changed.
  EntryRows(EntryView& view, CourseTable& table, Dialogs& dialogs, std::function<void()> redraw);

  // Told after every change the editor makes to the table by itself (the
  // undo stack records them).
  void setEditListener(std::function<void(TableEdit)> listener) { edited_ = std::move(listener); }

  // --- what the validation (and the window's commands) use ---
  std::string fieldText(int r, int k) const override;
  // The scroll value the boxes were last filled at (populateFields): visible
  // row r shows table row scrollValue() + r. Between a change of VScroll1 and
  // the refill it differs from the scroll bar's value.
  int scrollValue() const override;
  void focusField(int r, int k) override;
  // Moves the focus to a box with visible row r made the current row first,
  // so that no row is checked on the way (after the rows were refilled with
  // another state of the table).
  void focusFieldAfresh(int r, int k);
  void setFieldText(int r, int k, const std::string& text) override;
  const std::string& lastText() const override { return lasttext_; }
  const std::string& focusText() const override { return focustext_; }

  // Visible index 0..9 of the current entry row: the insert, delete, tag and
  // redraw commands act on table row s + currentRow.
  int currentRow() const { return currentrow_; }
  // The scroll value when the focused box got the focus: it is written back
  // into table row focusScroll + i.
  int focusScroll() const { return focusscroll_; }
  // The box that has the input focus as far as the editor knows, once its
  // focus-gained handling has begun; nothing while no entry box has it.
  std::optional<BoxId> focusedBox() const { return focus_; }

  // Boxes from table rows s .. s + 9 (s read once, now).
  void populateFields();
  // Boxes into table rows 0 .. 9, whatever the scroll value.
  void populateGrid();

  // testAll on visible row currentRow (the Redraw commands).
  bool validateCurrentRow();

  // Edit > Paste with an entry box focused: the text goes in by the column's
  // rules. A number column takes it (its first line, blanks around it
  // trimmed) only when it holds nothing the keyboard would refuse, else
  // beeps and takes nothing; a letter column takes the text's first
  // character as a key. False when no entry box has the focus.
  bool paste(const std::string& text);

  // Takes the input focus off the entry rows before the whole table is
  // replaced (a sample, Clear All): the focused box stores its text as on any
  // focus move; a box that refuses its text is let go without storing it, as
  // its row is about to be replaced, so nothing typed there can land in a row
  // of the new table later. The row left goes with the old table: the next
  // focus move starts afresh on row 0, with no row check and no redraw of a
  // table that is gone.
  void leaveEntryRows();

 private:
  // --- EntryEvents ---
  void onFocusIn(int i, int k) override;
  void onFocusOut(int i, int k) override;
  KeyAction onKeyPress(int i, int k, char key) override;
  void onKeyDown(int i, int k, int keyCode) override;
  void onDoubleClick(int i, int k) override;
  void onMouseMove(int i, int k) override;
  void onHeaderboxMouseMove() override;
  void onScrollChange() override;
  void commandInsert() override;
  void commandDelete() override;

  bool hasFocus(const BoxId& b) const { return focus_ && *focus_ == b; }
  void writeBack(const BoxId& b, const std::string& text);
  void insertRowAtCurrent();
  void openTagMenu();
  void applyTagChoice(TagMenuChoice choice);
  // testAll on visible row r, the listener told of a chord it corrected.
  bool checkRow(int r);
  void notifyEdit(TableEdit edit);

  EntryView& view_;
  CourseTable& table_;
  Dialogs& dialogs_;
  std::function<void()> redraw_;
  std::function<void(TableEdit)> edited_;

  int16_t currentrow_ = 0;
  int focusscroll_ = 0;
  std::string focustext_;
  std::string lasttext_;

  std::optional<BoxId> focus_;
  // focus_ is still inside its focus-gained handling (the validation of the
  // row left may move the focus on before it ends).
  bool entering_ = false;
  // Counts completed focus gains, so the scroll change can tell whether the
  // focused box was left and entered again (and so written back) meanwhile.
  uint64_t focusGains_ = 0;
  int shownScroll_ = 0;  // see scrollValue()
  bool inScrollChange_ = false;
};

}  // namespace quorvel
