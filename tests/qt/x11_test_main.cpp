// Test main for the window on the X11 platform: a real X server (Xvfb, with
// or without a window manager, see run_on_x11.sh) that the tests send keys
// through as a keyboard does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  // The windows keep their recovery copies in a data folder of this run only,
  // never in the user's own.
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  // And the user's settings ("Show Labels") in a folder of this run too.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
