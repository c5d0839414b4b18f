// Reading a scanned deed's file: the pages chosen, recognised in parallel,
// each with its words, within the limits of one import.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scan/scan_engines.h"
#include "scan/scan_page.h"

namespace quorvel::scan {

struct ScanRequest {
  std::vector<int> pages;  // 1-based page numbers; empty for every page
  int jobs = 1;            // pages recognised at once
  bool wantPictures = false;
  ScanLimits limits;
};

struct ScanOutcome {
  std::vector<ScanPage> pages;  // in the order asked for
  std::string problem;          // non-empty: nothing was read, and why
  bool cancelled = false;
  int pagesInFile = 0;
  // Pages that held no words at all (1-based).
  std::vector<int> blankPages;
};

// The number of pages `scanFile` will read of a file with `pagesInFile`
// pages: the request's pages, or every page.
size_t pagesToRead(const ScanRequest& request, int pagesInFile);

// Opens `path` and reads the request's pages. Call
// it off the thread that must stay responsive: it returns when the last page
// is done, when `control.cancel` was set (with `cancelled`), or at the first
// problem. `control.work` grows by 100 per page; `onOpened`, when given, is
// told the number of pages to read before the first is read.
ScanOutcome scanFile(ScanEngines& engines, const std::string& path, const ScanRequest& request, ScanControl& control,
                     const std::function<void(size_t pages)>& onOpened = {});

// "1-3", "2", "1,4-6" to page numbers; nothing for a malformed text.
std::optional<std::vector<int>> parsePageList(const std::string& text);

// The message for a file of more pages than one import reads.
std::string tooManyPagesProblem(int pagesInFile, const ScanLimits& limits);

}  // namespace quorvel::scan
