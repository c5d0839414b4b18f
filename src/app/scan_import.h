// "Import &Scanned Deed..." as the controller runs it: the recognition is
// long work that must not stop the window, so it runs through a port that
// does it off the window's thread with a progress box and Cancel, and the
// scan engines are found through another (the window loads the module the
// first time; the tests hand in engines of their own).
// Interface only: the window and the tests implement it.
#pragma once

#include <functional>
#include <string>

#include "scan/scan_engines.h"

namespace quorvel {

inline constexpr const char* kScanOpenTitle = "Import Scanned Deed";
inline constexpr const char* kScanFilter =
    "Scanned deeds(*.pdf;*.png;*.jpg;*.jpeg;*.tif;*.tiff)|*.pdf;*.png;*.jpg;*.jpeg;*.tif;*.tiff|"
    "PDF(*.pdf)|*.pdf|Page images(*.png;*.jpg;*.jpeg;*.tif;*.tiff)|*.png;*.jpg;*.jpeg;*.tif;*.tiff|"
    "All files(*.*)|*.*";
inline constexpr const char* kScanProgressLabel = "Reading the scanned deed...";
inline constexpr const char* kScanPagesPrompt = "Which pages hold the deed? (for example 3-5)";

class LongWork {
 public:
  virtual ~LongWork() = default;

  // Runs `work` on a thread of its own and returns when it is done, showing
  // `label` and the share done (control.work of 100 per page, of `pages`
  // pages, once they are known) meanwhile; Cancel sets control.cancel. The
  // window goes on painting and answering while it runs.
  virtual void run(const std::string& label, scan::ScanControl& control, const std::atomic<int64_t>& pages,
                   const std::function<void()>& work) = 0;
};

struct ScanPorts {
  LongWork* work = nullptr;
  // The scan engines, or nothing with `problem` saying why.
  std::function<scan::ScanEngines*(std::string& problem)> engines;
};

}  // namespace quorvel
