// The clean-up's two passes, shared by its source files: the folding of the
// decoded characters into clean bytes (markup and encoding repairs with it),
// then the mending of words and numbers on the folded bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deedtext/cleanup.h"

namespace quorvel::deedtext::cleanup {

// Bytes written with the position each came from; a shift is recorded
// wherever the two part.
class Builder {
 public:
  explicit Builder(std::vector<CleanText::Shift>& shifts) : shifts_(shifts) {}
  void put(unsigned char c, size_t from) {
    const long long delta = static_cast<long long>(from) - static_cast<long long>(out_.size());
    if (delta != delta_) {
      shifts_.push_back({static_cast<uint32_t>(out_.size()), static_cast<uint32_t>(from)});
      delta_ = delta;
    }
    out_.push_back(static_cast<char>(c));
  }
  // The bytes [s, e) of `in`, each from its own position.
  void putRange(std::string_view in, size_t s, size_t e) {
    if (s >= e) return;
    put(static_cast<unsigned char>(in[s]), s);
    out_.append(in.data() + s + 1, e - s - 1);
  }
  size_t size() const { return out_.size(); }
  std::string& out() { return out_; }

 private:
  std::string out_;
  std::vector<CleanText::Shift>& shifts_;
  long long delta_ = 0;
};

// Pass 1: decoded characters to bytes. Repairs get decoded positions in
// start/end and folded positions in cleanStart/cleanEnd.
std::string fold(std::u32string_view raw, std::vector<CleanText::Shift>& shifts, std::vector<Repair>& repairs);

// Pass 2: the words and numbers of the folded text mended. Repairs get folded
// positions in start/end and clean positions in cleanStart/cleanEnd.
// Offers taken are cleared (their text emptied).
std::string mend(std::string_view folded, std::vector<CleanText::Shift>& shifts, std::vector<Repair>& repairs,
                 std::vector<Alternative>& offers);

// The step of pass 2 at a letter: a broken, spaced or run-together word
// mended and written; returns the folded position after what it wrote, or
// `i` when it did nothing.
size_t mendWords(std::string_view in, size_t i, Builder& b, std::vector<Repair>& repairs);

// The step of pass 2 at a digit or at a letter beside one: lookalike letters
// and split decimals mended and written; returns the position after what it
// wrote, or `i` when it did nothing.
size_t mendNumber(std::string_view in, size_t i, Builder& b, std::vector<Repair>& repairs,
                  std::vector<Alternative>& offers);

// Whether the letters are a word the reader knows (hyphenated words: every
// part known).
bool knownWord(std::string_view letters);

}  // namespace quorvel::deedtext::cleanup
