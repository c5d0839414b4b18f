// The heavy half of scanning, behind one interface: opening page images and
// PDFs (Leptonica, Poppler) and recognising pages (Leptonica's deskew and
// binarisation, Tesseract). It is a module of its own that the program loads
// the first time a scan is read (scan_module.h), so that a start of the window
// or of quorvel-cli pays nothing for these libraries.
//
// Page images are decoded by Leptonica's own readers (PNG, JPEG, TIFF with
// every page, and the rest it knows): they read a file's pixel size before
// decoding it, so an oversized picture is refused before it takes memory, and
// they hand the page straight to the deskew without a conversion.
// Interface only: the module implements it (engines_module.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "scan/scan_page.h"

namespace quorvel::scan {

// How much one import may take: beyond these a file is refused with a message.
struct ScanLimits {
  int maxPages = 50;                        // pages read in one import
  int maxSide = 12000;                      // pixels along either side of a page
  int64_t maxPixels = 60'000'000;           // pixels of one page (a 300 dpi page of 20 x 30 inches)
  int64_t maxFileBytes = int64_t(1) << 30;  // the file itself
  int pageSeconds = 60;                     // the recognition of one page
};

// Shared between the pages being read and whoever waits for them: cancel
// stops every page at its next word, `work` counts the progress in hundredths
// of a page.
struct ScanControl {
  std::atomic<bool> cancel{false};
  std::atomic<int64_t> work{0};
};

// One page of an opened file: a PDF page's own words, or the picture to
// recognise.
struct SourcePage {
  int number = 1;
  std::string problem;  // non-empty: the page could not be read, and why
  bool textLayer = false;
  std::vector<ScanWord> words;  // with textLayer
  GreyImage picture;            // without textLayer (and with it when pictures were asked for)
  int dpi = kScanDpi;
  double pictureScale = 1;  // a picture pixel is 1 / pictureScale page pixels
};

class ScanSource {
 public:
  virtual ~ScanSource() = default;
  virtual int pageCount() const = 0;
  // Page `number` (1-based). May be called from several threads at once.
  virtual SourcePage page(int number) = 0;
};

struct OpenedSource {
  std::unique_ptr<ScanSource> source;
  std::string problem;  // why there is no source
};

struct RecognizedPage {
  std::vector<ScanWord> words;
  int width = 0, height = 0;
  double skewDegrees = 0;
  GreyImage picture;  // the deskewed page, reduced for showing, when asked for
  double pictureScale = 1;
  std::string problem;  // non-empty: recognition did not finish, and why
};

// One recognition engine; each thread reading pages uses one of its own.
class PageRecognizer {
 public:
  virtual ~PageRecognizer() = default;
  virtual RecognizedPage recognize(const GreyImage& page, int dpi, bool wantPicture, const ScanLimits& limits,
                                   ScanControl& control) = 0;
};

class ScanEngines {
 public:
  virtual ~ScanEngines() = default;
  // Opens a page image or a PDF (told apart by their first bytes). With
  // wantPictures, text-layer pages come with a picture to show as well.
  virtual OpenedSource open(const std::string& path, const ScanLimits& limits, bool wantPictures) = 0;
  // A new engine, or nothing with `problem` saying why (no language data).
  virtual std::unique_ptr<PageRecognizer> recognizer(std::string& problem) = 0;
};

}  // namespace quorvel::scan

// The module's one entry point, looked up by name after loading it.
extern "C" quorvel::scan::ScanEngines* quorvelScanEngines();
