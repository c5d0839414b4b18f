// The real window on an X server, with keys sent through the server as a
// keyboard sends them: the menus' access keys, Alt with a letter, F8 after
// Clear Line, and Cut and Copy to the system clipboard. Run twice by ctest,
// on a bare server and with a window manager (run_on_x11.sh).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/plotter.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "real_message_boxes.h"
#include "support/main_window_peer.h"
#include "x_input.h"

namespace quorvel {
namespace {

bool windowManagerRuns() { return !qEnvironmentVariableIsEmpty("QUORVEL_WINDOW_MANAGER"); }

struct WindowOnX11 : ::testing::Test {
  test::RealMessageBoxes dialogs;
  test::XInput x;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(x.connected());
    QGuiApplication::clipboard()->clear();
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, nullptr);
    dialogs.showOver(window.get());
    // The boxes are answered with the pointer, through the server.
    dialogs.pressWith([this](QMessageBox&, QAbstractButton& button) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(button.window(), 2000));
      click(&button);
    });
    window->setQuitHandler([] {});
    test::peer(*window).grid().setTagMenuRunner([](QMenu&) -> QAction* { return nullptr; });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The pointer rests over the window, away from the controls.
    x.moveTo(test::peer(*window).mapWidget()->mapToGlobal(QPoint(40, 40)));
  }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(" | ").toStdString();
    dialogs.answerNext(QMessageBox::No);  // the exit question
    window.reset();
  }

  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }
  QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  bool waitForMenu(const char* name) {
    return QTest::qWaitFor([&] { return openMenu() == test::peer(*window).menu(name); }, 2000);
  }
  // Escape closes the menu, and Escape again takes the keyboard from the
  // menu bar back to the box.
  void closeMenu() {
    x.tap("Escape");
    x.tap("Escape");
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
  }
  void click(QWidget* w) { x.click(w->mapToGlobal(w->rect().center())); }
  QImage mapOnScreen() {
    QTest::qWait(100);
    MapWidget* map = test::peer(*window).mapWidget();
    const QPoint at = map->mapTo(window.get(), QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), map->width(), map->height()).toImage();
  }
  // Deg 95 on a row going north is refused in a real message box when the
  // field is left; the focus comes back to Deg.
  void refuseDegreesNinetyFive(int row) {
    click(box(row, NS));
    dialogs.answerNext(QMessageBox::Ok);
    x.type("n\r95\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.allAnswered(); }, 3000));
    ASSERT_EQ(dialogs.texts.back(), "Invalid entry.");
    QTest::qWait(200);
    ASSERT_EQ(window->focusWidget(), box(row, Deg));
  }
};

TEST_F(WindowOnX11, WithTheFocusInDegAfterAMessageBoxAltOpensTheMenus) {
  refuseDegreesNinetyFive(0);
  x.tap("e", "Alt_L");
  EXPECT_TRUE(waitForMenu("Editmenu"));
  closeMenu();
  x.tap("m", "Alt_L");
  EXPECT_TRUE(waitForMenu("mnuView"));
  closeMenu();
  EXPECT_EQ(box(0, Deg)->text().toStdString(), "95");

  // Other letters with Alt follow the column's rules.
  x.tap("q", "Alt_L");
  EXPECT_EQ(box(0, Deg)->text().toStdString(), "95");
  EXPECT_EQ(dialogs.beeps, 1);
  x.tap("BackSpace");
  x.tap("BackSpace");
  x.type("45");
  click(box(0, NS));
  x.tap("k", "Alt_L");
  EXPECT_EQ(box(0, NS)->text().toStdString(), "S");
}

TEST_F(WindowOnX11, KeysHandedOutByPointerFocusStillOpenTheMenus) {
  // A bare X server gives the keys to the window under the pointer without
  // making it active: the case the router stands in for Qt's shortcuts.
  if (windowManagerRuns()) GTEST_SKIP() << "the window manager decides the focus";
  click(box(0, Deg));
  x.type("45");
  x.focusFollowsPointer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isActiveWindow(); }, 2000));
  x.tap("e", "Alt_L");
  EXPECT_TRUE(waitForMenu("Editmenu"));
  closeMenu();
  EXPECT_EQ(box(0, Deg)->text().toStdString(), "45");
}

TEST_F(WindowOnX11, F8AfterClearLineRepaintsTheMap) {
  click(box(0, NS));
  x.type("n\r45\r0\r0\re\r100\r");
  x.type("s\r10\r0\r0\re\r300\r");
  const QImage twoCourses = mapOnScreen();
  click(box(1, NS));
  dialogs.answerNext(QMessageBox::Ok);
  click(test::peer(*window).toolbarButton(1));  // Clear Line
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.allAnswered(); }, 3000));
  EXPECT_EQ(mapOnScreen(), twoCourses);  // Clear Line itself does not redraw
  x.tap("F8");
  const QImage oneCourse = mapOnScreen();
  EXPECT_NE(oneCourse, twoCourses);
  click(test::peer(*window).toolbarButton(0));  // Redraw: the same table, the same map
  EXPECT_EQ(mapOnScreen(), oneCourse);
}

TEST_F(WindowOnX11, ThePointerOverTheScaleLabelShowsItsHint) {
  auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  x.moveTo(label->mapToGlobal(QPoint(6, 4)));
  x.moveTo(label->mapToGlobal(QPoint(8, 5)));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return test::peer(*window).commentbox()->text() == QString::fromLatin1(kScaleLabelHint); }, 2000))
      << test::peer(*window).commentbox()->text().toStdString();
  x.moveTo(test::peer(*window).mapWidget()->mapToGlobal(QPoint(40, 40)));
}

TEST_F(WindowOnX11, CutAndCopyPutTheSelectionOnTheSystemClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  click(box(0, Distance));
  x.type("123");
  x.tap("Home", "Shift_L");
  x.tap("c", "Control_L");
  EXPECT_EQ(clipboard->text().toStdString(), "123");

  click(box(0, Chord));
  x.type("456");
  x.tap("Home", "Shift_L");
  x.tap("e", "Alt_L");  // the Edit menu from the keyboard
  ASSERT_TRUE(waitForMenu("Editmenu"));
  x.tap("t");  // Cu&t
  EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "456"; }, 2000));
  EXPECT_EQ(box(0, Chord)->text().toStdString(), "");

  // Right after a message box.
  refuseDegreesNinetyFive(3);
  x.tap("Home", "Shift_L");
  x.tap("c", "Control_L");
  EXPECT_EQ(clipboard->text().toStdString(), "95");
}

}  // namespace
}  // namespace quorvel
