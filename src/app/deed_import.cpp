#include "app/deed_import.h"

#include <algorithm>
#include <thread>

#include "app/plotter_parts.h"
#include "deedtext/deed_rows.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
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

void DeedImport::importScan() {
  if (!parts_.ports.deedText || !parts_.ports.scanning.work || !parts_.ports.scanning.engines)
    return parts_.notAvailable();
  if (!parts_.ports.files) return;
  const FileDialogRequest request{kScanFilter, 1, parts_.documents->dialogDirectory(), lastScanFile_};
  const std::optional<std::string> chosen = parts_.ports.files->openFileName(request);
  if (!chosen || chosen->empty()) return;
  lastScanFile_ = *chosen;
  auto say = [this](const std::string& utf8) {
    parts_.ports.dialogs.messageBox(utf8ToCp1252(utf8), Buttons::OK, Icon::Exclamation);
  };

  std::string problem;
  scan::ScanEngines* engines = parts_.ports.scanning.engines(problem);
  if (!engines) return say(problem);

  scan::ScanRequest scanRequest;
  scanRequest.wantPictures = true;
  scanRequest.jobs = scanJobs();
  scan::ScanOutcome outcome;
  for (;;) {
    scan::ScanControl control;
    std::atomic<int64_t> pages{0};
    parts_.ports.scanning.work->run(kScanProgressLabel, control, pages, [&] {
      outcome = scan::scanFile(*engines, *chosen, scanRequest, control,
                               [&pages](size_t n) { pages = static_cast<int64_t>(n); });
    });
    if (outcome.cancelled) return;
    // A long file: the pages that hold the deed are asked for.
    if (!outcome.problem.empty() && scanRequest.pages.empty() && outcome.pagesInFile > scanRequest.limits.maxPages) {
      const std::string answer =
          parts_.ports.dialogs.inputBox(utf8ToCp1252(outcome.problem) + "\r\n\r\n" + kScanPagesPrompt, kScanOpenTitle,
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
  DeedTextForm form(parts_.driver.scale().unit);
  form.setScan(std::move(deed));
  show(form);
}

void DeedImport::pasteLegal() {
  if (!parts_.ports.deedText) return parts_.notAvailable();
  DeedTextForm form(parts_.driver.scale().unit);
  form.setText(parts_.ports.clipboard.unicodeText());
  show(form);
}

void DeedImport::importText() {
  if (!parts_.ports.deedText) return parts_.notAvailable();
  const std::optional<std::string> text = openTextFile();
  if (!text) return;
  DeedTextForm form(parts_.driver.scale().unit);
  form.setText(*text);
  show(form);
}

void DeedImport::show(DeedTextForm& form) {
  const DeedTextActions actions{[this] { return openTextFile(); }, [this](const DeedTextForm& f) { return insert(f); }};
  parts_.ports.deedText->showDeedText(form, actions);
}

std::optional<std::string> DeedImport::openTextFile() {
  if (!parts_.ports.files) return std::nullopt;
  const FileDialogRequest request{kDeedTextFilter, 1, parts_.documents->dialogDirectory(), lastTextFile_};
  const std::optional<std::string> chosen = parts_.ports.files->openFileName(request);
  if (!chosen || chosen->empty()) return std::nullopt;
  lastTextFile_ = *chosen;
  return readTextFile(*chosen);
}

std::optional<std::string> DeedImport::readTextFile(const std::string& path) {
  const FileRead read = readWholeFile(path, kDeedTextFileLimit);
  if (!read.bytes) {
    const std::string message =
        read.problem == ReadProblem::TooLarge ? std::string(kDeedTextTooLarge) : openFailedMessage(path, read);
    parts_.ports.dialogs.messageBox(message, Buttons::OK, Icon::Exclamation);
    return std::nullopt;
  }
  // UTF-8, or Windows-1252 when the bytes are no UTF-8.
  return deedtext::toUtf8(deedtext::decodeDeedText(*read.bytes));
}

bool DeedImport::openDescription(const std::string& path) {
  const bool text = path.size() > 4 &&
                    (path.compare(path.size() - 4, 4, ".txt") == 0 || path.compare(path.size() - 4, 4, ".TXT") == 0);
  if (!text) return parts_.documents->openFile(path, true);
  if (!parts_.ports.deedText) {
    parts_.notAvailable();
    return false;
  }
  const std::optional<std::string> read = readTextFile(path);
  if (!read) return false;
  lastTextFile_ = path;
  DeedTextForm form(parts_.driver.scale().unit);
  form.setText(*read);
  show(form);
  return true;
}

// Insert replaces the whole document's table, so unsaved work is offered to
// be saved first; Cancel there leaves the dialog open.
bool DeedImport::insert(const DeedTextForm& form) {
  if (!form.canInsert()) return false;
  if (!parts_.documents->saveQuestion()) return false;
  return parts_.recordStep(step::kInsertDeedText, [&] {
    parts_.rows.leaveEntryRows();
    deedtext::putDeedRows(form.rows(), parts_.table);
    parts_.ports.view.setHeaderText(form.header());
    // Lengths in metres want the metre unit; in feet, feet or "Other" alike.
    if ((form.unit() == Unit::Meters) != (parts_.driver.scale().unit == Unit::Meters))
      parts_.selectUnit(static_cast<int>(form.unit()));
    parts_.showWholeNewTable();
    return true;
  });
}

}  // namespace quorvel
