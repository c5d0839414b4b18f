// Pieces both printouts use: the printer's font as one value, and the word
// wrap of the property description.
#pragma once

#include <string>
#include <string_view>

#include "render/drawing_surface.h"

namespace quorvel {

// The printer's FontName, FontSize and FontBold, saved before a printout
// changes them and put back after it.
struct PrinterFont {
  std::string name;
  double size = 0;
  bool bold = false;

  static PrinterFont of(const PrinterSurface& printer);
  void restore(PrinterSurface& printer) const;
};

// Prints `text` from the current point, keeping the line, word by word: a
// word is the text up to and including a blank (each blank of a run is a word
// of its own), and a word that would end beyond `limit` (user x) first ends
// the line. A word wider than the line stands on a line of its own and runs
// past the limit. A line break in the text (CR LF, LF or CR) ends the line
// there. The current point is left at the end of the last word.
void printWrapped(PrinterSurface& printer, std::string_view text, double limit);

// The message of a printout that could not be made, with its reason.
std::string printFailureText(const std::string& reason);

}  // namespace quorvel
