// The pages of a scanned deed as recognition gives them: every word with its
// page, its box on the page and its confidence, in reading order.
//
// Boxes are in pixels of the page as it was recognised (after the deskew),
// x to the right and y down from the top left corner; a page read from a PDF's
// text layer has its boxes in pixels at kScanDpi. Texts are UTF-8.
// Header only: plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::scan {

// A page without its own resolution is taken to be at 300 dpi, and PDF pages
// are drawn at it for recognition.
inline constexpr int kScanDpi = 300;

struct WordBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WordBox& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// One position of a word where the recognition weighed other characters: the
// character it chose and the others it considered, best first.
struct SymbolChoices {
  std::string chosen;
  std::vector<std::string> others;
};

struct ScanWord {
  std::string text;        // as it goes into the page's text
  std::string recognised;  // as the recognition gave it
  // The deed text reader's doubtful repairs of its characters ("read \"2OO\"
  // as 200"), once the pages are read; empty for a word read as it stands.
  std::string repair;
  float confidence = 100;  // 0 to 100
  int page = 1;            // 1-based, in the file
  WordBox box;
  bool lineEnd = false;   // the last word of its line
  bool blockEnd = false;  // the last word of its block (a paragraph, a column)
  // The recognition's alternatives, one entry per character it gave: offered
  // to the reader's clean-up, which takes them where the text as recognised
  // cannot be read.
  std::vector<SymbolChoices> symbols;
};

// An 8-bit grey picture, rows top to bottom without padding (0 black).
struct GreyImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
};

struct ScanPage {
  int number = 1;             // 1-based, in the file
  int width = 0, height = 0;  // the recognised page, pixels
  int dpi = kScanDpi;
  bool textLayer = false;  // the words are a PDF's own text, not recognised
  double skewDegrees = 0;  // the rotation the deskew took out
  std::vector<ScanWord> words;
  // The page to show beside the text, reduced: a pixel of `image` is
  // 1 / imageScale page pixels. Empty unless pictures were asked for.
  GreyImage image;
  double imageScale = 1;
};

}  // namespace quorvel::scan
