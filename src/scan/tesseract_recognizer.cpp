// Recognition of one page: Leptonica takes out the skew and the grain and
// makes the page black and white, then Tesseract's LSTM engine reads
// it word by word, with each word's box and confidence and, per character,
// the alternatives it weighed.
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "scan/engine_parts.h"

namespace quorvel::scan::engine {

namespace {

// The picture beside the text has at most this many pixels along its longer
// side: enough to tell the words apart on a HiDPI screen.
constexpr int kPictureSide = 2200;
// Deskew only what is surely skewed: below this the rotation would soften
// the strokes for nothing.
constexpr float kLeastSkew = 0.1f;

struct PixDeleter {
  void operator()(PIX* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

PixPtr pixOf(const GreyImage& g) {
  PixPtr pix(pixCreate(g.width, g.height, 8));
  if (!pix) return pix;
  l_uint32* data = pixGetData(pix.get());
  const int wpl = pixGetWpl(pix.get());
  for (int y = 0; y < g.height; ++y) {
    l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
    const uint8_t* in = g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    for (int x = 0; x < g.width; ++x) SET_DATA_BYTE(line, x, in[x]);
  }
  return pix;
}

// What the engine's monitor reports back to the page's reader.
struct Watch {
  ScanControl* control = nullptr;
  int reported = 0;  // progress of this page already added to control->work
};

bool cancelled(void* watch, int) { return static_cast<Watch*>(watch)->control->cancel.load(); }

bool progressed(tesseract::ETEXT_DESC* monitor, int, int, int, int) {
  auto* w = static_cast<Watch*>(monitor->cancel_this);
  const int now = std::clamp(static_cast<int>(monitor->progress), 0, 100);
  if (now > w->reported) {
    w->control->work += now - w->reported;
    w->reported = now;
  }
  return true;
}

std::string takeText(char* text) {
  std::string s = text ? text : "";
  delete[] text;
  return s;
}

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

class TesseractRecognizer : public PageRecognizer {
 public:
  bool init(std::string& problem) {
    // The engine alone, with its alternatives per character.
    if (api_.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
      problem = "The recognition's English data is missing (the package tesseract-ocr-eng).";
      return false;
    }
    api_.SetVariable("lstm_choice_mode", "2");
    api_.SetVariable("debug_file", "/dev/null");
    api_.SetPageSegMode(tesseract::PSM_AUTO);
    return true;
  }

  RecognizedPage recognize(const GreyImage& page, int dpi, bool wantPicture, const ScanLimits& limits,
                           ScanControl& control) override {
    serialInnerLoops();
    RecognizedPage out;
    Watch watch{&control, 0};
    PixPtr grey = pixOf(page);
    if (!grey) {
      out.problem = "The page cannot be held in memory.";
      return out;
    }
    pixSetResolution(grey.get(), dpi, dpi);
    float angle = 0, conf = 0;
    PixPtr straight(pixDeskewGeneral(grey.get(), 0, 0.f, 0.f, 0, 0, &angle, &conf));
    if (straight && std::fabs(angle) >= kLeastSkew) {
      out.skewDegrees = angle;
      grey = std::move(straight);
    }
    // A median over 3 x 3 pixels takes out the grain and the specks of a poor
    // copy (a speck of 2 x 2 pixels is gone, a stroke of a 10-point letter
    // stays); then Otsu's threshold, worked out over tiles of about two
    // thirds of the page, follows a page lit unevenly or printed pale.
    PIX* binary = nullptr;
    PixPtr smooth(pixRankFilterGray(grey.get(), 3, 3, 0.5f));
    const int tile = std::max(kScanDpi, 2 * std::max(pixGetWidth(grey.get()), pixGetHeight(grey.get())) / 3);
    if (smooth) pixOtsuAdaptiveThreshold(smooth.get(), tile, tile, 0, 0, 0.1f, nullptr, &binary);
    if (!binary) {
      out.problem = "The page cannot be made black and white for recognition.";
      return out;
    }
    PixPtr bw(binary);
    out.width = pixGetWidth(bw.get());
    out.height = pixGetHeight(bw.get());

    api_.SetImage(bw.get());
    api_.SetSourceResolution(dpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &cancelled;
    monitor.cancel_this = &watch;
    monitor.progress_callback2 = &progressed;
    monitor.set_deadline_msecs(limits.pageSeconds * 1000);
    const int failed = api_.Recognize(&monitor);
    if (control.cancel) {
      out.problem = "cancelled";
    } else if (monitor.deadline_exceeded()) {
      out.problem = "The recognition took longer than " + std::to_string(limits.pageSeconds) + " seconds.";
    } else if (failed != 0) {
      out.problem = "The page could not be recognised.";
    }
    if (out.problem.empty()) out.words = words();
    api_.Clear();
    control.work += 100 - watch.reported;

    if (wantPicture) {
      const int side = std::max(pixGetWidth(grey.get()), pixGetHeight(grey.get()));
      const float k = side > kPictureSide ? static_cast<float>(kPictureSide) / static_cast<float>(side) : 1.f;
      PixPtr small(k < 1.f ? pixScaleGrayLI(grey.get(), k, k) : pixClone(grey.get()));
      if (small) {
        out.picture = greyOf(small.get());
        out.pictureScale = static_cast<double>(out.picture.width) / out.width;
      }
    }
    return out;
  }

 private:
  std::vector<ScanWord> words() {
    std::vector<ScanWord> list;
    std::unique_ptr<tesseract::ResultIterator> it(api_.GetIterator());
    if (!it || it->Empty(tesseract::RIL_SYMBOL)) return list;
    using tesseract::RIL_PARA;
    using tesseract::RIL_SYMBOL;
    using tesseract::RIL_TEXTLINE;
    using tesseract::RIL_WORD;
    ScanWord w;
    do {
      if (it->IsAtBeginningOf(RIL_WORD)) {
        w = ScanWord{};
        w.recognised = takeText(it->GetUTF8Text(RIL_WORD));
        w.text = w.recognised;
        w.confidence = it->Confidence(RIL_WORD);
        int l = 0, t = 0, r = 0, b = 0;
        it->BoundingBox(RIL_WORD, &l, &t, &r, &b);
        w.box = WordBox{l, t, r - l, b - t};
      }
      SymbolChoices choice;
      choice.chosen = takeText(it->GetUTF8Text(RIL_SYMBOL));
      tesseract::ChoiceIterator ci(*it);
      do {
        const char* alt = ci.GetUTF8Text();
        if (alt && choice.chosen != alt && ci.Confidence() > 0) choice.others.emplace_back(alt);
      } while (ci.Next());
      w.symbols.push_back(std::move(choice));
      if (it->IsAtFinalElement(RIL_WORD, RIL_SYMBOL)) {
        w.lineEnd = it->IsAtFinalElement(RIL_TEXTLINE, RIL_SYMBOL);
        w.blockEnd = it->IsAtFinalElement(RIL_PARA, RIL_SYMBOL);
        // An empty page comes back as one word of blanks over all of it.
        if (!blank(w.text)) list.push_back(std::move(w));
        w = ScanWord{};
      }
    } while (it->Next(RIL_SYMBOL));
    if (!list.empty()) list.back().lineEnd = list.back().blockEnd = true;
    return list;
  }

  tesseract::TessBaseAPI api_;
};

}  // namespace

std::unique_ptr<PageRecognizer> newTesseractRecognizer(std::string& problem) {
  auto r = std::make_unique<TesseractRecognizer>();
  if (!r->init(problem)) return nullptr;
  return r;
}

}  // namespace quorvel::scan::engine
