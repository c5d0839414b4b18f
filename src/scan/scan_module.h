// Loading the scan module (scan_engines.h) the first time a scan is read.
#pragma once

#include <string>

#include "scan/scan_engines.h"

namespace quorvel::scan {

// The module's file name, looked for beside the program, then in
// ../lib/quorvel from the program's folder (where it is installed).
inline constexpr const char* kScanModuleName = "quorvel_scan_engines.so";

// The module's engines, loaded once and kept for the rest of the run; nothing
// with `problem` saying why. `path` names the module's file instead of the
// usual places (the tests name the one they built).
ScanEngines* loadScanEngines(std::string& problem, const std::string& path = "");

}  // namespace quorvel::scan
