// What the map box shows on the screen after the commands that change the
// table: every redraw repaints it, and a cleared map stays blank. Checked on
// the widget itself (its paint events and the window's pixels as the screen
// has them), not on the picture the map is drawn into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/plotter.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "qt/raster_surface.h"
#include "real_message_boxes.h"
#include "support/main_window_peer.h"

namespace quorvel {
namespace {

// Counts the paint events of a widget.
struct PaintCount : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Pixels inside the map box's one-pixel border that are not white.
int inkInside(const QImage& img) {
  int n = 0;
  for (int y = 1; y < img.height() - 1; ++y) {
    for (int x = 1; x < img.width() - 1; ++x) {
      if (img.pixelColor(x, y) != QColor(Qt::white)) ++n;
    }
  }
  return n;
}

struct MapBoxOnScreen : ::testing::Test {
  test::RealMessageBoxes dialogs;
  std::unique_ptr<MainWindow> window;
  PaintCount count;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, nullptr);
    dialogs.showOver(window.get());
    window->setQuitHandler([] {});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    test::peer(*window).mapWidget()->installEventFilter(&count);
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(" | ").toStdString();
    dialogs.answerNext(QMessageBox::No);  // the exit question
    window.reset();
  }

  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }
  // The control that gets the keys: the window's focus child, active window or not.
  QWidget* focused() { return window->focusWidget(); }
  void type(const QString& text) {
    for (QChar c : text) {
      QWidget* target = focused();
      ASSERT_NE(target, nullptr);
      if (c == '\r') {
        QTest::keyClick(target, Qt::Key_Return);
      } else {
        QTest::keyClicks(target, QString(c));
      }
    }
  }
  // The map box as the screen shows it, once pending paints are done.
  QImage onScreen() {
    QTest::qWait(30);
    MapWidget* map = test::peer(*window).mapWidget();
    const QPoint at = map->mapTo(window.get(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), map->width(), map->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // Three courses, typed; the focus then rests on NS of visible row 3.
  void typeThreeCourses() {
    QTest::mouseClick(box(0, NS), Qt::LeftButton);
    type("n\r45\r0\r0\re\r100\r");
    type("s\r10\r0\r0\re\r300\r");
    type("n\r80\r0\r0\rw\r200\r");
  }
  // Clear Line on visible row `row`, confirmed in its real message box.
  void clearLine(int row) {
    QTest::mouseClick(box(row, NS), Qt::LeftButton);
    ASSERT_EQ(test::peer(*window).controller().entryRows().currentRow(), row);
    dialogs.answerNext(QMessageBox::Ok);
    QTest::mouseClick(test::peer(*window).toolbarButton(1), Qt::LeftButton);
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.texts.back(), "Are you sure you want to clear the entries of the current line?");
  }
};

TEST_F(MapBoxOnScreen, F8AndTheRedrawButtonRepaintTheMapAfterClearLine) {
  typeThreeCourses();
  const QImage threeCourses = onScreen();
  ASSERT_GT(inkInside(threeCourses), 100);

  clearLine(2);
  EXPECT_EQ(test::peer(*window).controller().table().cell(2, Distance), "");
  // Clear Line itself does not redraw.
  EXPECT_EQ(onScreen(), threeCourses);

  int paints = count.paints;
  QTest::keyClick(focused(), Qt::Key_F8);
  const QImage twoCourses = onScreen();
  EXPECT_GT(count.paints, paints);
  EXPECT_NE(twoCourses, threeCourses);
  EXPECT_GT(inkInside(twoCourses), 100);

  clearLine(1);
  paints = count.paints;
  QTest::mouseClick(test::peer(*window).toolbarButton(0), Qt::LeftButton);
  const QImage oneCourse = onScreen();
  EXPECT_GT(count.paints, paints);
  EXPECT_NE(oneCourse, twoCourses);
  EXPECT_GT(inkInside(oneCourse), 50);

  // The Gap command draws the same table: the same map.
  QTest::mouseClick(test::peer(*window).toolbarButton(6), Qt::LeftButton);
  EXPECT_EQ(onScreen(), oneCourse);
}

TEST_F(MapBoxOnScreen, ClearAllStartedFromAnotherRowAfterAnEditLeavesTheMapBlank) {
  typeThreeCourses();
  ASSERT_GT(inkInside(onScreen()), 100);
  type("\r\r\r\r\r75");  // an edit on row 3, its box not yet left
  dialogs.answerNext(QMessageBox::Ok);
  QTest::mouseClick(test::peer(*window).toolbarButton(2), Qt::LeftButton);
  ASSERT_TRUE(dialogs.allAnswered());
  EXPECT_EQ(test::peer(*window).controller().table().cell(3, Distance), "");
  EXPECT_EQ(inkInside(onScreen()), 0);
  EXPECT_EQ(focused(), box(0, NS));
  EXPECT_EQ(inkInside(test::peer(*window).surface().image()), 0);
}

}  // namespace
}  // namespace quorvel
