#include "export/picture_export.h"

#include <algorithm>

#include "export/export_file.h"
#include "render/map_overlay.h"
#include "render/redraw_driver.h"

namespace quorvel {

namespace {

class NoLabels : public MapLabels {
 public:
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};

// The width over the height of the map's extent; 1 without one.
double aspectOf(const GroundTraverse& g) {
  double minE = 0, minN = 0, maxE = 0, maxN = 0;
  for (const GroundLot& lot : g.lots) {
    for (const GroundCourse& c : lot.courses) {
      for (GroundPoint p : {c.start, c.end}) {
        minE = std::min(minE, p.east);
        maxE = std::max(maxE, p.east);
        minN = std::min(minN, p.north);
        maxN = std::max(maxN, p.north);
      }
    }
  }
  return maxN > minN && maxE > minE ? (maxE - minE) / (maxN - minN) : 1.0;
}

}  // namespace

void writeMapPicture(PictureWriter& writer, const CourseTable& table, const PictureSettings& settings,
                     const std::string& path) {
  CourseTable copy = table;
  copy.getHighest();
  NoLabels labels;
  double width = kPictureTwips, height = kPictureTwips;
  // A second redraw on a larger picture where the first left a line or
  // curve table out for want of free space: as much wider as those tables
  // are wide, tall enough for the tallest, the map fitted by its height so
  // that the room comes beside it.
  for (int pass = 0;; ++pass) {
    DrawingSurface& surface = writer.begin(width, height);
    RedrawDriver driver(copy, surface, labels);
    driver.scale().scaleText = settings.scaleText;
    driver.scale().unit = settings.unit;
    driver.scale().settings = settings.scaleSettings;
    driver.setShowLabels(true);
    // The redraw's messages have nothing to say to a picture: a drawing that
    // fails is told by the export's own failure, with the first of them.
    const Notices notices = driver.redrawMap();
    if (!driver.ground())
      throw ExportError("the map cannot be drawn" + (notices.empty() ? std::string() : ": " + notices[0].text));
    const LabelLayout& laid = driver.labelLayout();
    if (pass > 0 || laid.tablesOnMap.size() == laid.tables.size()) break;
    const TextMeasure measure = measureOn(surface);
    double wanted = 0, tallest = 0;
    for (const TextTable& t : laid.tables) {
      const bool shown = std::any_of(laid.tablesOnMap.begin(), laid.tablesOnMap.end(), [&](const PlacedTable& p) {
        return !p.texts.empty() && p.texts.front().text == t.title;
      });
      if (shown) continue;
      const BoxRect b = arrangeTable(t, measure, laid.labelSize, 0, 0).bounds;
      wanted += b.right + 2 * (kTableDrift + kLabelBorder);
      tallest = std::max(tallest, b.bottom + 2 * (kTableDrift + kLabelBorder));
    }
    height = std::max(height, tallest);
    width = std::max(width, height * aspectOf(*driver.ground())) + wanted;
  }
  const std::string bytes = writer.finish();
  if (bytes.empty()) throw ExportError("the picture cannot be made");
  writeExportFile(path, bytes);
}

}  // namespace quorvel
