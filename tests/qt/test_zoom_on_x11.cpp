// The zoom window on an X server: its own input box, answered from the
// keyboard, gives the focus back to it without the activation redraw taking
// the chosen magnification away; leaving for the main window and coming back
// is an activation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/plotter.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "qt/zoom_window.h"
#include "support/main_window_peer.h"
#include "x_input.h"

namespace quorvel {
namespace {

TEST(ZoomOnX11, ItsOwnInputBoxKeepsTheMagnificationReturningKeepsNot) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  test::XInput x;
  ASSERT_TRUE(x.connected());
  // The program's own message and input boxes, as a user gets them.
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS);
  window.setQuitHandler([] {});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  test::peer(window).action("demosample1")->trigger();
  test::peer(window).action("mnuMagnify")->trigger();
  ZoomWindow* zoom = test::peer(window).zoomWindow();
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(zoom, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return zoom->view().magnification() == 0.95; }, 2000));

  // The box runs its own modal loop: it is answered from a timer inside it,
  // through the keyboard, once it has the focus.
  bool answered = false;
  QTimer answer;
  answer.setInterval(50);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (answered || !box || !box->isActiveWindow()) return;
    answered = true;
    x.type("12\r");
  });
  answer.start();
  QPushButton* redraw = zoom->redrawButton();
  x.click(redraw->mapToGlobal(redraw->rect().center()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, 5000));
  QTest::qWait(500);  // the focus comes back to the zoom window meanwhile
  EXPECT_NEAR(zoom->view().magnification(), 12 / 6.3, 1e-9);

  // To the main window and back: drawn fitted again.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 3000));
  zoom->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(zoom, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return zoom->view().magnification() == 0.95; }, 2000));
}

}  // namespace
}  // namespace quorvel
