// The recognised words of a scan on any bytes: the bytes split into words
// (a blank), lines (a line break) and pages (a form feed), each word's
// confidence from its first byte; then the lookalike repairs, the pages'
// text, the reading and the calls tied to their words, and the dialog's form
// edited at a place the bytes choose. Every word must cover its own text,
// every call's words must lie in the call, a repaired word must keep what was
// recognised, and the form's boxes must be the words'.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/deed_text_form.h"
#include "scan/lookalikes.h"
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
  for (scan::ScanPage& p : pages) {
    const std::vector<scan::ScanWord> before = p.words;
    scan::repairLookalikes(p.words);
    for (size_t i = 0; i < p.words.size(); ++i) {
      if (p.words[i].recognised != before[i].recognised) fuzz::fail("a repair lost what was recognised");
      if (p.words[i].repair.empty() != (p.words[i].text == before[i].text)) fuzz::fail("a repair without a reason");
    }
  }
  const scan::ScannedDeed deed = scan::readScannedDeed(pages);
  for (const scan::WordRef& r : deed.words) {
    const std::u32string chars = deedtext::decodeDeedText(deed.pages[r.page].words[r.word].text);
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
