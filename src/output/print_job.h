// The job both printouts run: the print dialog's copies, each printed until
// the printer reports a failure, and the failure shown.
// Header only: a function template.
#pragma once

#include <string>

#include "output/page_text.h"
#include "output/print_host.h"
#include "platform/dialogs.h"
#include "render/drawing_surface.h"

namespace quorvel {

// As many copies as the print dialog asks for, none when it is cancelled.
// The job opens with its first output; when that works, `makeScope(printer)`
// sets up what the copies change (its destructor puts it back, however they
// end) and `printCopy(printer)` prints one copy after another until the
// printer reports a failure. The host then hands on whatever it holds back,
// and a failure of either is shown as the printout's message.
template <typename MakeScope, typename PrintCopy>
void runPrintJob(PrintHost& host, Dialogs& dialogs, MakeScope makeScope, PrintCopy printCopy) {
  const int copies = host.printDialog();
  if (copies <= 0) return;
  PrinterSurface& printer = host.printer();

  printer.print("");
  std::string failure = printer.jobError();
  if (failure.empty()) {
    const auto scope = makeScope(printer);
    for (int copy = 0; copy < copies && failure.empty(); ++copy) {
      printCopy(printer);
      failure = printer.jobError();
    }
  }
  const std::string handedOn = host.printoutDone();
  if (failure.empty()) failure = handedOn;
  if (!failure.empty()) dialogs.messageBox(printFailureText(failure), Buttons::OK, Icon::Exclamation);
}

}  // namespace quorvel
