// File > "Ne&w Sheet" and "Open S&heet...": the sheet windows of adjoining
// descriptions, each run by its own controller (app/sheet_controller.h).
#include "app/plotter.h"

namespace quorvel {

void Plotter::mnuNewSheet() {
  if (!ports_.sheets) return notAvailable();
  ports_.sheets->newSheet();
}

void Plotter::mnuOpenSheet() {
  if (!ports_.sheets) return notAvailable();
  ports_.sheets->openSheet();
}

}  // namespace quorvel
