// "Import &Scanned Deed...": a page image or a PDF chosen, its pages read off
// the window's thread with a progress box and Cancel, and the legal
// description dialog opened on the recognised text with the pages beside it.
// Whatever stops the import (a locked or damaged PDF, a page too large, a
// blank page, a page that holds no deed) is said in a message, and nothing
// is inserted.
#include <algorithm>
#include <thread>

#include "app/plotter.h"
#include "io/cp1252_text.h"
#include "scan/scan_job.h"
#include "scan/scan_reading.h"

namespace quorvel {

namespace {

// Pages recognised at once: a page is one thread's work, and a few pages
// read together keep a deed of several pages short without taking over the
// machine.
int scanJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

}  // namespace

void Plotter::mnuImportScan() {
  if (!ports_.deedText || !ports_.scanning.work || !ports_.scanning.engines) return notAvailable();
  if (!ports_.files) return;
  const FileDialogRequest request{kScanFilter, 1, documents_->dialogDirectory(), lastScanFile_};
  const std::optional<std::string> chosen = ports_.files->openFileName(request);
  if (!chosen || chosen->empty()) return;
  lastScanFile_ = *chosen;
  auto say = [this](const std::string& utf8) {
    ports_.dialogs.messageBox(utf8ToCp1252(utf8), Buttons::OK, Icon::Exclamation);
  };

  std::string problem;
  scan::ScanEngines* engines = ports_.scanning.engines(problem);
  if (!engines) return say(problem);

  scan::ScanRequest scanRequest;
  scanRequest.wantPictures = true;
  scanRequest.jobs = scanJobs();
  scan::ScanOutcome outcome;
  for (;;) {
    scan::ScanControl control;
    std::atomic<int64_t> pages{0};
    ports_.scanning.work->run(kScanProgressLabel, control, pages, [&] {
      outcome = scan::scanFile(*engines, *chosen, scanRequest, control,
                               [&pages](size_t n) { pages = static_cast<int64_t>(n); });
    });
    if (outcome.cancelled) return;
    // A long file: the pages that hold the deed are asked for.
    if (!outcome.problem.empty() && scanRequest.pages.empty() && outcome.pagesInFile > scanRequest.limits.maxPages) {
      const std::string answer =
          ports_.dialogs.inputBox(utf8ToCp1252(outcome.problem) + "\r\n\r\n" + kScanPagesPrompt, kScanOpenTitle,
                                  "1-" + std::to_string(scanRequest.limits.maxPages));
      if (answer.empty()) return;
      const std::optional<std::vector<int>> chosenPages = scan::parsePageList(answer);
      if (!chosenPages) return say("\"" + answer + "\" is no list of pages: give them as 3-5, 4 or 1,3-6.");
      scanRequest.pages = *chosenPages;
      continue;
    }
    break;
  }
  if (!outcome.problem.empty()) return say(outcome.problem);
  scan::ScannedDeed deed = scan::readScannedDeed(std::move(outcome.pages));
  if (deed.reading.calls.empty()) return say(scan::kNoCallsFound);
  DeedTextForm form(driver_.unit());
  form.setScan(std::move(deed));
  showDeedText(form);
}

}  // namespace quorvel
