#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/lookalikes.h"

namespace quorvel::scan {
namespace {

struct Case {
  std::vector<std::string> words;  // as recognised, in reading order
  size_t word;                     // the word the case is about
  std::string expected;            // its text after the repair
  bool repaired;
};

std::vector<ScanWord> wordsOf(const std::vector<std::string>& texts) {
  std::vector<ScanWord> out;
  for (const std::string& t : texts) {
    ScanWord w;
    w.text = w.recognised = t;
    out.push_back(w);
  }
  return out;
}

TEST(Lookalikes, RepairOnlyWhatTheContextLeavesOneWayToRead) {
  const Case cases[] = {
      // Letters among the figures of a number.
      {{"2OO.00", "feet"}, 0, "200.00", true},
      {{"I13.05", "feet;"}, 0, "113.05", true},
      {{"1,O50.25"}, 0, "1,050.25", true},
      {{"4l5.75;"}, 0, "415.75;", true},
      {{"1B.5"}, 0, "18.5", true},
      {{"12O'"}, 0, "120'", true},
      // ... but not a word, a quadrant letter or a book's mark.
      {{"lot", "IO"}, 1, "IO", false},
      {{"S45°30'E"}, 0, "S45°30'E", false},
      {{"B12"}, 0, "B12", false},
      {{"Book", "2O4B"}, 1, "2O4B", false},
      {{"SOIL"}, 0, "SOIL", false},
      // The degree sign read as a letter o, in the word or before the next.
      {{"N", "45o30'", "E"}, 1, "45°30'", true},
      {{"N", "45O30'15\"", "E"}, 1, "45°30'15\"", true},
      {{"N", "45o", "30'", "E"}, 1, "45°", true},
      {{"7o"}, 0, "7o", false},
      {{"45o75'"}, 0, "45o75'", false},
      // A 0 for the degree sign stays for the reader to judge, unless the
      // recognition doubted it (below).
      {{"N", "45030'", "E"}, 1, "45030'", false},
      // A 5 standing for the S of a bearing.
      {{"thence", "5", "45°30'", "E"}, 1, "S", true},
      {{"thence", "5.", "12°", "West"}, 1, "S.", true},
      {{"lot", "5", "block", "2"}, 1, "5", false},
      {{"5", "45°30'", "to"}, 0, "5", false},
      // A clean word stays as it is.
      {{"208.71"}, 0, "208.71", false},
  };
  for (const Case& c : cases) {
    std::vector<ScanWord> words = wordsOf(c.words);
    repairLookalikes(words);
    const ScanWord& w = words[c.word];
    EXPECT_EQ(w.text, c.expected) << c.words[c.word];
    EXPECT_EQ(!w.repair.empty(), c.repaired) << c.words[c.word] << ": " << w.repair;
    EXPECT_EQ(w.recognised, c.words[c.word]) << "what was recognised is kept";
  }
}

// A 0 the recognition itself read as the degree sign too: its candidate
// decides, and only when one 0 alone was doubted so.
TEST(Lookalikes, TheRecognitionsOwnCandidateDecidesAZeroForTheDegreeSign) {
  struct Doubt {
    std::string word;
    std::vector<size_t> doubted;  // characters with ° among their candidates
    std::string expected;
  };
  const Doubt cases[] = {
      {"45030'", {2}, "45°30'"},
      {"4015'", {1}, "4°15'"},
      {"40030'", {1, 2}, "40030'"},  // two doubted zeros: no choice made
      {"45030'", {}, "45030'"},
  };
  for (const Doubt& d : cases) {
    std::vector<ScanWord> words = wordsOf({d.word});
    for (char c : d.word) words[0].symbols.push_back(SymbolChoices{std::string(1, c), {}});
    for (size_t i : d.doubted) words[0].symbols[i].others = {"\u00B0"};
    repairLookalikes(words);
    EXPECT_EQ(words[0].text, d.expected) << d.word;
    if (d.expected != d.word) {
      EXPECT_NE(words[0].repair.find("degree sign read as a 0"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace quorvel::scan
