#include "scan/scan_reading.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
  if (!word.repair.empty()) return word.repair + " in the word " + wordLabel(word);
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

// The recognition's second choices for the characters of the words, as the
// reader takes offers: a word's characters are its symbols' one after
// another. An edited word's choices are gone with what was recognised.
std::vector<deedtext::Alternative> offers(const ScannedDeed& deed) {
  std::vector<deedtext::Alternative> out;
  for (const WordRef& ref : deed.words) {
    if (ref.edited) continue;
    const ScanWord& w = deed.pages[ref.page].words[ref.word];
    std::vector<deedtext::Alternative> mine;
    size_t at = ref.start;
    for (const SymbolChoices& s : w.symbols) {
      const size_t end = at + decodeDeedText(s.chosen).size();
      for (const std::string& other : s.others) mine.push_back({at, end, decodeDeedText(other)});
      at = end;
    }
    if (at == ref.end) out.insert(out.end(), mine.begin(), mine.end());
  }
  return out;
}

// The reader's doubtful repairs go to the words they changed; the calls
// holding a doubtful word say which word and why.
void tieCalls(ScannedDeed& deed) {
  for (const WordRef& ref : deed.words) deed.pages[ref.page].words[ref.word].repair.clear();
  for (const deedtext::TextRepair& r : deed.reading.repairs) {
    if (!r.doubtful) continue;
    for (size_t i : wordsIn(deed.words, r.start, r.end)) {
      std::string& why = deed.pages[deed.words[i].page].words[deed.words[i].word].repair;
      if (why.find(r.reason) == std::string::npos) why += (why.empty() ? "" : "; ") + r.reason;
    }
  }
  deed.callWords.clear();
  for (deedtext::DeedCall& call : deed.reading.calls) {
    std::vector<size_t> mine = wordsIn(deed.words, call.start, call.end);
    // The reader's reason for a repair names the characters; it is told with
    // the words and pages they stand in ("read \"2OO\" as 200 in the word
    // “2OO.00” (page 1)"), a repair over two words with both.
    std::vector<std::pair<std::string, std::string>> repaired;  // reason, words
    for (size_t i : mine) {
      const WordRef& ref = deed.words[i];
      if (!doubtful(deed, ref)) continue;
      const ScanWord& w = deed.pages[ref.page].words[ref.word];
      if (w.repair.empty() || call.reason.find(w.repair) == std::string::npos) {
        call.addDoubt(wordDoubt(w));
        continue;
      }
      auto it = std::find_if(repaired.begin(), repaired.end(), [&](const auto& r) { return r.first == w.repair; });
      if (it == repaired.end()) {
        repaired.emplace_back(w.repair, " in the word " + wordLabel(w));
      } else {
        it->second += " and " + wordLabel(w);
      }
    }
    for (const auto& [reason, words] : repaired) {
      call.reason.insert(call.reason.find(reason) + reason.size(), words);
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
  deed.reading = deedtext::readDeedText(std::move(laid.text), offers(deed));
  tieCalls(deed);
  return deed;
}

void rereadScannedDeed(ScannedDeed& deed, std::u32string text, std::vector<WordRef> words) {
  deed.words = std::move(words);
  deed.reading = deedtext::readDeedText(std::move(text), offers(deed));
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
