// The output commands of the File menu, and the Edit menu's copy of the
// legal description.
#include "app/plotter.h"
#include "output/course_text.h"
#include "output/data_printout.h"
#include "output/legal_description.h"
#include "output/map_bitmap.h"
#include "output/map_printout.h"

namespace quorvel {

void Plotter::mnuPrintOptions() {
  if (!ports_.printing) return notAvailable();
  ports_.printing->showPrintOptions(driver_.printOptions());
}

void Plotter::Fileprint() {
  if (!ports_.printing) return notAvailable();
  quorvel::Fileprint(*ports_.printing, ports_.dialogs, driver_, table_, MapPrintSource{ports_.view.headerText(), ""});
  // The print pass drew on the printer and left the map box blank: the box
  // shows the map again, as it was.
  driver_.repaint();
  ports_.view.mapChanged();
}

void Plotter::Fileprintdata() {
  if (!ports_.printing) return notAvailable();
  quorvel::Fileprintdata(*ports_.printing, ports_.dialogs, table_, ports_.view.headerText());
}

void Plotter::Fileprinttext() { quorvel::Fileprinttext(table_, driver_.courseList(), ports_.clipboard); }

void Plotter::mnuCopyLegal() {
  // A box being typed into stores its text first, as on any focus move, so
  // that the description holds the call the user sees; the focus goes back.
  const std::optional<BoxId> typing = entryRows_->focusedBox();
  if (typing) entryRows_->leaveEntryRows();
  // The description of the whole table as it stands: RowExtent recomputed
  // and the map drawn first, as before a printout, so that every row is
  // walked and the map shows what the text says.
  table_.gethighest();
  redraw();
  const LegalDescription description =
      legalDescription(table_, driver_.courseList(), driver_.unit(), DescriptionStyle::Symbols);
  if (typing) entryRows_->focusField(typing->row, typing->col);
  if (!description.failure.empty()) {
    ports_.dialogs.messageBox(description.failure, Buttons::OK, Icon::Exclamation);
    return;
  }
  // Lines ended by CR LF, as every text the program copies.
  ports_.clipboard.clear();
  ports_.clipboard.setText(descriptionText(description, "\r\n"));
}

void Plotter::filemakebmp() {
  if (!ports_.mapBox) return notAvailable();
  // The copy is of the whole map, however the box is zoomed; the view comes
  // back afterwards.
  const MapView view = driver_.view();
  driver_.fitView();
  ports_.dialogs.show(quorvel::filemakebmp(driver_, *ports_.mapBox, ports_.clipboard));
  if (!view.fitted()) {
    driver_.view() = view;
    driver_.repaint();
  }
  ports_.view.mapChanged();
}

}  // namespace quorvel
