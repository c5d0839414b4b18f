// The Conversions menu in the real window: its actions reach the controller,
// the shortcut conversions edit the focused entry box, and the entries shown
// follow the unit buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/plotter.h"
#include "calc/conversions.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

struct ConversionsWindow : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard);
    window->setQuitHandler([] {});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }
  CourseTable& table() { return test::peer(*window).controller().table(); }
};

TEST_F(ConversionsWindow, CtrlF5ConvertsTheFocusedBoxAndTheTableTakesIt) {
  QTest::mouseClick(box(0, Distance), Qt::LeftButton);
  QTest::keyClicks(box(0, Distance), "10.05");
  QTest::keyClick(box(0, Distance), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(box(0, Distance)->text(), "663.3");
  EXPECT_EQ(QApplication::focusWidget(), box(0, Distance));
  // Leaving the box stores its text, so the cell is compared only after this click moves the focus
  // to Radius.
  QTest::mouseClick(box(0, Radius), Qt::LeftButton);
  EXPECT_EQ(table().cell(0, Distance), "663.3");

  QTest::keyClicks(box(0, Radius), "2");
  // 2 x 16.5 = 33.0; the next shortcut then converts this result, not the typed 2.
  QTest::keyClick(box(0, Radius), Qt::Key_F7, Qt::ControlModifier);
  EXPECT_EQ(box(0, Radius)->text(), "33.0");
  QTest::keyClick(box(0, Radius), Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(box(0, Radius)->text(), "91.6667");  // 33 x 2.7777778
}

TEST_F(ConversionsWindow, HiddenShortcutDoesNothing) {
  test::peer(*window).unitButton(2)->click();  // Other hides the chains/links shortcut
  EXPECT_FALSE(test::peer(*window).action(entry::mnuShortcutChains)->isVisible());
  QTest::mouseClick(box(0, Distance), Qt::LeftButton);
  QTest::keyClicks(box(0, Distance), "10");
  QTest::keyClick(box(0, Distance), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(box(0, Distance)->text(), "10");
}

TEST_F(ConversionsWindow, MenuEntriesReachTheirCommands) {
  dialogs.expectInput(unitConversionPrompt(UnitConversion::Chains), "10.05");
  test::peer(*window).action(entry::mnuChains)->trigger();
  EXPECT_EQ(test::peer(*window).acresbox()->text(), "10.05 Chains = 663.3 feet");
  EXPECT_EQ(clipboard.text(), "663.3");

  test::peer(*window).unitButton(1)->click();
  table().setCell(0, Distance, "100");
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(0)), Answer::Yes);
  test::peer(*window).action(entry::mnuGlobal, 0)->trigger();  // From Meters to Feet
  EXPECT_EQ(box(0, Distance)->text(), "328.08");               // 100 / 0.3048 = 328.084 (3.281 gave 328.1)
  EXPECT_TRUE(test::peer(*window).unitButton(0)->isChecked());
  EXPECT_EQ(test::peer(*window).controller().unit(), Unit::Feet);
}

TEST_F(ConversionsWindow, EntriesShownPerUnit) {
  const int units[] = {0, 1, 2};
  for (int u : units) {
    test::peer(*window).unitButton(u)->click();
    EXPECT_EQ(test::peer(*window).action(entry::mnuChains)->isVisible(), u != 2) << u;
    EXPECT_EQ(test::peer(*window).action(entry::mnuFurlongs)->isVisible(), u != 2) << u;
    EXPECT_EQ(test::peer(*window).action(entry::mnuShortcutChains)->isVisible(), u != 2) << u;
    EXPECT_EQ(test::peer(*window).action(entry::mnuYards)->isVisible(), u == 2) << u;
    EXPECT_TRUE(test::peer(*window).action(entry::mnuVaras)->isVisible()) << u;
    EXPECT_TRUE(test::peer(*window).action(entry::mnuGlobalFeetToMeters)->isVisible()) << u;
  }
}

}  // namespace
}  // namespace quorvel
