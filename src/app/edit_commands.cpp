#include "app/edit_commands.h"

#include <optional>

#include "app/deed_import.h"
#include "app/plotter_parts.h"
#include "deedtext/deed_rows.h"
#include "output/legal_description.h"

namespace quorvel {

EditCommands::EditCommands(PlotterParts& parts, DeedImport& deeds)
    : parts_(parts), deeds_(deeds), editMenu_(parts.ports.entries, parts.ports.clipboard) {}

void EditCommands::addTo(CommandTable& table) {
  table.add(entry::EditUndo, [this] { parts_.steps.undo(); });
  table.add(entry::EditRedo, [this] { parts_.steps.redo(); });
  table.add(entry::Editcut, [this] { cut(); });
  table.add(entry::Editcopy, [this] { copy(); });
  table.add(entry::Editpaste, [this] { paste(); });
  table.add(entry::mnuPasteLegal, [this] { deeds_.pasteLegal(); });
  table.add(entry::mnuCopyLegal, [this] { copyLegal(); });
  table.add(kClearLine, [this] { clearLine(); });  // "&Delete Active Entry", Clear Line
  table.add(kClearAll, [this] { clearAll(); });    // "Delete &ALL Entries", Clear All
  table.addOpening(menu::Editmenu, [this] { onMenuOpening(); });
}

void EditCommands::cut() {
  editMenu_.editCut();
  showPasteEnabled();
}

void EditCommands::copy() {
  editMenu_.editCopy();
  showPasteEnabled();
}

void EditCommands::showPasteEnabled() {
  parts_.menus.setEnabled(entry::Editpaste, editMenu_.pasteEnabled());
  parts_.showMenuFlags();
}

void EditCommands::paste() {
  if (!editMenu_.pasteEnabled()) return;
  if (parts_.recordStep(step::kPaste, [&] { return pasteCallIntoRow(); })) return;
  // Into an entry box by the column's rules; elsewhere as it is.
  if (parts_.rows.paste(parts_.ports.clipboard.text())) return;
  editMenu_.editPaste();
}

bool EditCommands::pasteCallIntoRow() {
  EntryRows& rows = parts_.rows;
  const std::optional<BoxId> box = rows.focusedBox();
  if (!box) return false;
  const deedtext::DeedReading reading = deedtext::readDeedBytes(parts_.ports.clipboard.text());
  const deedtext::DeedCall* course = nullptr;
  for (const deedtext::DeedCall& c : reading.calls) {
    if (c.role == deedtext::CallRole::Reference) continue;
    if (course) return false;
    course = &c;
  }
  if (!course) return false;
  const bool whole = course->kind == deedtext::CallKind::Line ? course->bearing && course->distance
                                                              : course->radius && (course->arc || course->chord);
  const deedtext::DeedRows deedRows = deedtext::deedRows(reading, parts_.driver.scale().unit);
  if (!whole || deedRows.rows.size() != 1) return false;
  const int tableRow = rows.focusScroll() + box->row;
  for (int k = NS; k <= LR; ++k) {
    const std::string& text = deedRows.rows[0].field(k);
    rows.setFieldText(box->row, k, text);
    parts_.table.setCell(tableRow, k, text);
  }
  return true;
}

void EditCommands::copyLegal() {
  EntryRows& rows = parts_.rows;
  // A box being typed into stores its text first, as on any focus move, so
  // that the description holds the call the user sees; the focus goes back.
  const std::optional<BoxId> typing = rows.focusedBox();
  if (typing) rows.leaveEntryRows();
  // The description of the whole table as it stands: RowExtent recomputed
  // and the map drawn first, as before a printout, so that every row is
  // walked and the map shows what the text says.
  parts_.table.getHighest();
  parts_.redraw();
  const LegalDescription description =
      legalDescription(parts_.table, parts_.driver.courseList(), parts_.driver.scale().unit, DescriptionStyle::Symbols);
  if (typing) rows.focusField(typing->row, typing->col);
  if (!description.failure.empty()) {
    parts_.ports.dialogs.messageBox(description.failure, Buttons::OK, Icon::Exclamation);
    return;
  }
  // Lines ended by CR LF, as every text the program copies.
  parts_.ports.clipboard.clear();
  parts_.ports.clipboard.setText(descriptionText(description, "\r\n"));
}

void EditCommands::clearLine() {
  if (!parts_.ports.dialogs.askOkCancel(kClearLineQuestion)) return;
  parts_.recordStep(step::kClearLine, [&] {
    EntryRows& rows = parts_.rows;
    const int r = rows.currentRow();
    for (int k = NS; k <= Tag; ++k) parts_.ports.entries.setBoxText(r, k, "");
    parts_.ports.view.setAcresbox("");
    rows.focusField(r, NS);
    parts_.table.clearRow(rows.scrollValue() + r);
    return true;
  });
}

void EditCommands::clearAll() {
  if (!parts_.ports.dialogs.askOkCancel(kClearAllQuestion)) return;
  parts_.recordStep(step::kClearAll, [&] {
    parts_.clearTable();
    return true;
  });
  parts_.documents->replacedByNew();
}

void EditCommands::onMenuOpening() {
  editMenu_.onOpening();
  parts_.steps.showEnabled();
  parts_.menus.setEnabled(entry::Editcut, editMenu_.cutEnabled());
  parts_.menus.setEnabled(entry::Editcopy, editMenu_.copyEnabled());
  parts_.menus.setEnabled(entry::Editpaste, editMenu_.pasteEnabled());
  parts_.showMenuFlags();
}

}  // namespace quorvel
