// PDFs through Poppler: a page with a text layer gives its own words (their
// boxes in pixels at kScanDpi); a scanned page is drawn at kScanDpi, or at
// less when that would pass the pixel limits, and recognised.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "scan/engine_parts.h"

namespace quorvel::scan::engine {

namespace {

// Below this a page is no longer worth recognising.
constexpr double kLeastDpi = 100;
// The picture beside the text of a text-layer page.
constexpr double kPictureDpi = 100;

std::string utf8(const poppler::ustring& s) {
  const poppler::byte_array bytes = s.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

GreyImage greyOf(const poppler::image& img) {
  GreyImage g;
  if (!img.is_valid()) return g;
  g.width = img.width();
  g.height = img.height();
  g.pixels.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  const char* data = img.const_data();
  for (int y = 0; y < g.height; ++y) {
    std::memcpy(g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width),
                data + static_cast<ptrdiff_t>(y) * img.bytes_per_row(), static_cast<size_t>(g.width));
  }
  return g;
}

// The text layer's words in reading order as the layer keeps them; a word
// that starts left of the one before it, or below it, starts a new line.
std::vector<ScanWord> layerWords(const poppler::page& page, int number) {
  std::vector<ScanWord> words;
  const double k = kScanDpi / 72.0;
  for (const poppler::text_box& box : page.text_list()) {
    const std::string text = utf8(box.text());
    if (blank(text)) continue;
    const poppler::rectf r = box.bbox();
    ScanWord w;
    w.text = w.recognised = text;
    w.page = number;
    w.box = WordBox{static_cast<int>(std::lround(r.x() * k)), static_cast<int>(std::lround(r.y() * k)),
                    static_cast<int>(std::lround(r.width() * k)), static_cast<int>(std::lround(r.height() * k))};
    if (!words.empty()) {
      const WordBox& last = words.back().box;
      const bool below = w.box.y >= last.y + last.height / 2;
      if (below || w.box.x < last.x) words.back().lineEnd = true;
    }
    words.push_back(std::move(w));
  }
  if (!words.empty()) words.back().lineEnd = words.back().blockEnd = true;
  return words;
}

class PdfSource : public ScanSource {
 public:
  PdfSource(std::unique_ptr<poppler::document> doc, const ScanLimits& limits, bool wantPictures)
      : doc_(std::move(doc)), limits_(limits), wantPictures_(wantPictures) {}

  int pageCount() const override { return doc_->pages(); }

  // Poppler's document is not to be shared between threads: one page at a
  // time is drawn, while the pages drawn before it are recognised.
  SourcePage page(int number) override {
    std::lock_guard<std::mutex> lock(mutex_);
    SourcePage p;
    p.number = number;
    std::unique_ptr<poppler::page> page(doc_->create_page(number - 1));
    if (!page) {
      p.problem = "Page " + std::to_string(number) + " of the PDF cannot be read: the file is damaged.";
      return p;
    }
    p.words = layerWords(*page, number);
    p.textLayer = !p.words.empty();
    const poppler::rectf r = page->page_rect();
    double dpi = kScanDpi;
    if (p.textLayer) {
      if (!wantPictures_) return p;
      dpi = kPictureDpi;
    }
    const double wIn = std::max(r.width(), 1.0) / 72.0, hIn = std::max(r.height(), 1.0) / 72.0;
    // The largest resolution up to kScanDpi that the limits allow.
    dpi = std::min({dpi, limits_.maxSide / wIn, limits_.maxSide / hIn,
                    std::sqrt(static_cast<double>(limits_.maxPixels) / (wIn * hIn))});
    if (dpi < kLeastDpi && !p.textLayer) {
      p.problem = oversizeProblem(number, std::llround(wIn * kScanDpi), std::llround(hIn * kScanDpi), limits_);
      return p;
    }
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    p.picture = greyOf(renderer.render_page(page.get(), dpi, dpi));
    p.dpi = static_cast<int>(std::lround(dpi));
    if (p.textLayer) p.pictureScale = dpi / kScanDpi;
    if (p.picture.empty() && !p.textLayer) {
      p.problem = "Page " + std::to_string(number) + " of the PDF cannot be drawn: the file is damaged.";
    }
    return p;
  }

 private:
  std::unique_ptr<poppler::document> doc_;
  ScanLimits limits_;
  bool wantPictures_;
  std::mutex mutex_;
};

void noMessages(const std::string&, void*) {}

}  // namespace

OpenedSource openPdf(const std::string& path, const ScanLimits& limits, bool wantPictures) {
  OpenedSource out;
  poppler::set_debug_error_function(noMessages, nullptr);
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
  if (!doc) {
    out.problem = kDamagedPdf;
    return out;
  }
  if (doc->is_locked()) {
    out.problem = kLockedPdf;
    return out;
  }
  if (doc->pages() <= 0) {
    out.problem = kNoPages;
    return out;
  }
  out.source = std::make_unique<PdfSource>(std::move(doc), limits, wantPictures);
  return out;
}

}  // namespace quorvel::scan::engine
