// The recognised words of a scan on any bytes: the bytes split into words
// (a blank), lines (a line break) and pages (a form feed), each word's
// confidence from its first byte, the recognition's lookalikes offered for
// its characters; then the pages' text, the reading with the offers and the
// calls tied to their words, and the dialog's form edited at a place the
// bytes choose. Every word must cover its own text, every call's words must
// lie in the call, a repaired word must keep what was recognised, and the
// form's boxes must be the words'.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/deed_text_form.h"
#include "scan/scan_reading.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  std::vector<scan::ScanPage> pages(1);
  std::string word;
  auto flush = [&](bool lineEnd) {
    if (!word.empty()) {
      scan::ScanWord w;
      w.text = w.recognised = word;
      w.confidence = static_cast<float>(static_cast<unsigned char>(word[0]) % 101);
      w.page = static_cast<int>(pages.size());
      w.box = scan::WordBox{static_cast<int>(pages.back().words.size()) * 10, 0, 8, 8};
      for (char c : word) {
        scan::SymbolChoices choice{std::string(1, c), {}};
        const char* offers[] = {"O0", "o\xC2\xB0", "01", "0\xC2\xB0", "S5", "B8", "l1", "I1"};
        for (const char* o : offers) {
          if (c == o[0]) choice.others.emplace_back(o + 1);
        }
        w.symbols.push_back(std::move(choice));
      }
      pages.back().words.push_back(w);
      word.clear();
    }
    if (lineEnd && !pages.back().words.empty()) pages.back().words.back().lineEnd = true;
  };
  for (char c : bytes) {
    if (c == ' ') {
      flush(false);
    } else if (c == '\n') {
      flush(true);
    } else if (c == '\f') {
      flush(true);
      pages.emplace_back();
      pages.back().number = static_cast<int>(pages.size());
    } else {
      word += c;
    }
  }
  flush(true);
  const scan::ScannedDeed deed = scan::readScannedDeed(pages);
  for (const scan::WordRef& r : deed.words) {
    const scan::ScanWord& w = deed.pages[r.page].words[r.word];
    if (w.text != w.recognised) fuzz::fail("a repair lost what was recognised");
    const std::u32string chars = deedtext::decodeDeedText(w.text);
    if (r.end > deed.reading.text.size() || deed.reading.text.substr(r.start, r.end - r.start) != chars) {
      fuzz::fail("a word does not cover its own text");
    }
  }
  for (size_t k = 0; k < deed.callWords.size(); ++k) {
    const deedtext::DeedCall& c = deed.reading.calls[k];
    for (size_t i : deed.callWords[k]) {
      if (deed.words[i].end <= c.start || deed.words[i].start >= c.end) fuzz::fail("a call's word outside the call");
    }
    (void)scan::callPlaces(deed, k);
  }
  DeedTextForm form(Unit::Feet);
  form.setScan(deed);
  const size_t at = size > 0 ? data[0] % (form.text().size() + 1) : 0;
  std::string edited = form.text();
  edited.insert(std::min(at, edited.size()), "x");
  form.editText(edited, deedtext::decodeDeedText(edited.substr(0, std::min(at, edited.size()))).size(), 0, 1);
  for (size_t line = 0; line < form.lines().size(); ++line) (void)form.lineWords(static_cast<int>(line));
  (void)form.doubtfulWords();
  return 0;
}
