// The keyboard after a dialog, on an X server with and without a window
// manager: once a dialog or a window of the program closes, the next key
// reaches the main window. Without a window manager nobody else hands the
// keyboard back, and a key pressed then was lost. Undo and Redo by their
// keys, and the zoom window closed by Escape, are held here too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/plotter.h"
#include "qt/deed_text_dialog.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "qt/zoom_window.h"
#include "real_message_boxes.h"
#include "support/main_window_peer.h"
#include "x_input.h"

namespace quorvel {
namespace {

struct DialogsOnX11 : ::testing::Test {
  test::RealMessageBoxes dialogs;
  test::XInput x;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(x.connected());
  }
  void open() {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, nullptr);
    dialogs.showOver(window.get());
    dialogs.pressWith([this](QMessageBox&, QAbstractButton& button) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(button.window(), 2000));
      click(&button);
    });
    window->setQuitHandler([] {});
    test::peer(*window).grid().setTagMenuRunner([](QMenu&) -> QAction* { return nullptr; });
    window->show();
  }
  void TearDown() override {
    if (!window) return;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(" | ").toStdString();
    dialogs.answerNext(QMessageBox::No);  // the exit question
    window.reset();
  }
  void click(QWidget* w) { x.click(w->mapToGlobal(w->rect().center())); }
  bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }
};

// The description a run that did not end left behind, offered at the start;
// once the question is answered, the keys are the window's.
TEST_F(DialogsOnX11, AfterTheRestoreQuestionTheKeysReachTheWindow) {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/quorvel");
  ASSERT_TRUE(QDir().mkpath(data));
  QFile orphan(data + QStringLiteral("/recovery-1-1-0.map"));
  ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
  orphan.write("N\t45\t\t\tE\t100\r\nS\t45\t\t\tE\t100\r\n~Left behind\r\n*spec=0Standard\r\n");
  orphan.close();
  open();
  dialogs.answerNext(QMessageBox::Yes);
  QTimer::singleShot(0, window.get(), [this] { window->startDocuments(""); });
  ASSERT_TRUE(
      waitFor([&] { return dialogs.allAnswered() && !test::peer(*window).controller().table().row(1).empty(); }));
  QTest::qWait(300);
  x.tap("g", "Control_L");  // Calculate Gap
  EXPECT_TRUE(waitFor([&] { return test::peer(*window).acresbox()->text().startsWith(QStringLiteral("Gap = ")); }))
      << test::peer(*window).acresbox()->text().toStdString();
}

// The legal description dialog's Insert, clicked: the first Ctrl+Z after it
// takes the Insert back, and Ctrl+Shift+Z does it again.
TEST_F(DialogsOnX11, AfterTheLegalDescriptionDialogUndoAndRedoByTheirKeys) {
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  x.moveTo(window->mapToGlobal(QPoint(40, 40)));
  bool inserted = false;
  QTimer answer;
  answer.setInterval(50);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<DeedTextDialog*>(QApplication::activeModalWidget());
    if (inserted || !dialog || !dialog->isVisible() || !dialog->insertButton()->isEnabled()) return;
    inserted = true;
    click(dialog->insertButton());
  });
  answer.start();
  QApplication::clipboard()->setText(QStringLiteral("thence N 45 E 100 feet; thence S 45 E 50 feet;"));
  test::peer(*window).action(entry::mnuPasteLegal)->trigger();
  ASSERT_TRUE(waitFor([&] { return inserted && QApplication::activeModalWidget() == nullptr; }));
  ASSERT_EQ(test::peer(*window).controller().table().cell(1, Distance), "50");
  QTest::qWait(300);
  x.tap("z", "Control_L");
  EXPECT_TRUE(waitFor([&] { return test::peer(*window).controller().table().row(1).empty(); }));
  x.tap("z", "Control_L");  // nothing before the Insert: nothing happens
  QTest::qWait(100);
  EXPECT_TRUE(test::peer(*window).controller().table().row(0).empty());
  x.tap("z", "Control_L+Shift_L");
  EXPECT_TRUE(waitFor([&] { return test::peer(*window).controller().table().cell(1, Distance) == "50"; }));
}

// "&Insert a Row" pressed with the pointer, then Ctrl+Z from the keyboard:
// the row goes again, the calls after it move back up.
TEST_F(DialogsOnX11, CtrlZAfterInsertARowTakesTheRowBack) {
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  click(test::peer(*window).grid().box(0, NS));
  x.type("n\r45\r0\r0\re\r100\r");
  click(test::peer(*window).grid().box(0, Distance));
  click(test::peer(*window).grid().insertButton());
  ASSERT_TRUE(waitFor([&] { return test::peer(*window).controller().table().cell(1, Distance) == "100"; }));
  x.tap("z", "Control_L");
  EXPECT_TRUE(waitFor([&] { return test::peer(*window).controller().table().cell(0, Distance) == "100"; }));
  EXPECT_TRUE(test::peer(*window).controller().table().row(1).empty());
}

// Closed by Escape, which is all there is to close it by without a window
// manager; the keys go back to the main window.
TEST_F(DialogsOnX11, TheZoomWindowClosesByEscapeAndTheKeysComeBack) {
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  test::peer(*window).action(entry::demosample1)->trigger();
  test::peer(*window).action(entry::mnuMagnify)->trigger();
  ZoomWindow* zoom = test::peer(*window).zoomWindow();
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(zoom, 3000));
  x.moveTo(zoom->mapToGlobal(QPoint(60, 60)));
  x.tap("Escape");
  ASSERT_TRUE(waitFor([&] { return !zoom->isVisible(); }));
  QTest::qWait(300);
  x.tap("g", "Control_L");
  EXPECT_TRUE(waitFor([&] { return test::peer(*window).acresbox()->text().startsWith(QStringLiteral("Gap = ")); }));
}

}  // namespace
}  // namespace quorvel
