#include "output/page_text.h"

#include "output/print_host.h"

namespace quorvel {

PrinterFont PrinterFont::of(const PrinterSurface& printer) {
  return PrinterFont{printer.fontName(), printer.fontSize(), printer.fontBold()};
}

void PrinterFont::restore(PrinterSurface& printer) const {
  printer.setFontName(name);
  printer.setFontSize(size);
  printer.setFontBold(bold);
}

namespace {

void wrapLine(PrinterSurface& printer, std::string_view rest, double limit) {
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    std::string_view word = rest;
    if (blank == std::string_view::npos) {
      rest = {};
    } else {
      word = rest.substr(0, blank + 1);
      rest.remove_prefix(blank + 1);
    }
    const std::string w(word);
    if (printer.currentX() + printer.textWidth(w) > limit) printer.print("");
    printer.printKeep(w);
  }
}

}  // namespace

void printWrapped(PrinterSurface& printer, std::string_view text, double limit) {
  // The description box keeps the user's line breaks; on paper each starts a
  // new line rather than being printed as a stray character.
  for (;;) {
    const size_t brk = text.find_first_of("\r\n");
    if (brk == std::string_view::npos) {
      wrapLine(printer, text, limit);
      return;
    }
    wrapLine(printer, text.substr(0, brk), limit);
    size_t next = brk + 1;
    if (text[brk] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
    printer.print("");
  }
}

std::string printFailureText(const std::string& reason) { return kPrintFailed + reason + "."; }

}  // namespace quorvel
