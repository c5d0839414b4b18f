// Keys as a user presses them in the real window: Alt and Meta with a letter,
// the menus' access keys, the shortcuts and the Edit menu's Cut and Copy, in
// particular right after a message box has closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/plotter.h"
#include "editor/field_rules.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "real_message_boxes.h"
#include "support/main_window_peer.h"

namespace quorvel {
namespace {

struct KeysInTheWindow : ::testing::Test {
  test::RealMessageBoxes dialogs;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    QGuiApplication::clipboard()->clear();
    // The real system clipboard: what reaches it is what another program gets.
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, nullptr);
    dialogs.showOver(window.get());
    window->setQuitHandler([] {});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    closeMenus();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(" | ").toStdString();
    dialogs.answerNext(QMessageBox::No);  // the exit question, when the table holds data
    window.reset();
  }

  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }
  void clickBox(int i, int k) { QTest::mouseClick(box(i, k), Qt::LeftButton); }
  // The control that gets the keys: the window's focus child, active window or not.
  QWidget* focused() { return window->focusWidget(); }
  // A key as the keyboard sends it, to whatever has the focus.
  void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
    ASSERT_NE(target, nullptr) << "no control has the focus";
    QTest::keyClick(target, key, mods);
  }
  void type(const QString& text) {
    for (QChar c : text) {
      if (c == '\r') {
        press(Qt::Key_Return);
      } else {
        QTest::keyClicks(focused(), QString(c));
      }
    }
  }
  QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  // Escape closes the open menu, and Escape again gives the keyboard back
  // from the menu bar to the control that had it.
  void closeMenus() {
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    if (auto* bar = qobject_cast<QMenuBar*>(focused())) QTest::keyClick(bar, Qt::Key_Escape);
    // The offscreen platform leaves a closed menu the active window, where a
    // real window system hands activation back to the window at once.
    if (QGuiApplication::platformName() == "offscreen" && !window->isActiveWindow()) {
      window->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
  }
  // A real message box comes and goes: Deg 95 on a row going north is refused
  // when the field is left, and the focus comes back to Deg.
  void refuseDegreesNinetyFive(int row) {
    clickBox(row, NS);
    dialogs.answerNext(QMessageBox::Ok);
    type("n\r95\r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.allAnswered() && focused() == box(row, Deg); }, 2000));
    ASSERT_EQ(dialogs.texts.value(dialogs.texts.size() - 1), "Invalid entry.");
    ASSERT_EQ(focused(), box(row, Deg));
  }
};

TEST_F(KeysInTheWindow, AltOrMetaWithALetterFollowsTheColumnsKeyRules) {
  clickBox(0, NS);
  type("n");
  press(Qt::Key_K, Qt::AltModifier);  // any other key toggles N and S
  EXPECT_EQ(box(0, NS)->text(), "S");
  press(Qt::Key_J, Qt::AltModifier);
  EXPECT_EQ(box(0, NS)->text(), "N");
  press(Qt::Key_S, Qt::MetaModifier);
  EXPECT_EQ(box(0, NS)->text(), "S");

  clickBox(0, Deg);
  type("45");
  press(Qt::Key_Q, Qt::AltModifier);
  press(Qt::Key_Q, Qt::MetaModifier);
  press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(box(0, Deg)->text(), "45");
  EXPECT_EQ(dialogs.beeps, 3);

  clickBox(0, EW);
  press(Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(box(0, EW)->text(), "W");
  clickBox(1, LR);  // leaving row 0 stores what the rules made of it
  const CourseTable& t = test::peer(*window).controller().table();
  EXPECT_EQ(t.cell(0, NS), "S");
  EXPECT_EQ(t.cell(0, Deg), "45");
  EXPECT_EQ(t.cell(0, EW), "W");
  press(Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(box(1, LR)->text(), "R");
}

TEST_F(KeysInTheWindow, AccessKeysOpenTheirMenusFromEveryBox) {
  window->setHeaderText("Lot 7");
  test::peer(*window).grid().setTagMenuRunner([](QMenu&) -> QAction* { return nullptr; });
  const std::vector<QWidget*> controls = {box(0, NS),
                                          box(0, Deg),
                                          box(3, Distance),
                                          box(5, LR),
                                          box(9, Tag),
                                          test::peer(*window).headerbox(),
                                          test::peer(*window).scalebox()};
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setFocus();
    const QString before = control == test::peer(*window).headerbox()  ? test::peer(*window).headerbox()->toPlainText()
                           : control == test::peer(*window).scalebox() ? test::peer(*window).scalebox()->currentText()
                                                                       : static_cast<QLineEdit*>(control)->text();
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
    closeMenus();
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(openMenu(), test::peer(*window).menu("mnuView"));
    closeMenus();
    const QString after = control == test::peer(*window).headerbox()  ? test::peer(*window).headerbox()->toPlainText()
                          : control == test::peer(*window).scalebox() ? test::peer(*window).scalebox()->currentText()
                                                                      : static_cast<QLineEdit*>(control)->text();
    EXPECT_EQ(after, before);
  }
}

TEST_F(KeysInTheWindow, AfterAMessageBoxTheWindowHasTheKeyboardAgain) {
  refuseDegreesNinetyFive(0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 1000));
  press(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
  closeMenus();
  press(Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(openMenu(), test::peer(*window).menu("mnuView"));
  closeMenus();
  EXPECT_EQ(box(0, Deg)->text(), "95");
  EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(KeysInTheWindow, KeysReachingTheWindowWhileAnotherIsActiveStillOpenMenusAndRunShortcuts) {
  // A window system without a window manager hands the keys to the window
  // under the pointer, active or not: the menus' keys must not turn to text.
  clickBox(0, NS);
  type("n\r45\r0\r0\re\r100");
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  box(0, Distance)->selectAll();
  QTest::keyClick(box(0, Distance), Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
  EXPECT_TRUE(test::peer(*window).action("Editcopy")->isEnabled());
  EXPECT_EQ(box(0, Distance)->text(), "100");
  closeMenus();

  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  box(0, Distance)->selectAll();
  QTest::keyClick(box(0, Distance), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "100");

  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(test::peer(*window).controller().driver().mapShownFlag);
  QTest::keyClick(box(0, Distance), Qt::Key_F8);
  EXPECT_TRUE(test::peer(*window).controller().driver().mapShownFlag);
  EXPECT_EQ(test::peer(*window).controller().table().cell(0, Distance), "100");
}

TEST_F(KeysInTheWindow, CutAndCopyPutTheSelectionOnTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clickBox(0, Distance);
  type("123");
  box(0, Distance)->selectAll();
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "123");
  clickBox(0, Radius);
  type("456");
  box(0, Radius)->selectAll();
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "456");
  EXPECT_EQ(box(0, Radius)->text(), "");

  // The Edit menu opened from the keyboard: Alt+E, then the entry's access key.
  clickBox(0, Chord);
  type("789");
  box(0, Chord)->setSelection(1, 2);
  press(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
  EXPECT_TRUE(test::peer(*window).action("Editcopy")->isEnabled());
  press(Qt::Key_C);
  EXPECT_EQ(clipboard->text(), "89");
  EXPECT_EQ(focused(), box(0, Chord));
  box(0, Chord)->selectAll();
  press(Qt::Key_E, Qt::AltModifier);
  press(Qt::Key_T);  // Cu&t
  EXPECT_EQ(clipboard->text(), "789");
  EXPECT_EQ(box(0, Chord)->text(), "");

  // The Edit menu opened with the mouse.
  clipboard->setText("before");
  clickBox(0, Distance);
  box(0, Distance)->selectAll();
  QMenuBar* bar = window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->actionGeometry(test::peer(*window).menu("Editmenu")->menuAction()).center());
  ASSERT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
  QMenu* edit = openMenu();
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(test::peer(*window).action("Editcopy")).center());
  EXPECT_EQ(clipboard->text(), "123");

  // And from the property description.
  window->setHeaderText("Lot 7 Block 2");
  test::peer(*window).headerbox()->setFocus();
  QTextCursor c = test::peer(*window).headerbox()->textCursor();
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  test::peer(*window).headerbox()->setTextCursor(c);
  press(Qt::Key_E, Qt::AltModifier);
  press(Qt::Key_C);
  EXPECT_EQ(clipboard->text(), "Lot 7");

  // The Edit menu last opened with nothing selected: the shortcut still
  // copies the selection made since.
  clipboard->setText("before");
  clickBox(0, Distance);
  box(0, Distance)->deselect();
  press(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(openMenu(), test::peer(*window).menu("Editmenu"));
  EXPECT_FALSE(test::peer(*window).action("Editcopy")->isEnabled());
  closeMenus();
  box(0, Distance)->selectAll();
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "123");

  // Right after a message box, too.
  refuseDegreesNinetyFive(4);
  box(4, Deg)->selectAll();
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "95");
}

}  // namespace
}  // namespace quorvel
