// Recognition on the pages the build renders from tests/scan/pages, through
// the module it built: the share of calls read right from each kind of page,
// held against the share read from the same text, and the bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "scan/engine_parts.h"  // the module's messages
#include "scan/scan_job.h"
#include "scan/scan_module.h"
#include "scan/scan_reading.h"

namespace quorvel::scan {
namespace {

using deedtext::CallKind;
using deedtext::DeedCall;
using deedtext::DeedReading;

// A call as the description means it: a line's bearing and distance, or a
// curve's side, radius and arc (ns 0).
struct Expected {
  char ns;
  double deg, min, sec;
  char ew;
  double length;
  char side = 0;
};

const std::vector<Expected> kHarrowCreek{{'S', 12, 34, 56, 'E', 208.71}, {'S', 77, 25, 4, 'W', 150.00},
                                         {'N', 87, 5, 10, 'W', 95.40},   {0, 0, 0, 0, 0, 109.08, 'R'},
                                         {'N', 2, 15, 0, 'E', 99.50},    {'N', 64, 48, 30, 'E', 120.25}};
const std::vector<Expected> kMillbrook{{'N', 89, 12, 8, 'E', 52.40},  {'N', 0, 47, 52, 'W', 330.00},
                                       {'N', 89, 12, 8, 'E', 415.75}, {'S', 0, 47, 52, 'E', 165.00},
                                       {'N', 89, 12, 8, 'E', 96.30},  {'S', 12, 6, 40, 'E', 61.25},
                                       {'S', 45, 0, 0, 'W', 80.10},   {'S', 89, 12, 8, 'W', 359.11}};

bool near(double a, double b) { return std::fabs(a - b) < 0.005; }

bool readRight(const DeedCall& c, const Expected& e) {
  if (c.uncertain) return false;
  if (e.ns == 0) {
    return c.kind == CallKind::Curve && c.side == e.side && c.arc && near(c.arc->value, e.length) && c.radius &&
           near(c.radius->value, 500.00) && c.chord && near(c.chord->value, 108.87);
  }
  if (c.kind != CallKind::Line || !c.bearing || !c.distance) return false;
  const auto& b = *c.bearing;
  return b.ns == e.ns && b.ew == e.ew && near(b.angle.deg, e.deg) && near(b.angle.min, e.min) &&
         near(b.angle.sec, e.sec) && near(c.distance->value, e.length);
}

// The share of the expected calls read right, in order.
double share(const DeedReading& r, const std::vector<Expected>& expected) {
  size_t right = 0, k = 0;
  for (const Expected& e : expected) {
    for (size_t j = k; j < r.calls.size() && j < k + 3; ++j) {
      if (readRight(r.calls[j], e)) {
        ++right;
        k = j + 1;
        break;
      }
    }
  }
  return static_cast<double>(right) / static_cast<double>(expected.size());
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScanPages : public ::testing::Test {
 protected:
  static ScanEngines* engines() {
    std::string problem;
    ScanEngines* e = loadScanEngines(problem, QUORVEL_SCAN_MODULE);
    EXPECT_NE(e, nullptr) << problem;
    return e;
  }
  static ScanOutcome scan(const std::string& file, ScanRequest request = {}) {
    ScanControl control;
    return scanFile(*engines(), std::string(QUORVEL_SCAN_PAGES) + "/" + file, request, control);
  }
};

TEST_F(ScanPages, EachKindOfPageReadsItsCallsAsWellAsItsText) {
  struct Kind {
    const char* file;
    const char* text;
    const std::vector<Expected>* calls;
    double least;  // the page's share at least this part of the text's
  };
  // A degraded page may lose a call's certainty to a doubtful word; a clean
  // one may not.
  const Kind kinds[] = {
      {"clean.png", "harrow_creek.txt", &kHarrowCreek, 1.0},  {"rotated.png", "harrow_creek.txt", &kHarrowCreek, 1.0},
      {"noisy.png", "harrow_creek.txt", &kHarrowCreek, 0.83}, {"faint.png", "harrow_creek.txt", &kHarrowCreek, 0.83},
      {"columns.png", "millbrook.txt", &kMillbrook, 1.0},     {"photo.jpg", "harrow_creek.txt", &kHarrowCreek, 0.83},
      {"pages.tif", "harrow_creek.txt", &kHarrowCreek, 1.0},  {"scanned.pdf", "harrow_creek.txt", &kHarrowCreek, 1.0},
      {"text.pdf", "harrow_creek.txt", &kHarrowCreek, 1.0},
  };
  for (const Kind& k : kinds) {
    const double fromText =
        share(deedtext::readDeedBytes(fileText(std::string(QUORVEL_SCAN_TEXTS) + "/" + k.text)), *k.calls);
    ASSERT_EQ(fromText, 1.0) << k.text << ": the description itself reads right";
    ScanOutcome o = scan(k.file);
    ASSERT_TRUE(o.problem.empty()) << k.file << ": " << o.problem;
    const ScannedDeed deed = readScannedDeed(std::move(o.pages));
    const double fromPage = share(deed.reading, *k.calls);
    EXPECT_GE(fromPage, k.least * fromText) << k.file << " read " << fromPage << " of its calls right:\n"
                                            << deedtext::toUtf8(deed.reading.text);
  }
}

TEST_F(ScanPages, WordsHaveTheirPageBoxAndConfidence) {
  ScanOutcome o = scan("pages.tif", ScanRequest{{}, 2, false, {}});
  ASSERT_TRUE(o.problem.empty()) << o.problem;
  ASSERT_EQ(o.pages.size(), 2u);
  for (const ScanPage& p : o.pages) {
    ASSERT_FALSE(p.words.empty());
    EXPECT_FALSE(p.textLayer);
    for (const ScanWord& w : p.words) {
      EXPECT_EQ(w.page, p.number);
      EXPECT_GE(w.box.x, 0);
      EXPECT_GE(w.box.y, 0);
      EXPECT_GT(w.box.width, 0);
      EXPECT_GT(w.box.height, 0);
      EXPECT_LE(w.box.x + w.box.width, p.width);
      EXPECT_LE(w.box.y + w.box.height, p.height);
      EXPECT_GE(w.confidence, 0);
      EXPECT_LE(w.confidence, 100);
    }
  }
  // Words in reading order: on a page, a later line lies lower.
  const std::vector<ScanWord>& words = o.pages[0].words;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i - 1].lineEnd) {
      EXPECT_GT(words[i].box.y, words[i - 1].box.y) << words[i].text;
    }
  }
  // The second page was turned by half a degree; the first not at all.
  EXPECT_EQ(o.pages[0].skewDegrees, 0);
  EXPECT_NEAR(std::fabs(o.pages[1].skewDegrees), 0.5, 0.15);
  // One page of it alone.
  ScanOutcome second = scan("pages.tif", ScanRequest{{2}, 1, false, {}});
  ASSERT_EQ(second.pages.size(), 1u);
  EXPECT_EQ(second.pages[0].number, 2);
  EXPECT_EQ(second.pages[0].words.front().text, o.pages[1].words.front().text);
}

