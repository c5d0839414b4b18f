// The parts of the loadable scan module (scan_engines.h), each over one
// library: page images through Leptonica, PDFs through Poppler, recognition
// through Leptonica's clean-up and Tesseract. Only the module includes this.
#pragma once

#include <memory>
#include <string>

#include "scan/scan_engines.h"

struct Pix;  // Leptonica's picture

namespace quorvel::scan::engine {

// The messages of a file that cannot be read; the module and its tests share
// them.
inline constexpr const char* kNotAScan = "The file is neither a page image (PNG, JPEG, TIFF) nor a PDF.";
inline constexpr const char* kDamagedPdf = "The PDF cannot be read: it is damaged.";
inline constexpr const char* kLockedPdf =
    "The PDF is protected by a password, and Quorvel cannot open it. Save it again without the password and "
    "import that copy.";
inline constexpr const char* kNoPages = "The file holds no pages.";

// Page images: PNG, JPEG, TIFF (every page of it) and the other formats
// Leptonica reads. `path` is known to be no PDF.
OpenedSource openPageImages(const std::string& path, const ScanLimits& limits);

// A PDF: each page's text layer where it has one, else the page drawn at
// kScanDpi for recognition.
OpenedSource openPdf(const std::string& path, const ScanLimits& limits, bool wantPictures);

std::unique_ptr<PageRecognizer> newTesseractRecognizer(std::string& problem);

// "Page 3 is 20000 x 20000 pixels: ..." when a page of w x h pixels is beyond
// the limits, else empty.
std::string oversizeProblem(int page, int64_t w, int64_t h, const ScanLimits& limits);

// An 8-bit Leptonica picture as a grey image.
GreyImage greyOf(Pix* grey);

// Leptonica and Poppler print their complaints; the messages the program
// shows say what matters.
void quietLibraries();

// Tesseract's loops run on the calling thread alone; every thread that
// recognises a page calls it first.
void serialInnerLoops();

}  // namespace quorvel::scan::engine
