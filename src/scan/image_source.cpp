// Page images through Leptonica's readers: the pixel size is read from the
// file's header first, so a page beyond the limits is refused before any
// memory is taken for it.
#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <sys/stat.h>

#include <cstdio>
#include <mutex>

#include "scan/engine_parts.h"

namespace quorvel::scan::engine {

namespace {

std::string thousands(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

GreyImage toGrey(PIX* pix) {
  PIX* grey = pixConvertTo8(pix, 0);
  if (!grey) return GreyImage{};
  GreyImage g = greyOf(grey);
  pixDestroy(&grey);
  return g;
}

class ImageSource : public ScanSource {
 public:
  ImageSource(std::string path, bool tiff, int pages, const ScanLimits& limits)
      : path_(std::move(path)), tiff_(tiff), pages_(pages), limits_(limits) {}

  int pageCount() const override { return pages_; }

  SourcePage page(int number) override {
    SourcePage p;
    p.number = number;
    int w = 0, h = 0, res = 0;
    if (!header(number, w, h, res)) {
      p.problem = "Page " + std::to_string(number) + " of the image cannot be read: the file is damaged.";
      return p;
    }
    p.problem = oversizeProblem(number, w, h, limits_);
    if (!p.problem.empty()) return p;
    PIX* pix = tiff_ ? pixReadTiff(path_.c_str(), number - 1) : pixRead(path_.c_str());
    if (!pix) {
      p.problem = "Page " + std::to_string(number) + " of the image cannot be read: the file is damaged.";
      return p;
    }
    // A resolution the file does not state, or states absurdly, is taken to be
    // that of a scan.
    const int xres = pixGetXRes(pix);
    p.dpi = xres >= 70 && xres <= 1200 ? xres : kScanDpi;
    p.picture = toGrey(pix);
    pixDestroy(&pix);
    if (p.picture.empty()) p.problem = "Page " + std::to_string(number) + " of the image cannot be read.";
    return p;
  }

 private:
  bool header(int number, int& w, int& h, int& res) {
    int bps = 0, spp = 0, cmap = 0, format = 0;
    if (tiff_) return readHeaderTiff(path_.c_str(), number - 1, &w, &h, &bps, &spp, &res, &cmap, &format) == 0;
    return pixReadHeader(path_.c_str(), &format, &w, &h, &bps, &spp, &cmap) == 0;
  }

  std::string path_;
  bool tiff_;
  int pages_;
  ScanLimits limits_;
};

}  // namespace

GreyImage greyOf(PIX* pix) {
  GreyImage g;
  g.width = pixGetWidth(pix);
  g.height = pixGetHeight(pix);
  g.pixels.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  const l_uint32* data = pixGetData(pix);
  const int wpl = pixGetWpl(pix);
  for (int y = 0; y < g.height; ++y) {
    const l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
    uint8_t* out = g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    for (int x = 0; x < g.width; ++x) out[x] = static_cast<uint8_t>(GET_DATA_BYTE(line, x));
  }
  return g;
}

std::string oversizeProblem(int page, int64_t w, int64_t h, const ScanLimits& limits) {
  if (w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide && w * h <= limits.maxPixels) return "";
  return "Page " + std::to_string(page) + " is " + thousands(w) + " x " + thousands(h) +
         " pixels: a page may have at most " + thousands(limits.maxSide) + " pixels a side and " +
         thousands(limits.maxPixels / 1'000'000) + " million pixels in all.";
}

OpenedSource openPageImages(const std::string& path, const ScanLimits& limits) {
  OpenedSource out;
  int format = IFF_UNKNOWN;
  if (findFileFormat(path.c_str(), &format) != 0 || format == IFF_UNKNOWN) {
    out.problem = kNotAScan;
    return out;
  }
  const bool tiff = format >= IFF_TIFF && format <= IFF_TIFF_JPEG;
  int pages = 1;
  if (tiff) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f || tiffGetCount(f, &pages) != 0) pages = 0;
    if (f) std::fclose(f);
    if (pages <= 0) {
      out.problem = "The TIFF image cannot be read: the file is damaged.";
      return out;
    }
  }
  out.source = std::make_unique<ImageSource>(path, tiff, pages, limits);
  return out;
}

void quietLibraries() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

void serialInnerLoops() {
  // Tesseract's inner loops would each start a team of OpenMP threads
  // (num_threads(4) in its own code), which on a 300 dpi page costs three
  // times the processor time for a third less waiting, and whose idle
  // members spin: two pages read at once on a busy machine took twenty
  // times as long. Pages are read in parallel instead, one thread a page
  // (--jobs). The limit on nested parallel regions belongs to each thread
  // (its own data environment), so every thread that recognises sets it,
  // in the runtime Tesseract brought or found loaded (Qt may have loaded
  // it before any setting in the environment could be made).
  thread_local bool done = false;
  if (done) return;
  done = true;
  if (void* gomp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using SetLevels = void (*)(int);
    if (auto set = reinterpret_cast<SetLevels>(dlsym(gomp, "omp_set_max_active_levels"))) set(0);
    dlclose(gomp);
  }
}

}  // namespace quorvel::scan::engine
