#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "scan/scan_job.h"

namespace quorvel::scan {
namespace {

// A file of `pages` pages: page n is recognised as the one word "wN" (no
// word at all on the pages listed blank), or fails to open with `problem`.
class FakeSource : public ScanSource {
 public:
  explicit FakeSource(int pages) : pages_(pages) {}
  int pageCount() const override { return pages_; }
  SourcePage page(int number) override {
    SourcePage p;
    p.number = number;
    if (number == failingPage) p.problem = "page " + std::to_string(number) + " is torn";
    p.picture.width = p.picture.height = number;  // tells the recognizer the page
    return p;
  }
  int failingPage = 0;

 private:
  int pages_;
};

class FakeRecognizer : public PageRecognizer {
 public:
  FakeRecognizer(const std::set<int>& blank, std::set<std::thread::id>& threads, std::mutex& m)
      : blank_(blank), threads_(threads), mutex_(m) {}
  RecognizedPage recognize(const GreyImage& page, int, bool, const ScanLimits&, ScanControl& control) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threads_.insert(std::this_thread::get_id());
    }
    RecognizedPage r;
    if (control.cancel) {
      r.problem = "cancelled";
      return r;
    }
    const int number = page.width;
    if (!blank_.count(number)) {
      ScanWord w;
      w.text = w.recognised = "w" + std::to_string(number);
      r.words.push_back(w);
    }
    control.work += 100;
    return r;
  }

 private:
  const std::set<int>& blank_;
  std::set<std::thread::id>& threads_;
  std::mutex& mutex_;
};

class FakeEngines : public ScanEngines {
 public:
  explicit FakeEngines(int pages) : pages_(pages) {}
  OpenedSource open(const std::string& path, const ScanLimits&, bool) override {
    OpenedSource o;
    if (path == "bad") {
      o.problem = "not a scan";
      return o;
    }
    auto s = std::make_unique<FakeSource>(pages_);
    s->failingPage = failingPage;
    o.source = std::move(s);
    return o;
  }
  std::unique_ptr<PageRecognizer> recognizer(std::string&) override {
    return std::make_unique<FakeRecognizer>(blank, threads, mutex);
  }
  std::set<int> blank;
  int failingPage = 0;
  std::set<std::thread::id> threads;
  std::mutex mutex;

 private:
  int pages_;
};

std::vector<std::string> firstWords(const ScanOutcome& o) {
  std::vector<std::string> out;
  for (const ScanPage& p : o.pages) out.push_back(p.words.empty() ? "-" : p.words[0].text);
  return out;
}

TEST(ScanJob, PagesComeBackInTheOrderAskedForWhateverTheJobs) {
  for (int jobs : {1, 3, 8}) {
    FakeEngines engines(9);
    ScanRequest request;
    request.jobs = jobs;
    request.pages = {7, 2, 3, 9, 1};
    ScanControl control;
    size_t announced = 0;
    const ScanOutcome o = scanFile(engines, "deed.tif", request, control, [&](size_t n) { announced = n; });
    EXPECT_TRUE(o.problem.empty()) << o.problem;
    EXPECT_EQ(firstWords(o), (std::vector<std::string>{"w7", "w2", "w3", "w9", "w1"})) << jobs;
    for (const ScanPage& p : o.pages) EXPECT_EQ(p.words[0].page, p.number);
    EXPECT_EQ(announced, 5u);
    EXPECT_EQ(control.work.load(), 500);
    EXPECT_LE(engines.threads.size(), static_cast<size_t>(jobs));
  }
}

TEST(ScanJob, WhatStopsAnImportAndWhatItSays) {
  struct Case {
    const char* name;
    std::string path;
    int pagesInFile;
    std::vector<int> pages;
    std::set<int> blank;
    int failingPage;
    std::string problem;
  };
  const Case cases[] = {
      {"not a scan", "bad", 1, {}, {}, 0, "not a scan"},
      {"too many pages",
       "f",
       500,
       {},
       {},
       0,
       "The file has 500 pages; Quorvel reads at most 50 pages of a deed at a time: choose the pages that hold it."},
      {"a page beyond the file", "f", 3, {2, 4}, {}, 0, "The file has no page 4 (it has 3 pages)."},
      {"a page of a one-page file", "f", 1, {2}, {}, 0, "The file has no page 2 (it has 1 page)."},
      {"a blank page", "f", 1, {}, {1}, 0, "The page is blank: no text was found on it."},
      {"all pages blank", "f", 2, {}, {1, 2}, 0, "The pages are blank: no text was found on any of them."},
      {"a torn page", "f", 4, {}, {}, 3, "page 3 is torn"},
  };
  for (const Case& c : cases) {
    FakeEngines engines(c.pagesInFile);
    engines.blank = c.blank;
    engines.failingPage = c.failingPage;
    ScanRequest request;
    request.pages = c.pages;
    request.jobs = 2;
    ScanControl control;
    const ScanOutcome o = scanFile(engines, c.path, request, control);
    EXPECT_EQ(o.problem, c.problem) << c.name;
    EXPECT_TRUE(o.pages.empty()) << c.name << ": nothing is read when anything is wrong";
  }
  // The 500 pages may be read a few at a time.
  FakeEngines engines(500);
  ScanRequest request;
  request.pages = {250, 251};
  ScanControl control;
  EXPECT_EQ(firstWords(scanFile(engines, "f", request, control)), (std::vector<std::string>{"w250", "w251"}));
}

TEST(ScanJob, ABlankPageAmongOthersIsListedAndKept) {
  FakeEngines engines(3);
  engines.blank = {2};
  ScanControl control;
  const ScanOutcome o = scanFile(engines, "f", ScanRequest{}, control);
  EXPECT_TRUE(o.problem.empty());
  EXPECT_EQ(o.blankPages, (std::vector<int>{2}));
  EXPECT_EQ(firstWords(o), (std::vector<std::string>{"w1", "-", "w3"}));
}

TEST(ScanJob, ACancelledImportReadsNothing) {
  FakeEngines engines(4);
  ScanControl control;
  control.cancel = true;
  const ScanOutcome o = scanFile(engines, "f", ScanRequest{}, control);
  EXPECT_TRUE(o.cancelled);
  EXPECT_TRUE(o.problem.empty());
  EXPECT_TRUE(o.pages.empty());
}

TEST(ScanJob, PageListsAreReadOrRefused) {
  const std::map<std::string, std::vector<int>> good{
      {"1-3", {1, 2, 3}}, {"2", {2}}, {"1,4-6", {1, 4, 5, 6}}, {"3,1,3", {3, 1}}, {"7-7", {7}}};
  for (const auto& [text, pages] : good) {
    const auto parsed = parsePageList(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, pages) << text;
  }
  for (const char* bad : {"", "0", "3-1", "1-", "-2", "1,,2", "a", "1 2", "1-99999999", "2,", "1-20000"}) {
    EXPECT_FALSE(parsePageList(bad)) << bad;
  }
}

}  // namespace
}  // namespace quorvel::scan
