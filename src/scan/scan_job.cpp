#include "scan/scan_job.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace quorvel::scan {

namespace {

// What one thread reading pages needs, and where it puts what it read.
struct Shared {
  ScanEngines& engines;
  ScanSource& source;
  const ScanRequest& request;
  ScanControl& control;
  const std::vector<int>& numbers;
  std::vector<ScanPage>& pages;
  std::vector<std::string>& problems;  // per page
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex engineMutex;
  std::string engineProblem;
};

ScanPage fromLayer(SourcePage& sp) {
  ScanPage p;
  p.number = sp.number;
  p.textLayer = true;
  p.dpi = kScanDpi;
  p.words = std::move(sp.words);
  for (const ScanWord& w : p.words) {
    p.width = std::max(p.width, w.box.x + w.box.width);
    p.height = std::max(p.height, w.box.y + w.box.height);
  }
  if (!sp.picture.empty()) {
    p.image = std::move(sp.picture);
    p.imageScale = sp.pictureScale;
    p.width = std::max(p.width, static_cast<int>(p.image.width / p.imageScale));
    p.height = std::max(p.height, static_cast<int>(p.image.height / p.imageScale));
  }
  return p;
}

void readPages(Shared& s) {
  std::unique_ptr<PageRecognizer> recognizer;
  for (;;) {
    const size_t i = s.next++;
    if (i >= s.numbers.size() || s.failed || s.control.cancel) return;
    SourcePage sp = s.source.page(s.numbers[i]);
    if (!sp.problem.empty()) {
      s.problems[i] = sp.problem;
      s.failed = true;
      return;
    }
    if (sp.textLayer) {
      s.pages[i] = fromLayer(sp);
      s.control.work += 100;
      continue;
    }
    if (!recognizer) {
      std::string why;
      {
        // Tesseract's start-up reads shared tables: one engine starts at a time.
        std::lock_guard<std::mutex> lock(s.engineMutex);
        recognizer = s.engines.recognizer(why);
      }
      if (!recognizer) {
        s.problems[i] = why;
        s.failed = true;
        return;
      }
    }
    RecognizedPage r = recognizer->recognize(sp.picture, sp.dpi, s.request.wantPictures, s.request.limits, s.control);
    sp.picture = GreyImage{};
    if (!r.problem.empty()) {
      if (!s.control.cancel) s.problems[i] = "Page " + std::to_string(sp.number) + ": " + r.problem;
      s.failed = true;
      return;
    }
    ScanPage& p = s.pages[i];
    p.number = sp.number;
    p.dpi = sp.dpi;
    p.width = r.width;
    p.height = r.height;
    p.skewDegrees = r.skewDegrees;
    p.words = std::move(r.words);
    for (ScanWord& w : p.words) w.page = sp.number;
    p.image = std::move(r.picture);
    p.imageScale = r.pictureScale;
  }
}

}  // namespace

std::string tooManyPagesProblem(int pagesInFile, const ScanLimits& limits) {
  return "The file has " + std::to_string(pagesInFile) + " pages; Quorvel reads at most " +
         std::to_string(limits.maxPages) + " pages of a deed at a time: choose the pages that hold it.";
}

size_t pagesToRead(const ScanRequest& request, int pagesInFile) {
  return request.pages.empty() ? static_cast<size_t>(std::max(pagesInFile, 0)) : request.pages.size();
}

ScanOutcome scanFile(ScanEngines& engines, const std::string& path, const ScanRequest& request, ScanControl& control,
                     const std::function<void(size_t)>& onOpened) {
  ScanOutcome out;
  OpenedSource opened = engines.open(path, request.limits, request.wantPictures);
  if (!opened.source) {
    out.problem = opened.problem;
    return out;
  }
  out.pagesInFile = opened.source->pageCount();
  std::vector<int> numbers = request.pages;
  if (numbers.empty()) {
    for (int n = 1; n <= out.pagesInFile; ++n) numbers.push_back(n);
  }
  if (static_cast<int>(numbers.size()) > request.limits.maxPages) {
    out.problem = tooManyPagesProblem(out.pagesInFile, request.limits);
    return out;
  }
  for (int n : numbers) {
    if (n < 1 || n > out.pagesInFile) {
      out.problem = "The file has no page " + std::to_string(n) + " (it has " + std::to_string(out.pagesInFile) +
                    (out.pagesInFile == 1 ? " page)." : " pages).");
      return out;
    }
  }
  if (onOpened) onOpened(numbers.size());

  std::vector<ScanPage> pages(numbers.size());
  std::vector<std::string> problems(numbers.size());
  Shared shared{engines, *opened.source, request, control, numbers, pages, problems, {}, {}, {}, {}};
  const size_t threads = std::clamp<size_t>(static_cast<size_t>(std::max(request.jobs, 1)), 1, numbers.size());
  std::vector<std::thread> workers;
  for (size_t t = 1; t < threads; ++t) workers.emplace_back([&shared] { readPages(shared); });
  readPages(shared);
  for (std::thread& w : workers) w.join();

  if (control.cancel) {
    out.cancelled = true;
    return out;
  }
  for (const std::string& p : problems) {
    if (p.empty()) continue;
    out.problem = p;
    return out;
  }
  for (const ScanPage& p : pages) {
    if (p.words.empty()) out.blankPages.push_back(p.number);
  }
  if (out.blankPages.size() == pages.size()) {
    out.problem = pages.size() == 1 ? "The page is blank: no text was found on it."
                                    : "The pages are blank: no text was found on any of them.";
    return out;
  }
  out.pages = std::move(pages);
  return out;
}

std::optional<std::vector<int>> parsePageList(const std::string& text) {
  std::vector<int> out;
  std::set<int> seen;
  size_t i = 0;
  auto number = [&](int& n) {
    const size_t s = i;
    long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - s < 6) v = v * 10 + (text[i++] - '0');
    n = static_cast<int>(v);
    return i > s && (i >= text.size() || text[i] < '0' || text[i] > '9') && n >= 1;
  };
  while (i <= text.size()) {
    int a = 0, b = 0;
    if (!number(a)) return std::nullopt;
    b = a;
    if (i < text.size() && text[i] == '-') {
      ++i;
      if (!number(b) || b < a) return std::nullopt;
    }
    // A range is only ever a few pages of a deed; one too long for the
    // limits is told so by the import, without a list of a million pages.
    if (b - a >= 10000) return std::nullopt;
    for (int n = a; n <= b; ++n) {
      if (seen.insert(n).second) out.push_back(n);
    }
    if (i == text.size()) return out;
    if (text[i] != ',') return std::nullopt;
    ++i;
  }
  return std::nullopt;
}

}  // namespace quorvel::scan