TEST_F(ScanPages, ACallsPlaceHoldsItsWordsOnTheRotatedPage) {
  ScanOutcome o = scan("rotated.png", ScanRequest{{}, 1, true, {}});
  ASSERT_TRUE(o.problem.empty()) << o.problem;
  EXPECT_NEAR(std::fabs(o.pages[0].skewDegrees), 1.0, 0.15);
  ASSERT_FALSE(o.pages[0].image.empty());
  EXPECT_LE(std::max(o.pages[0].image.width, o.pages[0].image.height), 2200);
  const ScannedDeed deed = readScannedDeed(std::move(o.pages));
  ASSERT_EQ(deed.reading.calls.size(), kHarrowCreek.size());
  // The first course's words, "South 12°34'56" East 208.71 feet", lie on one
  // or two lines of the straightened page, within the call's box.
  const std::vector<PlacedBox> places = callPlaces(deed, 0);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_LT(places[0].box.height, 3 * 60);
  bool sawBearing = false;
  for (size_t i : deed.callWords[0]) {
    const ScanWord& w = deed.pages[0].words[deed.words[i].word];
    EXPECT_GE(w.box.x, places[0].box.x);
    EXPECT_LE(w.box.y + w.box.height, places[0].box.y + places[0].box.height);
    sawBearing |= w.text == "12°34'56\"";
  }
  EXPECT_TRUE(sawBearing);
}

TEST_F(ScanPages, APdfsOwnTextIsTakenAsItIs) {
  ScanOutcome o = scan("text.pdf", ScanRequest{{}, 1, true, {}});
  ASSERT_TRUE(o.problem.empty()) << o.problem;
  ASSERT_EQ(o.pages.size(), 1u);
  EXPECT_TRUE(o.pages[0].textLayer);
  EXPECT_FALSE(o.pages[0].image.empty()) << "a picture to show beside the text";
  for (const ScanWord& w : o.pages[0].words) EXPECT_EQ(w.confidence, 100);
  EXPECT_EQ(o.pages[0].words.front().text, "Lot");
}

TEST_F(ScanPages, BadInputIsRefusedWithItsReason) {
  const std::pair<const char*, std::string> cases[] = {
      {"huge.png",
       "Page 1 is 20,000 x 20,000 pixels: a page may have at most 12,000 pixels a side and 60 million pixels in all."},
      {"many.pdf", tooManyPagesProblem(500, ScanLimits{})},
      {"locked.pdf", engine::kLockedPdf},
      {"damaged.pdf", engine::kDamagedPdf},
      {"notes.png", engine::kNotAScan},
      {"blank.png", "The page is blank: no text was found on it."},
      {"no_such.png", "The file cannot be opened."},
  };
  for (const auto& [file, problem] : cases) {
    const ScanOutcome o = scan(file);
    EXPECT_EQ(o.problem, problem) << file;
    EXPECT_TRUE(o.pages.empty()) << file;
  }
  // A page that is no deed is read, and the reader finds no call in it.
  ScanOutcome letter = scan("letter.png");
  ASSERT_TRUE(letter.problem.empty()) << letter.problem;
  EXPECT_TRUE(readScannedDeed(std::move(letter.pages)).reading.calls.empty());
}

TEST_F(ScanPages, CancellingStopsThePageBeingRead) {
  ScanControl control;
  std::thread canceller([&] {
    while (control.work.load() == 0) std::this_thread::yield();
    control.cancel = true;
  });
  const ScanOutcome o = scanFile(*engines(), std::string(QUORVEL_SCAN_PAGES) + "/columns.png", ScanRequest{}, control);
  canceller.join();
  EXPECT_TRUE(o.cancelled);
  EXPECT_TRUE(o.pages.empty());
}

}  // namespace
}  // namespace quorvel::scan
