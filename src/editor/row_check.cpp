#include "editor/row_check.h"

#include "core/validation.h"

namespace quorvel {

bool testAll(int r, EntryRowAccess& rows, CourseTable& table, Dialogs& dialogs, const std::function<void()>& redraw) {
  RowTexts fields;
  for (int k = NS; k <= Tag; ++k) fields[static_cast<size_t>(k - 1)] = rows.fieldText(r, k);
  const RowCheck check = checkRow(fields);
  switch (check.kind) {
    case RowCheck::Kind::Fails:
      dialogs.show(check.notice);
      if (check.focusField != 0) rows.focusField(r, check.focusField);
      return false;
    case RowCheck::Kind::ChordDisagrees: {
      const std::string text = dialogs.askYesNo(check.question) ? check.correctChord : std::string();
      rows.setFieldText(r, Chord, text);
      table.setCell(rows.scrollValue() + r, Chord, text);
      break;
    }
    case RowCheck::Kind::Passes:
      break;
  }
  if (rows.lastText() != rows.focusText() && redraw) redraw();
  return true;
}

}  // namespace quorvel
