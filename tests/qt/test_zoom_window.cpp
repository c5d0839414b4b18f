// The zoom window on the offscreen platform: opened by "&Magnify", drawn on
// activation, scrolled by its bars, redrawn at a chosen magnification.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/plotter.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "qt/raster_surface.h"
#include "qt/zoom_window.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// Looks at every second pixel in both directions, about a quarter of the picture. A pixel counts
// when its red or blue is below 200, so black, red and blue lines count while white does not.
int inkedPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2) {
    for (int x = 0; x < img.width(); x += 2) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() < 200 || c.blue() < 200) ++n;
    }
  }
  return n;
}

struct ZoomWindowTest : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  std::unique_ptr<MainWindow> window;

  void open(Dialogs* d) {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, d, &clipboard);
    window->setQuitHandler([] {});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    test::peer(*window).action("demosample1")->trigger();
    test::peer(*window).action("mnuMagnify")->trigger();
    ASSERT_NE(test::peer(*window).zoomWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(test::peer(*window).zoomWindow()));
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  ZoomWindow& zoom() { return *test::peer(*window).zoomWindow(); }
};

TEST_F(ZoomWindowTest, MagnifyShowsTheLastRedrawOnABoxTwiceTheScreensHeight) {
  open(&dialogs);
  EXPECT_EQ(zoom().windowTitle(), QStringLiteral("Zoom"));
  const int screenHeight = zoom().screen()->geometry().height();
  EXPECT_EQ(zoom().mapBox()->height(), 2 * screenHeight);
  EXPECT_EQ(zoom().mapBox()->width(), 2 * screenHeight);
  EXPECT_EQ(zoom().hScroll()->maximum(), zoom().setup().hScrollMax);
  EXPECT_EQ(zoom().vScroll()->singleStep(), zoom().setup().vSmallChange);
  QTRY_VERIFY_WITH_TIMEOUT(inkedPixels(zoom().surface().image()) > 100, 2000);
  EXPECT_FLOAT_EQ(static_cast<float>(zoom().view().magnification()), 0.95f);
  // The main window's own map is left as its last redraw drew it.
  EXPECT_NE(test::peer(*window).controller().driver().state().scaleFactor, zoom().view().state().scaleFactor);
}

TEST_F(ZoomWindowTest, TheBarsMoveTheMapBox) {
  open(&dialogs);
  QScrollBar* h = zoom().hScroll();
  // While the slider is held, the box sits at minus the value: -1000 / 15 = -66.7, rounded to -67
  // pixels. Letting go adds 60 twips: -940 / 15 = -62.7, so -63.
  h->setSliderDown(true);
  h->setValue(1000);
  EXPECT_EQ(zoom().mapBox()->x(), -67);  // -1000 twips
  h->setSliderDown(false);
  EXPECT_EQ(zoom().mapBox()->x(), -63);  // -940 twips
  // Set without a held slider, the value follows the released rule, (60 - value) / 15; 360 would
  // give -20.
  zoom().vScroll()->setValue(zoom().setup().vSmallChange);
  EXPECT_EQ(zoom().mapBox()->y(), static_cast<int>(std::lround((60.0 - zoom().setup().vSmallChange) / 15)));
}

TEST_F(ZoomWindowTest, TheMenuAndTheButtonRedrawAtTheMagnificationAsked) {
  open(&dialogs);
  dialogs.expectInput(kZoomMenuPrompt, "2");
  zoom().redrawEntry()->trigger();
  EXPECT_DOUBLE_EQ(zoom().view().magnification(), 2);
  // The menu takes the number as the magnification itself, while the button's number is divided by
  // 6.3: 12 / 6.3 = 1.9048.
  dialogs.expectInput(kZoomButtonPrompt, "12");
  QTest::mouseClick(zoom().redrawButton(), Qt::LeftButton);
  EXPECT_NEAR(zoom().view().magnification(), 1.905, 0.0005);
}

// What the window shows of the map box, as on the screen.
QImage inView(ZoomWindow& zoom) { return zoom.viewport()->grab().toImage(); }

TEST_F(ZoomWindowTest, ItOpensWithTheMapInTheMiddleOfTheView) {
  open(&dialogs);
  QTRY_VERIFY_WITH_TIMEOUT(zoom().view().mapCentre().has_value(), 2000);
  const BoxPoint centre = *zoom().view().mapCentre();
  const QWidget* view = zoom().viewport();
  // The map's middle, where the view shows it, in pixels.
  EXPECT_NEAR(zoom().mapBox()->x() + centre.x / 15, view->width() / 2.0, 2);
  EXPECT_NEAR(zoom().mapBox()->y() + centre.y / 15, view->height() / 2.0, 2);
  EXPECT_GT(inkedPixels(inView(zoom())), 100);
}

TEST_F(ZoomWindowTest, MagnificationTwoAndTheWheelKeepTheMapInView) {
  open(&dialogs);
  dialogs.expectInput(kZoomMenuPrompt, "2");
  zoom().redrawEntry()->trigger();
  EXPECT_DOUBLE_EQ(zoom().view().magnification(), 2);
  EXPECT_GT(inkedPixels(inView(zoom())), 100) << "the middle of the view stays in view";

  // The wheel over the box zooms about the pointer.
  MapWidget* box = zoom().mapBox();
  const QPoint at =
      box->mapFrom(zoom().viewport(), QPoint(zoom().viewport()->width() / 3, zoom().viewport()->height() / 3));
  QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
  EXPECT_DOUBLE_EQ(zoom().view().magnification(), 2 * 1.25);
  EXPECT_GT(inkedPixels(inView(zoom())), 100);
}

TEST_F(ZoomWindowTest, TheButtonsAreClearOfTheMapAndEscapeOrCloseCloseIt) {
  open(&dialogs);
  const QRect view = zoom().viewport()->geometry();
  for (QPushButton* b : {zoom().redrawButton(), zoom().closeButton()}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->geometry().intersects(view)) << b->text().toStdString();
    EXPECT_FALSE(b->geometry().intersects(zoom().hScroll()->geometry())) << b->text().toStdString();
    EXPECT_LE(b->geometry().bottom(), b->parentWidget()->height());
  }
  EXPECT_EQ(zoom().closeButton()->text(), QStringLiteral("&Close"));
  zoom().activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(zoom().isActiveWindow(), 2000);
  QTest::keyClick(&zoom(), Qt::Key_Escape);
  EXPECT_FALSE(zoom().isVisible());
  test::peer(*window).action("mnuMagnify")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&zoom()));
  QTest::mouseClick(zoom().closeButton(), Qt::LeftButton);
  EXPECT_FALSE(zoom().isVisible());
}

TEST_F(ZoomWindowTest, LeavingForTheMainWindowAndComingBackDrawsItFittedAgain) {
  // (Coming back from the window's own input box is no activation; that
  // needs a real X server, see test_zoom_on_x11.cpp.)
  open(&dialogs);
  dialogs.expectInput(kZoomMenuPrompt, "2");
  zoom().redrawEntry()->trigger();
  EXPECT_DOUBLE_EQ(zoom().view().magnification(), 2);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Losing the focus alone redraws nothing; only the return below brings back 0.95.
  EXPECT_DOUBLE_EQ(zoom().view().magnification(), 2);
  zoom().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&zoom()));
  QTRY_COMPARE_WITH_TIMEOUT(zoom().view().magnification(), 0.95, 2000);
}

}  // namespace
}  // namespace quorvel
