#include "scan/scan_reading.h"

#include <algorithm>
#include <cmath>

namespace quorvel::scan {

using deedtext::decodeDeedText;

PageText layOutPages(const std::vector<ScanPage>& pages) {
  PageText out;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<ScanWord>& words = pages[p].words;
    if (words.empty()) continue;
    if (!out.text.empty()) out.text += U"\n\n";
    for (size_t w = 0; w < words.size(); ++w) {
      const std::u32string chars = decodeDeedText(words[w].text);
      WordRef ref;
      ref.page = p;
      ref.word = w;
      ref.start = out.text.size();
      out.text += chars;
      ref.end = out.text.size();
      out.words.push_back(ref);
      if (w + 1 == words.size()) break;
      out.text += words[w].blockEnd ? U"\n\n" : words[w].lineEnd ? U"\n" : U" ";
    }
  }
  return out;
}

std::vector<size_t> wordsIn(const std::vector<WordRef>& words, size_t start, size_t end) {
  std::vector<size_t> out;
  // Words are in the order of the text: the first that ends after `start`.
  auto it = std::partition_point(words.begin(), words.end(), [&](const WordRef& r) { return r.end <= start; });
  for (; it != words.end() && it->start < end; ++it) {
    if (it->end > start) out.push_back(static_cast<size_t>(it - words.begin()));
  }
  return out;
}

std::string wordLabel(const ScanWord& word) {
  return "\xE2\x80\x9C" + word.recognised + "\xE2\x80\x9D (page " + std::to_string(word.page) + ")";
}

std::string wordDoubt(const ScanWord& word) {
  if (!word.repair.empty()) {
    return "the word " + wordLabel(word) + " was read as \xE2\x80\x9C" + word.text + "\xE2\x80\x9D: " + word.repair;
  }
  if (word.confidence < kLowConfidence) {
    return "the word " + wordLabel(word) + " was recognised with a confidence of only " +
           std::to_string(static_cast<int>(std::lround(word.confidence))) + " %";
  }
  return "";
}

bool doubtful(const ScannedDeed& deed, const WordRef& ref) {
  if (ref.edited) return false;
  return !wordDoubt(deed.pages[ref.page].words[ref.word]).empty();
}

namespace {

void tieCalls(ScannedDeed& deed) {
  deed.callWords.clear();
  for (deedtext::DeedCall& call : deed.reading.calls) {
    std::vector<size_t> mine = wordsIn(deed.words, call.start, call.end);
    for (size_t i : mine) {
      const WordRef& ref = deed.words[i];
      if (!doubtful(deed, ref)) continue;
      call.addDoubt(wordDoubt(deed.pages[ref.page].words[ref.word]));
    }
    deed.callWords.push_back(std::move(mine));
  }
}

}  // namespace

ScannedDeed readScannedDeed(std::vector<ScanPage> pages) {
  ScannedDeed deed;
  deed.pages = std::move(pages);
  PageText laid = layOutPages(deed.pages);
  deed.words = std::move(laid.words);
  deed.reading = deedtext::readDeedText(laid.text);
  tieCalls(deed);
  return deed;
}

void rereadScannedDeed(ScannedDeed& deed, std::u32string text, std::vector<WordRef> words) {
  deed.words = std::move(words);
  deed.reading = deedtext::readDeedText(text);
  tieCalls(deed);
}

std::vector<PlacedBox> callPlaces(const ScannedDeed& deed, size_t call) {
  std::vector<PlacedBox> out;
  if (call >= deed.callWords.size()) return out;
  for (size_t i : deed.callWords[call]) {
    const ScanWord& w = deed.pages[deed.words[i].page].words[deed.words[i].word];
    if (out.empty() || out.back().page != w.page) {
      out.push_back(PlacedBox{w.page, w.box});
      continue;
    }
    WordBox& b = out.back().box;
    const int x1 = std::max(b.x + b.width, w.box.x + w.box.width);
    const int y1 = std::max(b.y + b.height, w.box.y + w.box.height);
    b.x = std::min(b.x, w.box.x);
    b.y = std::min(b.y, w.box.y);
    b.width = x1 - b.x;
    b.height = y1 - b.y;
  }
  return out;
}

}  // namespace quorvel::scan
