// The tool's functions in this process: the painter linked in, with the GUI
// application it needs (fonts, images) on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "cli/cli_qt_painter.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  quorvel::cli::usePainter(quorvel::cli::qtPainter());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
