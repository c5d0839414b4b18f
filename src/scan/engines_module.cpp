// The loadable module's entry point: a file is told apart by its first bytes
// (a PDF begins with "%PDF-" within its first kilobyte), never by its name.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "scan/engine_parts.h"

namespace quorvel::scan::engine {

namespace {

bool looksLikePdf(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[1024];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  for (size_t i = 0; i + 5 <= n; ++i) {
    if (std::memcmp(head + i, "%PDF-", 5) == 0) return true;
  }
  return false;
}

class Engines : public ScanEngines {
 public:
  OpenedSource open(const std::string& path, const ScanLimits& limits, bool wantPictures) override {
    quietLibraries();
    OpenedSource out;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      out.problem = "The file cannot be opened.";
      return out;
    }
    if (st.st_size > limits.maxFileBytes) {
      out.problem = "The file is too large to be a scanned deed (" + std::to_string(st.st_size >> 20) +
                    " MB; at most " + std::to_string(limits.maxFileBytes >> 20) + " MB).";
      return out;
    }
    if (st.st_size == 0) {
      out.problem = kNotAScan;
      return out;
    }
    return looksLikePdf(path) ? openPdf(path, limits, wantPictures) : openPageImages(path, limits);
  }

  std::unique_ptr<PageRecognizer> recognizer(std::string& problem) override {
    quietLibraries();
    return newTesseractRecognizer(problem);
  }
};

}  // namespace

}  // namespace quorvel::scan::engine

extern "C" quorvel::scan::ScanEngines* quorvelScanEngines() {
  static quorvel::scan::engine::Engines engines;
  return &engines;
}
