// The corpus: descriptions written in the manner of real deeds, each with its
// calls transcribed by hand. Measures the share of calls read right and holds
// the reader to its first rule: never a confident wrong call.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {
namespace {

const std::string kDir = QUORVEL_DEEDTEXT_DATA;
constexpr double kShareFloor = 0.99;

const char* kCorpus[] = {"lot_symbols",       "old_perches",    "texas_varas",  "words_figures", "curves", "numbered",
                         "ocr_damaged",       "plss_ties",      "metric",       "cp1252",        "traps",  "units_rare",
                         "assessor_abstract", "scanned_record", "right_of_way", "old_compass"};

// Binary mode keeps line breaks and bytes that are not UTF-8 exactly as stored, so the reader has
// to cope with them itself. A file that cannot be opened gives an empty string, which the test
// checks for the .txt file.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Takes a transcribed bearing such as "N 45 30 15 E", five parts split by spaces. A null means the
// deed gives no bearing, and sameBearing then accepts a reading only if it has none either.
std::optional<Bearing> parseBearing(const nlohmann::json& j) {
  if (j.is_null()) return std::nullopt;
  std::istringstream in(j.get<std::string>());
  Bearing b;
  std::string ns, ew;
  in >> ns >> b.angle.deg >> b.angle.min >> b.angle.sec >> ew;
  b.ns = ns[0];
  // A cardinal direction has no second letter: "N 0 0 0" leaves ew at 0, the value the reader
  // gives for "North 350 feet".
  b.ew = ew.empty() ? 0 : ew[0];
  return b;
}

// Same layout as a bearing but without letters: "12 30 0" is 12.5 degrees.
std::optional<Angle> parseAngle(const nlohmann::json& j) {
  if (j.is_null()) return std::nullopt;
  std::istringstream in(j.get<std::string>());
  Angle a;
  in >> a.deg >> a.min >> a.sec;
  return a;
}

// Exact, case-sensitive lookup of the unit words used in the JSON files. Other spellings found in
// deeds, such as poles or perches, have to be transcribed as "rods".
LengthUnit unitNamed(const std::string& s) {
  static const std::pair<const char*, LengthUnit> names[] = {
      {"feet", LengthUnit::Feet},      {"meters", LengthUnit::Meters},     {"chains", LengthUnit::Chains},
      {"links", LengthUnit::Links},    {"rods", LengthUnit::Rods},         {"varas", LengthUnit::Varas},
      {"yards", LengthUnit::Yards},    {"furlongs", LengthUnit::Furlongs}, {"miles", LengthUnit::Miles},
      {"arpents", LengthUnit::Arpents}};
  for (const auto& [n, u] : names) {
    if (s == n) return u;
  }
  // A misspelt unit in the transcription fails the test here, so it cannot pass for a mere
  // misreading in the share of right calls.
  ADD_FAILURE() << "unknown unit " << s;
  return LengthUnit::None;
}

// A length is a pair such as [100, "feet"], and null where the deed gives none.
std::optional<Length> parseLength(const nlohmann::json& j) {
  if (j.is_null()) return std::nullopt;
  return Length{j[0].get<double>(), unitNamed(j[1].get<std::string>())};
}

// Two missing bearings agree; a missing one and a given one do not. Angles are compared in decimal
// degrees, so 45 30 0 equals 45.5 0 0.
bool sameBearing(const std::optional<Bearing>& a, const std::optional<Bearing>& b) {
  if (!a || !b) return !a && !b;
  return a->ns == b->ns && a->ew == b->ew && std::fabs(a->angle.degrees() - b->angle.degrees()) < 1e-6;
}

bool sameLength(const std::optional<Length>& a, const std::optional<Length>& b) {
  if (!a || !b) return !a && !b;
  // The unit has to match as well, so 66 feet is not accepted for 1 chain. The tolerance is
  // relative above 1 and absolute below: 0.002 for a length of 2000, 0.000001 for 0.5.
  return a->unit == b->unit && std::fabs(a->value - b->value) <= 1e-6 * std::max(1.0, std::fabs(b->value));
}

bool sameAngle(const std::optional<Angle>& a, const std::optional<Angle>& b) {
  if (!a || !b) return !a && !b;
  return std::fabs(a->degrees() - b->degrees()) < 1e-6;
}

const char* roleName(CallRole r) {
  return r == CallRole::Tie ? "tie" : r == CallRole::Boundary ? "boundary" : "reference";
}

// Whether the call read carries exactly the values transcribed.
bool readRight(const DeedCall& c, const nlohmann::json& e) {
  // The JSON leaves out what is usual: without "role" a call is a boundary, without "kind" it is a
  // line.
  if (roleName(c.role) != e.value("role", std::string("boundary"))) return false;
  const bool curve = e.value("kind", std::string("line")) == "curve";
  if (curve != (c.kind == CallKind::Curve)) return false;
  // A line must carry both keys, with null for a value the deed does not give, because operator[]
  // on a const json object may not be used with a missing key.
  if (!curve)
    return sameBearing(c.bearing, parseBearing(e["bearing"])) && sameLength(c.distance, parseLength(e["distance"]));
  // Curve keys may be left out. A missing key counts as null, so the reader must have found
  // nothing there either.
  auto field = [&](const char* k) { return e.contains(k) ? e[k] : nlohmann::json(nullptr); };
  const std::optional<char> side =
      field("side").is_null() ? std::nullopt : std::optional<char>(field("side").get<std::string>()[0]);
  // The start tangent is compared only where it was transcribed, because the reader can also
  // derive one from the chord and delta.
  return c.side == side && sameLength(c.radius, parseLength(field("radius"))) &&
         sameLength(c.arc, parseLength(field("arc"))) && sameLength(c.chord, parseLength(field("chord"))) &&
         sameBearing(c.chordBearing, parseBearing(field("chord_bearing"))) &&
         sameAngle(c.delta, parseAngle(field("delta"))) &&
         (!e.contains("start_tangent") || sameBearing(c.startTangent, parseBearing(e["start_tangent"])));
}

struct Tally {
  // confidentWrong counts two things: calls that match no transcription yet are not marked
  // uncertain, and calls read right that should have been marked but are not.
  int expected = 0, right = 0, confidentWrong = 0;
};

// Lines up the calls read with the calls transcribed (longest common
// subsequence of right readings) and counts.
void score(const std::string& name, const DeedReading& r, const nlohmann::json& expected, Tally& t) {
  const size_t n = r.calls.size(), m = expected.size();
  // best[i][j] is the largest number of right pairs from calls i onward and transcriptions j
  // onward. The extra row and column of zeros stand for "nothing left".
  std::vector<std::vector<int>> best(n + 1, std::vector<int>(m + 1, 0));
  // Filled from the end because a cell needs its neighbours at i + 1 and j + 1. The test comes
  // before the decrement, so the unsigned index stops cleanly after 0.
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      best[i][j] = std::max(best[i + 1][j], best[i][j + 1]);
      if (readRight(r.calls[i], expected[j])) best[i][j] = std::max(best[i][j], best[i + 1][j + 1] + 1);
    }
  }
  size_t i = 0, j = 0;
  std::vector<bool> matchedCall(n, false), matchedExp(m, false);
  while (i < n && j < m) {
    // Walks the table forward along a longest pairing. With A, X, B read and A, B transcribed, X
    // is skipped and B still pairs with B, so one extra call does not spoil those after it.
    if (readRight(r.calls[i], expected[j]) && best[i][j] == best[i + 1][j + 1] + 1) {
      matchedCall[i] = matchedExp[j] = true;
      ++i;
      ++j;
    } else if (best[i + 1][j] >= best[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  t.expected += static_cast<int>(m);
  for (size_t k = 0; k < n; ++k) {
    const DeedCall& c = r.calls[k];
    // start and end count characters of the UTF-32 text, so the cut is made there and converted to
    // UTF-8 afterwards.
    const std::string words = toUtf8(std::u32string_view(r.text).substr(c.start, c.end - c.start));
    if (!matchedCall[k]) {
      // An unmatched call fails the test only if the reader was sure of it; one marked uncertain
      // is merely printed.
      if (!c.uncertain) {
        ++t.confidentWrong;
        ADD_FAILURE() << name << ": confident wrong call [" << words << "]";
      } else {
        std::cout << "  " << name << ": read wrong but marked uncertain [" << words << "] (" << c.reason << ")\n";
      }
    }
  }
  // Pairs were made in order, so c steps through the matched calls alongside k, and the next
  // matched call always belongs to the next matched transcription.
  for (size_t k = 0, c = 0; k < m; ++k) {
    if (!matchedExp[k]) {
      std::cout << "  " << name << ": call " << k + 1 << " not read right\n";
      continue;
    }
    // Counted before the check on doubt, so one call can add to both right and confidentWrong.
    ++t.right;
    // A call that must be doubted (damaged or ambiguous text) but is not.
    while (c < n && !matchedCall[c]) ++c;
    if (expected[k].value("uncertain", false) && c < n && !r.calls[c].uncertain) {
      ++t.confidentWrong;
      ADD_FAILURE() << name << ": call " << k + 1 << " should have been marked uncertain";
    }
    ++c;
  }
}

TEST(DeedCorpus, ShareReadRightAndNoConfidentWrongCall) {
  Tally t;
  for (const char* name : kCorpus) {
    const std::string text = readFile(kDir + "/" + name + ".txt");
    const std::string json = readFile(kDir + "/" + name + ".json");
    ASSERT_FALSE(text.empty()) << name;
    const nlohmann::json expected = nlohmann::json::parse(json)["calls"];
    score(name, readDeedBytes(text), expected, t);
  }
  std::cout << "deed text corpus: " << t.right << " of " << t.expected << " calls read right ("
            << (t.expected ? 100.0 * t.right / t.expected : 0) << "%), " << t.confidentWrong
            << " confident wrong calls\n";
  RecordProperty("calls", t.expected);
  RecordProperty("read_right", t.right);
  ASSERT_GT(t.expected, 0);
  // Every call of these descriptions is read right today; the floor leaves
  // room for one hard call among a hundred, not for a falling share.
  EXPECT_GE(static_cast<double>(t.right) / t.expected, kShareFloor);
  EXPECT_EQ(t.confidentWrong, 0);
}

}  // namespace
}  // namespace quorvel::deedtext
