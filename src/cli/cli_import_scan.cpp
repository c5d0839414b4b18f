#include "cli/cli_import_scan.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "cli/cli_import_text.h"
#include "scan/scan_job.h"
#include "scan/scan_module.h"
#include "scan/scan_reading.h"

namespace quorvel::cli {

namespace {

using nlohmann::json;
using namespace quorvel::scan;

const char* kUsage =
    "Usage: quorvel-cli import-scan FILE.{pdf,png,jpg,tif} [--pages 1-3] [--json] [-o OUT.map]\n"
    "                               [--unit feet|meters] [--jobs N]\n"
    "\n"
    "Reads a scanned deed into its calls: a page image (PNG, JPEG, TIFF with all its\n"
    "pages) or a PDF (a page's own text where it has one, else the page recognised).\n"
    "  --pages LIST      the pages to read, as 1-3 or 2 or 1,4-6 (default: all)\n"
    "  --json            print import-text's JSON with the recognised \"text\", the\n"
    "                    \"pages\" and per call its \"words\" and \"places\" on the pages\n"
    "  -o, --output FILE write the calls as a map data file, without the calls whose\n"
    "                    rows the entry rules refuse (each named with why)\n"
    "  --unit U          feet or meters (default: meters when every length is in metres)\n"
    "  --jobs N          pages recognised at once (1 to 64, default 1)\n"
    "Word boxes are [x, y, width, height] in pixels of the page as recognised\n"
    "(after the deskew), from its top left corner.\n"
    "At most 50 pages are read in one import, of at most 12,000 pixels a side and\n"
    "60 million pixels each; a page's recognition stops after 60 seconds.\n"
    "Exit status: 0 every call read with certainty, 1 some uncertain, unread or left\n"
    "out, or none found on the pages (blank pages, a letter), 2 bad arguments, or a\n"
    "file that is no readable page image or PDF.\n";

json boxJson(const WordBox& b) { return json::array({b.x, b.y, b.width, b.height}); }

json scanDocument(const ScannedDeed& deed, Unit unit) {
  json doc = importTextDocument(deed.reading, unit);
  doc["text"] = deedtext::toUtf8(deed.reading.text);
  json pages = json::array();
  for (const ScanPage& p : deed.pages) {
    pages.push_back({{"page", p.number},
                     {"width", p.width},
                     {"height", p.height},
                     {"dpi", p.dpi},
                     {"text_layer", p.textLayer},
                     {"skew", p.skewDegrees},
                     {"words", p.words.size()}});
  }
  doc["pages"] = std::move(pages);
  json& calls = doc["calls"];
  for (size_t k = 0; k < deed.callWords.size() && k < calls.size(); ++k) {
    json words = json::array();
    for (size_t i : deed.callWords[k]) {
      const ScanWord& w = deed.pages[deed.words[i].page].words[deed.words[i].word];
      json j = {{"text", w.text},
                {"page", w.page},
                {"box", boxJson(w.box)},
                {"confidence", std::round(w.confidence * 10) / 10}};
      if (!w.repair.empty()) {
        j["recognised"] = w.recognised;
        j["repair"] = w.repair;
      }
      words.push_back(std::move(j));
    }
    json places = json::array();
    for (const PlacedBox& p : callPlaces(deed, k)) places.push_back({{"page", p.page}, {"box", boxJson(p.box)}});
    calls[k]["words"] = std::move(words);
    calls[k]["places"] = std::move(places);
  }
  return doc;
}

int parseJobs(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || n > 64) throw UsageError("bad --jobs '" + text + "': give 1 to 64");
    n = n * 10 + (c - '0');
  }
  if (text.empty() || n < 1 || n > 64) throw UsageError("bad --jobs '" + text + "': give 1 to 64");
  return n;
}

}  // namespace

int runImportScan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const std::string& modulePath) {
  ImportArguments a;
  bool pagesGiven = false;
  ScanRequest request;
  const int usage = runGuarded(out, err, [&] {
    OptionScanner scan(args, 1);
    while (scan.next()) {
      const std::string& arg = scan.name();
      if (takeImportArgument(scan, a)) continue;
      if (arg == "--help" || arg == "-h") {
        out << kUsage;
        return 0;
      } else if (arg == "--pages") {
        const std::string list = scan.value();
        const std::optional<std::vector<int>> pages = parsePageList(list);
        if (!pages) throw UsageError("bad --pages '" + list + "': give pages as 1-3, 2 or 1,4-6");
        request.pages = *pages;
        pagesGiven = true;
      } else if (arg == "--jobs") {
        request.jobs = parseJobs(scan.value());
      } else {
        throw UsageError("unknown option '" + arg + "'");
      }
    }
    if (!a.fileSeen) throw UsageError("import-scan needs a page image or a PDF (see import-scan --help)");
    return -1;  // the arguments are read: go on
  });
  if (usage >= 0) return usage;

  std::string problem;
  ScanEngines* engines = loadScanEngines(problem, modulePath);
  if (!engines) {
    err << "quorvel-cli: " << problem << '\n';
    return 2;
  }
  ScanControl control;
  const std::string& file = a.file;
  const std::string& output = a.output;
  try {
    refuseWritingOver(file, output);
  } catch (const UsageError& e) {
    err << "quorvel-cli: " << e.what() << '\n';
    return 2;
  }
  ScanOutcome outcome = scanFile(*engines, file, request, control);
  if (!outcome.problem.empty()) {
    err << "quorvel-cli: " << file << ": " << outcome.problem;
    if (!pagesGiven && outcome.pagesInFile > request.limits.maxPages) err << " (--pages)";
    err << '\n';
    // Blank pages were read, and hold no text: the content's problem. Any
    // other problem is the file's (no picture, damaged, too large).
    return outcome.blankPages.empty() ? kUsageOrFileError : kContentProblem;
  }
  const ScannedDeed deed = readScannedDeed(std::move(outcome.pages));
  if (deed.reading.calls.empty()) {
    err << "quorvel-cli: " << file << ": " << kNoCallsFound << '\n';
    return kContentProblem;
  }
  for (int blank : outcome.blankPages) err << "quorvel-cli: " << file << ": page " << blank << " is blank\n";
  const Unit u = a.unit ? *a.unit : defaultImportUnit(deed.reading);
  DeedMapWritten map;
  if (!output.empty()) {
    map = writeDeedMap(deed.reading, u, output, err);
    if (!map.written) {
      err << "quorvel-cli: cannot write '" << output << "': " << map.reason << '\n';
      return kUsageOrFileError;
    }
  }
  if (a.json) {
    out << scanDocument(deed, u).dump(2) << '\n';
  } else if (output.empty()) {
    listCalls(deed.reading, u, out);
  }
  out.flush();
  return deed.reading.allCertain() && map.callsLeftOut == 0 ? kDone : kContentProblem;
}

}  // namespace quorvel::cli
