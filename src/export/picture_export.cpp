#include "export/picture_export.h"

#include "export/export_file.h"
#include "render/redraw_driver.h"

namespace quorvel {

namespace {

class NoLabels : public MapLabels {
 public:
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};

}  // namespace

void writeMapPicture(PictureWriter& writer, const CourseTable& table, const PictureSettings& settings,
                     const std::string& path) {
  CourseTable copy = table;
  copy.gethighest();
  DrawingSurface& surface = writer.begin(kPictureTwips, kPictureTwips);
  NoLabels labels;
  RedrawDriver driver(copy, surface, labels);
  driver.setScaleText(settings.scaleText);
  driver.setUnit(settings.unit);
  driver.setScaleSettings(settings.scaleSettings);
  driver.setShowLabels(true);
  // The redraw's messages have nothing to say to a picture: a drawing that
  // fails is told by the export's own failure, with the first of them.
  const Notices notices = driver.mindraw();
  if (!driver.ground())
    throw ExportError("the map cannot be drawn" + (notices.empty() ? std::string() : ": " + notices[0].text));
  const std::string bytes = writer.finish();
  if (bytes.empty()) throw ExportError("the picture cannot be made");
  writeExportFile(path, bytes);
}

}  // namespace quorvel
