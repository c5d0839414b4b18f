// Drawings held to a reference recorded once from the code as it stood: a
// file of lines "<case key> = <fingerprint>", a fingerprint being a size or a
// count and a 64-bit FNV-1a hash of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::test {

// 64-bit FNV-1a over bytes given in pieces.
class Fnv1a {
 public:
  void add(std::string_view bytes);
  // 16 hexadecimal digits.
  std::string hex() const;

 private:
  uint64_t h_ = 14695981039346656037ull;
};

// What a case draws now: its fingerprint, and what to show beside it when
// that differs from the reference.
struct Drawn {
  Drawn(std::string f, std::string s = "") : fingerprint(std::move(f)), shown(std::move(s)) {}
  std::string fingerprint;
  std::string shown;
};

// The reference file's lines, by case key.
std::map<std::string, std::string> readFingerprints(const std::string& path);

// The environment variable is "1".
bool recordingAsked(const char* variable);

// Every case (it has key()) draws, by draw(case), what the reference at
// `path` holds for it, and the reference holds no other case. With the
// environment variable `recordVariable` at "1", the reference is written from
// the code as it stands instead and the test skipped.
template <typename Case, typename Draw>
void expectRecordedFingerprints(const std::string& path, const char* recordVariable, const std::vector<Case>& cases,
                                Draw draw) {
  if (recordingAsked(recordVariable)) {
    std::ofstream out(path);
    for (const Case& c : cases) out << c.key() << " = " << Drawn(draw(c)).fingerprint << "\n";
    GTEST_SKIP() << "reference written to " << path;
  }
  const std::map<std::string, std::string> ref = readFingerprints(path);
  ASSERT_EQ(ref.size(), cases.size()) << path;
  for (const Case& c : cases) {
    const auto it = ref.find(c.key());
    ASSERT_NE(it, ref.end()) << c.key();
    const Drawn now = draw(c);
    EXPECT_EQ(now.fingerprint, it->second) << c.key() << now.shown;
  }
}

}  // namespace quorvel::test
