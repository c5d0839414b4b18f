// What the printouts need of the platform besides the printer page itself:
// the print dialog, the printer it chose, the busy pointer and the print
// options dialog.
// Interface only: the window, quorvel-cli and the tests implement it.
#pragma once

#include <string>

#include "core/map_options.h"
#include "render/drawing_surface.h"

namespace quorvel {

class PrintHost {
 public:
  virtual ~PrintHost() = default;

  // The print dialog: the printer and the number of copies (printing a
  // selection or chosen pages is not offered). Returns the copies chosen, 0
  // when the user cancelled.
  virtual int printDialog() = 0;

  // The page of the printer the dialog chose. Each copy is a job of its own:
  // EndDoc ends one and the next output starts the next.
  virtual PrinterSurface& printer() = 0;

  // The busy mouse pointer while a printout runs.
  virtual void setBusy(bool busy) = 0;

  // The printout's last job has ended: whatever is still held back (a
  // document printed to a file) is handed on. Returns why that failed, ""
  // when it did not.
  virtual std::string printoutDone() { return {}; }

  // Opens the print options dialog without blocking and returns at once. Its
  // "&OK" stores the boxes into `options`, which outlives the dialog.
  virtual void showPrintOptions(PrintOptions& options) = 0;
};

// The message shown when a print job cannot start or its output cannot be
// written; the reason follows it.
inline constexpr const char* kPrintFailed = "The printout could not be made: ";

}  // namespace quorvel
