// A print host that answers the print dialog from the test and prints on a
// recording surface the size of a letter page.
#pragma once

#include <string>
#include <vector>

#include "output/print_host.h"
#include "support/recording_surface.h"

namespace quorvel::test {

class FakePrintHost : public PrintHost {
 public:
  RecordingSurface page{12240, 15840};
  int copies = 1;  // what the dialog answers; 0 is Cancel
  int dialogs = 0;
  std::vector<bool> busy;  // every change of the busy pointer
  int done = 0;
  std::string doneFailure;  // what printoutDone reports
  int optionDialogs = 0;
  PrintOptions* optionsShown = nullptr;

  int printDialog() override {
    ++dialogs;
    return copies;
  }
  PrinterSurface& printer() override { return page; }
  void setBusy(bool on) override { busy.push_back(on); }
  std::string printoutDone() override {
    ++done;
    return doneFailure;
  }
  void showPrintOptions(PrintOptions& options) override {
    ++optionDialogs;
    optionsShown = &options;
  }
};

}  // namespace quorvel::test
