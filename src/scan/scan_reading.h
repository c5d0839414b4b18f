// From recognised pages to the deed's calls: the words are laid out as the
// page's text (a space between words, a line break at the end of a line, an
// empty line between blocks and pages), every word keeping its characters in
// that text, and the text is read by the deed text reader. A call's words are
// the words its characters cover. The recognition's second choices for the
// characters are offered to the reader (deedtext/cleanup.h), whose repairs
// go back to the words they touched; a call that holds a word recognised
// with little confidence, or a word the reader repaired, is uncertain and
// names the word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "deedtext/deed_text.h"
#include "scan/scan_page.h"

namespace quorvel::scan {

// Below this confidence (of 100) a word makes its call uncertain.
inline constexpr float kLowConfidence = 60;

// A word of the pages in the text: pages[page].words[word], at characters
// [start, end) of the text. An edited word was changed by the user after
// recognition: its recognition's doubts no longer count.
struct WordRef {
  size_t page = 0, word = 0;
  size_t start = 0, end = 0;
  bool edited = false;
};

struct PageText {
  std::u32string text;
  std::vector<WordRef> words;  // in the order of the text
};

PageText layOutPages(const std::vector<ScanPage>& pages);

struct ScannedDeed {
  std::vector<ScanPage> pages;
  std::vector<WordRef> words;
  deedtext::DeedReading reading;  // its text is the pages' text
  // Per call of the reading, the indices of its words in `words`.
  std::vector<std::vector<size_t>> callWords;
};

// Lays out, reads and ties the calls to their words.
ScannedDeed readScannedDeed(std::vector<ScanPage> pages);

// Reads `text` again with its words where the user's edits left them (the
// window's corrected text): the calls follow the text, the words follow the
// calls.
void rereadScannedDeed(ScannedDeed& deed, std::u32string text, std::vector<WordRef> words);

// The words whose characters meet [start, end).
std::vector<size_t> wordsIn(const std::vector<WordRef>& words, size_t start, size_t end);

// What makes a word doubtful, in plain English: "the word “4S” (page 1) was
// recognised with a confidence of 41 %"; empty for a sound word.
std::string wordDoubt(const ScanWord& word);

// The word's text and place, "“2OO.00” (page 1)".
std::string wordLabel(const ScanWord& word);

// The words of the pages that are doubtful (low confidence or repaired) and
// not edited since.
bool doubtful(const ScannedDeed& deed, const WordRef& ref);

// The box holding every word of `call` on page number `page`, or none.
struct PlacedBox {
  int page = 1;  // 1-based, in the file
  WordBox box;
};
std::vector<PlacedBox> callPlaces(const ScannedDeed& deed, size_t call);

// A description read from the pages names at least one call; without one the
// pages hold no deed (a picture, a letter) and nothing is to be inserted.
inline constexpr const char* kNoCallsFound =
    "No calls of a land description were found in the recognised text: the pages do not look like a deed.";

}  // namespace quorvel::scan
