// The legal description dialog's form on a scanned deed: the words keep
// their place through the user's corrections, the calls follow the text,
// and the page view is told which words to outline and tint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/deed_text_form.h"

namespace quorvel {
namespace {

// One page, the words in a row, 40 pixels apart.
scan::ScannedDeed deedOf(const std::vector<std::string>& words, size_t doubtful) {
  scan::ScanPage page;
  page.width = 4000;
  page.height = 200;
  int x = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    scan::ScanWord w;
    w.text = w.recognised = words[i];
    w.confidence = i == doubtful ? 20 : 96;
    w.box = scan::WordBox{x, 10, 30, 20};
    x += 40;
    page.words.push_back(w);
  }
  return scan::readScannedDeed({page});
}

const std::vector<std::string> kWords{"thence", "North", "45°30'00\"", "East", "100.00", "feet;",
                                      "thence", "South", "44°30'00\"", "East", "5O.00",  "feet."};

// The text box counts UTF-16 code units: the degree signs before a place
// are one unit each, not the two bytes of UTF-8.
size_t unitsBefore(const std::string& text, size_t byte) {
  return deedtext::decodeDeedText(text.substr(0, byte)).size();
}

// `from` replaced by `to`; `at` is where, in the text box's units.
std::string replaced(const std::string& text, const std::string& from, const std::string& to, size_t& at) {
  const size_t byte = text.find(from);
  at = unitsBefore(text, byte);
  return text.substr(0, byte) + to + text.substr(byte + from.size());
}

TEST(DeedScanForm, SelectingALineGivesItsWordsAndDoubtfulWordsAreTinted) {
  DeedTextForm form(Unit::Feet);
  form.setScan(deedOf(kWords, 10));
  ASSERT_TRUE(form.scanned());
  EXPECT_EQ(form.text(), "thence North 45°30'00\" East 100.00 feet; thence South 44°30'00\" East 5O.00 feet.");
  ASSERT_EQ(form.lines().size(), 2u);
  const std::vector<scan::PlacedBox> first = form.lineWords(0);
  ASSERT_FALSE(first.empty());
  for (const scan::PlacedBox& b : first) EXPECT_LT(b.box.x, 6 * 40) << "the first call's words only";
  EXPECT_TRUE(form.lines()[1].uncertain);
  const std::vector<scan::PlacedBox> tinted = form.doubtfulWords();
  ASSERT_EQ(tinted.size(), 1u);
  EXPECT_EQ(tinted[0].box.x, 400);
  // A click on a word of the second call finds its line.
  EXPECT_EQ(form.lineAtWord(1, 300 + 5, 15), 1);
  EXPECT_EQ(form.lineAtWord(1, 5, 15), 0);
  EXPECT_EQ(form.lineAtWord(1, 5, 150), -1);
  EXPECT_EQ(form.lineAtWord(2, 5, 15), -1);
}

TEST(DeedScanForm, ACorrectionMovesTheWordsAfterItAndClearsTheDoubtOfTheWordItTouched) {
  DeedTextForm form(Unit::Feet);
  form.setScan(deedOf(kWords, 10));
  ASSERT_TRUE(form.reading().calls[1].uncertain);
  // The user writes the first distance out longer and mends the letter O.
  size_t at = 0;
  std::string text = replaced(form.text(), "100.00", "1,100.00", at);
  form.editText(text, at, 6, 8);
  text = replaced(form.text(), "5O", "50", at);
  form.editText(text, at, 2, 2);
  ASSERT_EQ(form.reading().calls.size(), 2u);
  EXPECT_DOUBLE_EQ(form.reading().calls[0].distance->value, 1100.0);
  EXPECT_DOUBLE_EQ(form.reading().calls[1].distance->value, 50.0);
  EXPECT_FALSE(form.reading().calls[1].uncertain) << form.reading().calls[1].reason;
  EXPECT_TRUE(form.doubtfulWords().empty());
  // Every word still covers its own text, the edited ones included.
  const std::vector<scan::PlacedBox> second = form.lineWords(1);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.back().box.x, 11 * 40);
  EXPECT_EQ(second.front().box.x, 6 * 40);
}

TEST(DeedScanForm, TextTypedBetweenWordsBelongsToNone) {
  DeedTextForm form(Unit::Feet);
  form.setScan(deedOf(kWords, 99));
  // "thence" typed again before the second call: the words after it move.
  const size_t byte = form.text().find("thence South");
  const std::string text = form.text().substr(0, byte) + "and " + form.text().substr(byte);
  form.editText(text, unitsBefore(text, byte), 0, 4);
  EXPECT_EQ(form.lineAtWord(1, 6 * 40 + 5, 15), 1);
  const std::vector<scan::PlacedBox> second = form.lineWords(1);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front().box.x, 6 * 40);
  // The one doubtful word is the one the reader repaired, "5O.00".
  const std::vector<scan::PlacedBox> doubtful = form.doubtfulWords();
  ASSERT_EQ(doubtful.size(), 1u);
  EXPECT_EQ(doubtful[0].box.x, 10 * 40);
}

TEST(DeedScanForm, ATextFormHasNoPages) {
  DeedTextForm form(Unit::Feet);
  form.editText("thence North 45°30'00\" East 100.00 feet.", 0, 0, 40);
  EXPECT_FALSE(form.scanned());
  EXPECT_TRUE(form.pages().empty());
  EXPECT_TRUE(form.lineWords(0).empty());
  EXPECT_EQ(form.reading().calls.size(), 1u);
}

}  // namespace
}  // namespace quorvel
