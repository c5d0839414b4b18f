// The strokes of the map box, pixel for pixel: the six samples redrawn at
// several pixel ratios and box sizes, and a sheet of lines, arcs and circles
// at every slope and size, against the fingerprints recorded before the
// rasterizer was made faster (data/raster_reference.txt: per case a 64-bit
// FNV-1a hash of the picture's pixels). Texts are left out of the pictures:
// their glyphs are the font library's, not this program's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "io/samples.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"
#include "support/recording_labels.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

const std::string kReference = std::string(QUORVEL_QT_DATA) + "/raster_reference.txt";

// The raster surface without its texts.
class StrokesOnly : public RasterSurface {
 public:
  using RasterSurface::RasterSurface;

 protected:
  void paintText(double, double, const std::string&) override {}
};

std::string hashOf(const QImage& img) {
  uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < img.height(); ++y) {
    const uchar* row = img.constScanLine(y);
    for (int i = 0; i < img.width() * 4; ++i) {
      h ^= row[i];
      h *= 1099511628211ull;
    }
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%dx%d %016llx", img.width(), img.height(), static_cast<unsigned long long>(h));
  return buf;
}

// Lines from one centre at 61 slopes and four lengths, arcs of many radii and
// spans (some through angle 0), circles solid and transparent, and a few
// strokes far off the picture or crossing its edges.
void drawSheet(DrawingSurface& s) {
  s.setScaleLeft(-3000);
  s.setScaleTop(-2500);
  s.setForeColor(kDarkBlue);
  for (int i = 0; i <= 60; ++i) {
    const double a = i * M_PI / 30 + 0.013;
    const double len = 300 + 700 * (i % 4);
    s.line(137.5 * (i % 3), -71.25 * (i % 5), 137.5 * (i % 3) + len * std::cos(a), len * std::sin(a));
  }
  s.setForeColor(kDarkRed);
  for (int i = 0; i < 24; ++i) {
    const double r = 20 + 97.5 * i;
    const double a1 = std::fmod(i * 0.7, 2 * M_PI), a2 = std::fmod(a1 + 0.3 + i * 0.25, 2 * M_PI);
    s.arc(-1200 + 7.5 * i, 900 - 3.75 * i, r, a1, a2);
  }
  s.setForeColor(kBlack);
  for (int i = 0; i < 8; ++i) {
    s.setFillStyle(i % 2 ? FillStyle::Transparent : FillStyle::Solid);
    s.circle(-2500 + 610 * i, 2000 - 30 * i, 15 + 40 * i);
  }
  s.line(-1e7, 5, 1e7, 40);
  s.line(-3100, -2600, 9000, 9000);
  s.arc(0, 0, 1e6, 0.1, 6.2);
  s.arc(100, 100, 0.3, 0, 6.28);
}

struct Case {
  std::string key;
  std::function<std::string()> draw;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  const std::pair<int, int> boxes[] = {{273, 273}, {1551, 828}, {180, 420}};
  for (double dpr : {1.0, 1.25, 1.5, 2.0}) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", dpr);
    for (auto [w, h] : boxes) {
      const std::string box = std::to_string(w) + "x" + std::to_string(h);
      for (int k = 1; k <= kSampleCount; ++k) {
        out.push_back({"sample " + std::to_string(k) + " ratio " + ratio + " box " + box, [=] {
                         CourseTable table;
                         loadSample(k, table);
                         StrokesOnly minmap(w * kTwipsPerPixel, h * kTwipsPerPixel, dpr);
                         test::ScriptedDialogs dialogs;
                         test::RecordingLabels labels;
                         RedrawDriver driver(table, minmap, labels);
                         dialogs.show(driver.redrawMap());
                         return hashOf(minmap.image());
                       }});
      }
      out.push_back({std::string("sheet ratio ") + ratio + " box " + box, [=] {
                       StrokesOnly s(w * kTwipsPerPixel, h * kTwipsPerPixel, dpr);
                       drawSheet(s);
                       return hashOf(s.image());
                     }});
    }
  }
  return out;
}

TEST(RasterUnchanged, PicturesMatchTheRecordedFingerprints) {
  // QUORVEL_RECORD_RASTER=1 writes the reference from the code as it stands.
  if (const char* record = std::getenv("QUORVEL_RECORD_RASTER"); record && std::string(record) == "1") {
    std::ofstream out(kReference);
    for (const Case& c : cases()) out << c.key << " = " << c.draw() << "\n";
    GTEST_SKIP() << "reference written to " << kReference;
  }
  std::map<std::string, std::string> ref;
  std::ifstream in(kReference);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.rfind(" = ");
    if (eq != std::string::npos) ref[line.substr(0, eq)] = line.substr(eq + 3);
  }
  ASSERT_EQ(ref.size(), cases().size()) << kReference;
  for (const Case& c : cases()) {
    const auto it = ref.find(c.key);
    ASSERT_NE(it, ref.end()) << c.key;
    EXPECT_EQ(c.draw(), it->second) << c.key;
  }
}

}  // namespace
}  // namespace quorvel
