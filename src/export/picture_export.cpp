/*
 * Redraws the map onto a picture surface and saves the result. The writer's begin must come before
 * the drawing and its finish after it; the bytes reach the disk only once both have succeeded.
 */
#include "export/picture_export.h"

#include "export/export_file.h"
#include "render/redraw_driver.h"

namespace quorvel {

namespace {

// The redraw's messages have nothing to say to a picture: a drawing that
// fails is told by the export's own failure.
class PictureDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string& text, Buttons, Icon, const std::string&) override {
    // Only the first message is kept, to be added to the exception if the drawing fails.
    if (first.empty()) first = text;
    return Answer::OK;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  void beep() override {}
  std::string first;
};

class NoLabels : public MapLabels {
 public:
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};

}  // namespace

void writeMapPicture(PictureWriter& writer, const CourseTable& table, const PictureSettings& settings,
                     const std::string& path) {
  // The caller's table is const, while gethighest and the driver work on a table they may change.
  CourseTable copy = table;
  copy.gethighest();
  DrawingSurface& surface = writer.begin(kPictureTwips, kPictureTwips);
  PictureDialogs dialogs;
  NoLabels labels;
  RedrawDriver driver(copy, surface, dialogs, labels);
  // The settings must be in place before mindraw, which does the drawing.
  driver.setScaleText(settings.scaleText);
  driver.setUnit(settings.unit);
  driver.setScaleSettings(settings.scaleSettings);
  driver.setShowLabels(true);
  driver.mindraw();
  // A missing ground traverse after the redraw is the sign that drawing failed.
  if (!driver.ground())
    throw ExportError("the map cannot be drawn" + (dialogs.first.empty() ? std::string() : ": " + dialogs.first));
  const std::string bytes = writer.finish();
  if (bytes.empty()) throw ExportError("the picture cannot be made");
  writeExportFile(path, bytes);
}

}  // namespace quorvel
