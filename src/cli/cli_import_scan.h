// quorvel-cli import-scan: a scanned deed (a page image or a PDF) read into
// calls, printed as a listing or as import-text's JSON with the recognised
// text and each call's words and places on the pages, and written as a map
// data file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quorvel::cli {

// args are the tool's arguments with "import-scan" first. Exit status: 0
// every call read with certainty, 1 some uncertain or unread, 2 a usage error
// or a file that is no readable scan of a deed (the message says why).
// `modulePath` names the recognition module's file instead of the usual
// places (scan_module.h).
int runImportScan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const std::string& modulePath = "");

}  // namespace quorvel::cli
