// The redraw on the map box's real surface: the bytes are read as a map data
// file, drawn by the redraw driver and the map commands onto the raster
// surface (the hand-written rasterizer and the painter's texts) at a pixel
// ratio of 1, 1.5 or 2, as the window and quorvel-cli plot draw it.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "qt/raster_surface.h"
#include "render/map_figures.h"
#include "support/fuzz_map.h"

using namespace quorvel;

namespace {
constexpr qreal kRatios[] = {1.0, 1.5, 2.0};

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) fuzz::fail("Qt: " + message.toStdString());
}
}  // namespace

// Fonts and the painter need a GUI application, on the offscreen platform.
extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  qInstallMessageHandler(quiet);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  static QGuiApplication app(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RasterSurface minmap(fuzz::kMapBox, fuzz::kMapBox, kRatios[size % 3]);
  fuzz::FuzzedMap map(fuzz::asText(data, size), minmap);
  RedrawDriver& driver = map.driver;

  map.dialogs.show(driver.redrawMap());
  map.dialogs.show(MapFigures(driver).gap());
  map.dialogs.show(MapFigures(driver).perimeter());
  map.dialogs.show(MapFigures(driver).area());
  // Handing out the picture ends the painter's texts.
  if (minmap.image().isNull()) fuzz::fail("no picture");
  return 0;
}
