// A first window: sample 4 drawn in the map box. The full main window takes
// its place later.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include "io/samples.h"
#include "qt/message_dialogs.h"
#include "qt/raster_surface.h"
#include "render/redraw_driver.h"

namespace {
struct NoLabels : quorvel::MapLabels {
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quorvel::CourseTable table;
  quorvel::loadSample(4, table);
  quorvel::RasterSurface minmap(4095, 4095, app.devicePixelRatio());
  quorvel::QtDialogs dialogs;
  NoLabels labels;
  quorvel::RedrawDriver driver(table, minmap, dialogs, labels);
  driver.mindraw();

  QLabel view;
  view.setWindowTitle(QStringLiteral("Quorvel Deed Plotter"));
  view.setPixmap(QPixmap::fromImage(minmap.image()));
  view.show();
  return app.exec();
}
