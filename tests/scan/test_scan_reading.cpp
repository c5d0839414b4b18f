#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/scan_reading.h"

namespace quorvel::scan {
namespace {

using deedtext::toUtf8;

// A page of words one line each unless `sameLine`, boxes one above the other.
ScanPage page(int number, const std::vector<std::string>& words, float confidence = 95) {
  ScanPage p;
  p.number = number;
  p.width = 2000;
  p.height = 3000;
  int x = 100, y = 100;
  for (const std::string& t : words) {
    ScanWord w;
    w.text = w.recognised = t;
    w.page = number;
    w.confidence = confidence;
    w.box = WordBox{x, y, 20 * static_cast<int>(t.size()), 40};
    x += w.box.width + 20;
    if (x > 1500) {
      w.lineEnd = true;
      x = 100;
      y += 60;
    }
    p.words.push_back(w);
  }
  return p;
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t e = s.find(' ', i);
    out.push_back(s.substr(i, e == std::string::npos ? std::string::npos : e - i));
    if (e == std::string::npos) break;
    i = e + 1;
  }
  return out;
}

TEST(ScanReading, WordsKeepTheirCharactersInThePagesText) {
  std::vector<ScanPage> pages{page(1, {"BEGINNING", "at", "a", "stone;"}), page(2, {"thence", "North"})};
  pages[0].words[1].lineEnd = true;
  pages[0].words[2].blockEnd = true;
  const PageText laid = layOutPages(pages);
  EXPECT_EQ(toUtf8(laid.text), "BEGINNING at\na\n\nstone;\n\nthence North");
  ASSERT_EQ(laid.words.size(), 6u);
  for (const WordRef& r : laid.words) {
    EXPECT_EQ(toUtf8(laid.text.substr(r.start, r.end - r.start)), pages[r.page].words[r.word].text);
  }
  EXPECT_EQ(laid.words[4].page, 1u);
  EXPECT_EQ(laid.words[4].word, 0u);
}

TEST(ScanReading, ACallsWordsAreTheWordsItsCharactersCover) {
  const ScannedDeed deed = readScannedDeed(
      {page(1, split("BEGINNING at a stone; thence North 45°30'00\" East 100.00 feet; thence South 10°00'00\" West "
                     "50.00 feet to the point of beginning."))});
  ASSERT_EQ(deed.reading.calls.size(), 2u);
  ASSERT_EQ(deed.callWords.size(), 2u);
  std::string first;
  for (size_t i : deed.callWords[0]) first += deed.pages[0].words[deed.words[i].word].text + " ";
  EXPECT_NE(first.find("North 45°30'00\" East 100.00"), std::string::npos) << first;
  EXPECT_EQ(first.find("South"), std::string::npos) << first;
  EXPECT_TRUE(deed.reading.allCertain()) << deed.reading.calls[0].reason;
}

TEST(ScanReading, ADoubtfulWordMakesItsCallUncertainAndIsNamed) {
  std::vector<ScanPage> pages{page(1, split("thence North 45°30'00\" East 100.00 feet; thence South 10°00'00\" West "
                                            "50.00 feet; thence East 20.00 feet."))};
  // The first call's distance recognised with little confidence, the second
  // call's bearing repaired by the reader, the third call sound but for a
  // word outside it.
  pages[0].words[4].confidence = 41;
  pages[0].words[8].text = pages[0].words[8].recognised = "1O°00'00\"";
  pages[0].words.back().confidence = kLowConfidence;  // at the threshold: sound
  const ScannedDeed deed = readScannedDeed(pages);
  ASSERT_EQ(deed.reading.calls.size(), 3u);
  const auto& calls = deed.reading.calls;
  EXPECT_TRUE(calls[0].uncertain);
  EXPECT_NE(calls[0].reason.find("\xE2\x80\x9C"
                                 "100.00\xE2\x80\x9D (page 1) was recognised with a confidence of only 41 %"),
            std::string::npos)
      << calls[0].reason;
  EXPECT_TRUE(calls[1].uncertain);
  EXPECT_NE(calls[1].reason.find("read \"1O\" as 10 in the word \xE2\x80\x9C"
                                 "1O°00'00\"\xE2\x80\x9D (page 1)"),
            std::string::npos)
      << calls[1].reason;
  ASSERT_TRUE(calls[1].bearing);
  EXPECT_EQ(calls[1].bearing->angle.deg, 10);
  EXPECT_EQ(deed.pages[0].words[8].text, "1O°00'00\"");  // the page's text is what was recognised
  EXPECT_FALSE(calls[2].uncertain) << calls[2].reason;
}

// The recognition's second choices are the reader's candidates: a figure it
// offered for a letter among figures is taken, and the call names the word;
// the same word without the offer is not read so.
TEST(ScanReading, TheRecognitionsCandidatesGoToTheReader) {
  for (bool offer : {true, false}) {
    std::vector<ScanPage> pages{page(1, split("thence North 45°30'00\" East 1B0.00 feet."))};
    ScanWord& w = pages[0].words[4];
    for (char c : w.text) w.symbols.push_back(SymbolChoices{std::string(1, c), {}});
    if (offer) w.symbols[1].others = {"8", "3"};
    const ScannedDeed deed = readScannedDeed(pages);
    ASSERT_EQ(deed.reading.calls.size(), 1u);
    const auto& call = deed.reading.calls[0];
    const bool read180 = call.distance && call.distance->value == 180;
    EXPECT_EQ(read180, offer) << call.reason;
    EXPECT_TRUE(call.uncertain);
    if (offer) {
      EXPECT_NE(call.reason.find("in the word \xE2\x80\x9C"
                                 "1B0.00\xE2\x80\x9D (page 1)"),
                std::string::npos)
          << call.reason;
      EXPECT_EQ(deed.pages[0].words[4].repair.empty(), false);
    }
  }
}

TEST(ScanReading, AnEditedWordNoLongerCountsItsRecognitionsDoubt) {
  std::vector<ScanPage> pages{page(1, split("thence North 45°30'00\" East 100.00 feet."))};
  pages[0].words[4].confidence = 20;
  ScannedDeed deed = readScannedDeed(pages);
  ASSERT_EQ(deed.reading.calls.size(), 1u);
  ASSERT_TRUE(deed.reading.calls[0].uncertain);
  std::vector<WordRef> words = deed.words;
  words[4].edited = true;
  rereadScannedDeed(deed, deed.reading.text, words);
  ASSERT_EQ(deed.reading.calls.size(), 1u);
  EXPECT_FALSE(deed.reading.calls[0].uncertain) << deed.reading.calls[0].reason;
}

TEST(ScanReading, ACallsPlacesAreOneBoxPerPage) {
  std::vector<ScanPage> pages{page(1, split("thence North 45°30'00\"")), page(2, split("East 100.00 feet."))};
  const ScannedDeed deed = readScannedDeed(pages);
  ASSERT_EQ(deed.reading.calls.size(), 1u);
  const std::vector<PlacedBox> places = callPlaces(deed, 0);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].page, 1);
  EXPECT_EQ(places[1].page, 2);
  // Page 1: from "thence" to the end of the angle.
  const WordBox& a = pages[0].words.front().box;
  const WordBox& b = pages[0].words.back().box;
  EXPECT_EQ(places[0].box, (WordBox{a.x, a.y, b.x + b.width - a.x, 40}));
  EXPECT_TRUE(callPlaces(deed, 5).empty());
}

TEST(ScanReading, WordsInFindsTheWordsThatMeetARange) {
  const std::vector<WordRef> words{{0, 0, 0, 5}, {0, 1, 6, 10}, {0, 2, 11, 20}};
  EXPECT_EQ(wordsIn(words, 0, 5), (std::vector<size_t>{0}));
  EXPECT_EQ(wordsIn(words, 4, 7), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(wordsIn(words, 5, 6), (std::vector<size_t>{}));
  EXPECT_EQ(wordsIn(words, 12, 100), (std::vector<size_t>{2}));
}

}  // namespace
}  // namespace quorvel::scan
