// The real window on the offscreen platform: what the user does with keys,
// mouse and menus must reach the controller, and what it decides must show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include "app/plotter.h"
#include "editor/field_rules.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "qt/raster_surface.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

int inkedPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() < 200 || c.green() < 200 || c.blue() < 200) ++n;
    }
  }
  return n;
}

struct RealWindow : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  std::unique_ptr<MainWindow> window;
  bool quitCalled = false;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard);
    window->setQuitHandler([this] { quitCalled = true; });
  }
  void show() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    // Whatever the test typed, the window goes without asking.
    dialogs.answerAll(Answer::No);
    window.reset();
  }

  EntryGrid& grid() { return test::peer(*window).grid(); }
  QLineEdit* box(int i, int k) { return grid().box(i, k); }
  CourseTable& table() { return test::peer(*window).controller().table(); }
  void clickBox(int i, int k) { QTest::mouseClick(box(i, k), Qt::LeftButton); }
  // Types into whichever control has the focus, as the keyboard does.
  void type(const QString& keys) {
    for (QChar c : keys) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      if (c == '\r') {
        QTest::keyClick(target, Qt::Key_Return);
      } else {
        QTest::keyClicks(target, QString(c));
      }
    }
  }
  bool boxHasFocus(int i, int k) { return QApplication::focusWidget() == box(i, k); }
};

TEST_F(RealWindow, StartsAsDesigned) {
  show();
  EXPECT_EQ(window->windowTitle(), "Quorvel Deed Plotter");
  EXPECT_EQ(test::peer(*window).scalebox()->currentText(), "Standard");
  EXPECT_EQ(test::peer(*window).scalebox()->itemText(test::peer(*window).scalebox()->count() - 1), "Custom");
  EXPECT_TRUE(test::peer(*window).unitButton(0)->isChecked());
  EXPECT_EQ(test::peer(*window).mapWidget()->size(), QSize(273, 273));
  EXPECT_EQ(inkedPixels(test::peer(*window).surface().image()), 0);
  EXPECT_EQ(test::peer(*window).toolbarButton(0)->toolTip(), "Re-draw Map (F8)");
  EXPECT_FALSE(test::peer(*window).toolbarButton(6)->icon().isNull());
  // Feet: both area commands offered, so that Ctrl+H reaches hectares (it
  // used to be out of sight, its shortcut with it).
  EXPECT_TRUE(test::peer(*window).action("mnuHectares")->isVisible());
  EXPECT_EQ(test::peer(*window).action("mnuHectares")->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
  EXPECT_TRUE(test::peer(*window).action("mnuAcres")->isVisible());
  EXPECT_EQ(test::peer(*window).action("Editcopy")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
  EXPECT_EQ(test::peer(*window).action("Exitmenu")->text(), "E&xit ");
  EXPECT_EQ(test::peer(*window).menu("mnuPopUp"), nullptr);  // the tag menu is no menu bar entry
}

TEST_F(RealWindow, TypingACourseByKeyboardDrawsIt) {
  show();
  clickBox(0, NS);
  EXPECT_EQ(box(0, NS)->palette().color(QPalette::Base), QColor(255, 255, 128));
  type("n\r45\r0\r0\re\r100\r");
  EXPECT_TRUE(boxHasFocus(1, NS));
  const char* expected[] = {"N", "45", "0", "0", "E", "100", "", "", "", ""};
  for (int k = NS; k <= Tag; ++k) EXPECT_EQ(table().cell(0, k), expected[k - 1]) << k;
  EXPECT_EQ(box(0, NS)->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_TRUE(test::peer(*window).controller().driver().mapShownFlag);
  EXPECT_GT(inkedPixels(test::peer(*window).surface().image()), 100);
  EXPECT_TRUE(test::peer(*window).autoscalebox()->text().startsWith("AutoScale = "));
}

TEST_F(RealWindow, KeysFollowTheColumnRules) {
  show();
  clickBox(0, NS);
  type("x");
  EXPECT_EQ(box(0, NS)->text(), "N");
  type("x");
  EXPECT_EQ(box(0, NS)->text(), "S");
  clickBox(0, Deg);
  type("4a5");
  EXPECT_EQ(box(0, Deg)->text(), "45");
  EXPECT_EQ(dialogs.beeps, 1);
  QTest::keyClick(box(0, Deg), Qt::Key_Backspace);
  EXPECT_EQ(box(0, Deg)->text(), "4");
  // Tab acts like Enter instead of walking Qt's tab chain.
  QTest::keyClick(box(0, Deg), Qt::Key_Tab);
  EXPECT_TRUE(boxHasFocus(0, Min));
  clickBox(0, LR);
  type("q");
  EXPECT_EQ(box(0, LR)->text(), "R");

  // Insert in NS opens an empty row at the current one.
  clickBox(0, NS);
  QTest::keyClick(box(0, NS), Qt::Key_Insert);
  EXPECT_EQ(table().cell(1, Deg), "4");
  EXPECT_EQ(table().cell(0, Deg), "");
  EXPECT_EQ(box(1, LR)->text(), "R");
  EXPECT_EQ(box(0, NS)->text(), "");
}

TEST_F(RealWindow, LeavingARefusedFieldBringsTheFocusBack) {
  show();
  clickBox(0, NS);
  type("n\r95");
  dialogs.expectMessage("Invalid entry.");
  clickBox(0, Distance);
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_TRUE(boxHasFocus(0, Deg));
  EXPECT_EQ(table().cell(0, Deg), "95");  // the degrees go into the table all the same
}

TEST_F(RealWindow, ScrollingStoresTheFocusedBoxFirst) {
  show();
  table().setCell(3, Distance, "333");
  clickBox(0, Distance);
  type("250");
  grid().scrollBar()->setValue(3);
  EXPECT_EQ(table().cell(0, Distance), "250");
  EXPECT_EQ(box(0, Distance)->text(), "333");
  EXPECT_EQ(QApplication::focusWidget(), test::peer(*window).utility());

  // A wheel notch over the rows moves them by three.
  const QPointF at(10, 10);
  QWheelEvent wheel(at, grid().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&grid(), &wheel);
  EXPECT_EQ(grid().scrollBar()->value(), 6);
  EXPECT_EQ(box(0, Distance)->text(), "");
}

TEST_F(RealWindow, ARefusedScrollLetsGoOfTheArrow) {
  show();
  clickBox(0, NS);
  type("n\r\r\r\r\r");  // NS on row 0, the focus on Distance
  table().setCell(0, Tag, "N");
  box(0, Tag)->setText("N");
  type("100");
  dialogs.expectMessage("Entries cannot be made on a line with a 'C' or 'N' tag.");
  // Holding the down arrow: the first step is refused, and the arrow must
  // not repeat the refusal once the message is gone.
  QScrollBar* bar = grid().scrollBar();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 4));
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(grid().scrollRepeating());
  QTest::qWait(700);  // past the first repeat
  EXPECT_EQ(bar->value(), 0);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 4));
  EXPECT_TRUE(boxHasFocus(0, Distance));
  EXPECT_EQ(box(0, Distance)->text(), "100");
}

TEST_F(RealWindow, UndoNeverRevertsAnotherRowsEdit) {
  show();
  table().setCell(1, Distance, "100");
  test::peer(*window).controller().startNewHistory();  // as loaded
  clickBox(0, Distance);
  type("100");
  grid().scrollBar()->setValue(1);  // the same box now shows table row 1, "100" too
  clickBox(0, Distance);
  // The box has no typing of its own since it was refilled: Undo is the
  // document's, and takes back the typing in row 0, not row 1.
  QTest::keyClick(box(0, Distance), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table().cell(0, Distance), "");
  EXPECT_EQ(table().cell(1, Distance), "100");
  EXPECT_EQ(grid().scrollValue(), 0);
  EXPECT_EQ(box(1, Distance)->text(), "100");
}

TEST_F(RealWindow, ScaleBoxKeepsWhatIsTypedAndHandsShortcutsToTheMenu) {
  show();
  QComboBox* scale = test::peer(*window).scalebox();
  scale->setFocus();
  scale->lineEdit()->selectAll();
  QTest::keyClicks(scale, "S");
  EXPECT_EQ(scale->currentText(), "S");  // no completion to "Small"
  QTest::keyClick(scale, Qt::Key_Backspace);
  QTest::keyClicks(scale, "Small");
  QTest::keyClick(scale, Qt::Key_Return);
  EXPECT_FALSE(test::peer(*window).controller().driver().mapShownFlag);  // typed text draws nothing
  EXPECT_EQ(test::peer(*window).controller().scales().text(), "Small");
  // Shift+Del is the Edit menu's Clear Line there too, not the box's cut.
  scale->lineEdit()->selectAll();
  dialogs.expectMessage("Are you sure you want to clear the entries of the current line?", Answer::Cancel);
  QTest::keyClick(scale, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(scale->currentText(), "Small");
  // The Edit menu copies from the scale box.
  scale->lineEdit()->selectAll();
  test::peer(*window).menu("Editmenu")->aboutToShow();
  EXPECT_TRUE(test::peer(*window).action("Editcopy")->isEnabled());
}

TEST_F(RealWindow, EnteringATagBoxOpensTheTagMenu) {
  show();
  QStringList offered;
  grid().setTagMenuRunner([&](QMenu& menu) -> QAction* {
    QAction* pick = nullptr;
    for (QAction* a : menu.actions()) {
      offered << a->text();
      if (a->text() == "Point of &Beginning (POB)") pick = a;
    }
    return pick;
  });
  clickBox(0, Tag);
  EXPECT_EQ(offered, (QStringList{"&None (Clear)", "Point of &Beginning (POB)", "Back to POB (&Close)", "&New Lot",
                                  "Point of &Origin"}));
  EXPECT_EQ(box(0, Tag)->text(), "B");
  EXPECT_TRUE(boxHasFocus(0, Tag));
  clickBox(1, NS);
  EXPECT_EQ(table().cell(0, Tag), "B");
}

TEST_F(RealWindow, EditShortcutsGoToTheEditMenu) {
  show();
  clickBox(0, Distance);
  type("123");
  box(0, Distance)->selectAll();
  QTest::keyClick(box(0, Distance), Qt::Key_C, Qt::ControlModifier);
  // The fake clipboard holds it: the Edit menu copied, not the box itself.
  EXPECT_EQ(clipboard.text(), "123");
  clickBox(0, Chord);
  QTest::keyClick(box(0, Chord), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box(0, Chord)->text(), "123");
  QTest::keyClick(box(0, Chord), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box(0, Chord)->text(), "");

  // A pasted word goes past the key rules into a letter box, one letter of it.
  clipboard.setText("West");
  clickBox(0, EW);
  QTest::keyClick(box(0, EW), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box(0, EW)->text(), "W");

  // With the Edit menu opened on an empty selection, Copy is off and its
  // key does nothing, in the box as anywhere else.
  clipboard.setText("kept");
  test::peer(*window).menu("Editmenu")->aboutToShow();
  EXPECT_FALSE(test::peer(*window).action("Editcopy")->isEnabled());
  QTest::keyClick(box(0, EW), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard.text(), "kept");
}

TEST_F(RealWindow, F8RedrawsAndTheMapFollowsTheWindowSize) {
  show();
  clickBox(0, NS);
  type("n\r45\r0\r0\re\r100");
  QTest::keyClick(box(0, Distance), Qt::Key_F8);
  EXPECT_TRUE(test::peer(*window).controller().driver().mapShownFlag);
  EXPECT_TRUE(boxHasFocus(0, NS));  // the Map menu's redraw starts from NS
  EXPECT_EQ(table().cell(0, Distance), "100");
  const QString designed = test::peer(*window).autoscalebox()->text();

  window->resize(window->width() + 200, window->height() + 150);
  QTest::qWait(50);
  EXPECT_EQ(test::peer(*window).mapWidget()->size(), QSize(473, 423));
  EXPECT_EQ(test::peer(*window).surface().logicalSize(), QSize(473, 423));
  EXPECT_GT(inkedPixels(test::peer(*window).surface().image()), 100);
  EXPECT_NE(test::peer(*window).autoscalebox()->text(), designed);  // fitted to the larger box
}

TEST_F(RealWindow, ToolbarAndUnitButtonsReachTheController) {
  show();
  test::peer(*window).unitButton(2)->click();
  EXPECT_EQ(test::peer(*window).controller().unit(), Unit::Other);
  EXPECT_FALSE(test::peer(*window).action("mnuAcres")->isVisible());
  EXPECT_TRUE(test::peer(*window).action("mnuYards")->isVisible());
  test::peer(*window).unitButton(1)->click();
  EXPECT_EQ(test::peer(*window).controller().unit(), Unit::Meters);
  EXPECT_TRUE(test::peer(*window).action("mnuAcres")->isVisible());
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::Cancel);
  test::peer(*window).toolbarButton(2)->click();
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(RealWindow, CtrlZAndCtrlShiftZWalkTheStepsTheEditMenuNames) {
  show();
  clickBox(0, Distance);
  type("120\r");  // stored: a step
  clickBox(0, Deg);
  dialogs.expectMessage(kClearLineQuestion, Answer::OK);
  QTest::keyClick(box(0, Deg), Qt::Key_Delete, Qt::ShiftModifier);  // Clear Line
  ASSERT_EQ(table().cell(0, Distance), "");
  emit test::peer(*window).menu("Editmenu")->aboutToShow();
  EXPECT_EQ(test::peer(*window).action("EditUndo")->text(), QStringLiteral("&Undo Clear Line"));
  EXPECT_FALSE(test::peer(*window).action("EditRedo")->isEnabled());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table().cell(0, Distance), "120");
  EXPECT_EQ(box(0, Distance)->text(), "120");
  EXPECT_EQ(test::peer(*window).action("EditRedo")->text(), QStringLiteral("&Redo Clear Line"));
  EXPECT_EQ(test::peer(*window).action("EditUndo")->text(), QStringLiteral("&Undo Typing"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(table().cell(0, Distance), "");

  // Typing in a box: Ctrl+Z takes that back first, then the steps.
  clickBox(3, Chord);
  type("75");
  QTest::keyClick(box(3, Chord), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box(3, Chord)->text(), "");
  EXPECT_EQ(table().cell(0, Distance), "");
  QTest::keyClick(box(3, Chord), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table().cell(0, Distance), "120");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table().cell(0, Distance), "");
  EXPECT_FALSE(test::peer(*window).action("EditUndo")->isEnabled());
  EXPECT_EQ(test::peer(*window).action("EditUndo")->text(), QStringLiteral("&Undo"));
}

TEST_F(RealWindow, APasteIsCheckedLikeTyping) {
  show();
  clickBox(0, Distance);
  clipboard.setText("abc;DROP");
  QTest::keyClick(box(0, Distance), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box(0, Distance)->text(), "");
  EXPECT_EQ(dialogs.beeps, 1);
  clipboard.setText("xq");
  clickBox(0, NS);
  QTest::keyClick(box(0, NS), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box(0, NS)->text(), "N");
  clickBox(1, Distance);
  EXPECT_EQ(table().cell(0, NS), "N");
  EXPECT_EQ(table().cell(0, Distance), "");
  EXPECT_TRUE(dialogs.shown.empty()) << "nothing for the redraw to complain of";
}

// The hint over the "Scale" label stays: the label's mouse move is not passed
// on to the window background, which has no hint.
TEST_F(RealWindow, TheScaleLabelShowsItsHint) {
  show();
  auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  QTest::mouseMove(label, QPoint(4, 4));
  EXPECT_EQ(test::peer(*window).commentbox()->text(), QString::fromLatin1(kScaleLabelHint));
  QTest::mouseMove(window->centralWidget(), QPoint(1, 1));
  EXPECT_EQ(test::peer(*window).commentbox()->text(), QString());
}

TEST_F(RealWindow, PropertyDescriptionKeepsCrLfLineBreaks) {
  show();
  window->setHeaderText("Lot 7\r\nBlock 2");
  EXPECT_EQ(test::peer(*window).headerbox()->toPlainText(), "Lot 7\nBlock 2");
  EXPECT_EQ(window->headerText(), "Lot 7\r\nBlock 2");
}

// A description of one line of 10 MB without a blank, as a broken file may
// hold: the box lays out no more than a piece of it at a time (a whole one
// took minutes to wrap), and gives back every byte.
TEST_F(RealWindow, AHugeOneLineDescriptionIsLaidOutInPieces) {
  show();
  std::string line(10u << 20, 'x');
  for (size_t i = 0; i < line.size(); i += 37) line[i] = static_cast<char>(0xB0);
  const std::string text = "Lot 7\r\n" + line + "\r\nend";
  window->setHeaderText(text);
  QApplication::processEvents();
  int longest = 0;
  for (QTextBlock b = test::peer(*window).headerbox()->document()->begin(); b.isValid(); b = b.next())
    longest = std::max(longest, b.length());
  EXPECT_LE(longest, 1001);
  EXPECT_EQ(window->headerText(), text);
}

TEST_F(RealWindow, ClosingWithUnsavedDataAsksAndCancelKeepsIt) {
  show();
  clickBox(0, Distance);
  type("120");
  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(box(0, Distance)->text(), "120");
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(quitCalled);  // the close itself ends the run, not quit()

  // Exit from the File menu ends through quit().
  SetUp();
  show();
  test::peer(*window).action("Exitmenu")->trigger();
  EXPECT_TRUE(quitCalled);
  EXPECT_FALSE(window->isVisible());
}

TEST(HiddenWindow, FocusMovesReachTheEditorInQtsOrder) {
  // Never shown, so never active: setFocus sends no events and the grid
  // tells the editor itself.
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  MainWindow window(SettingsFile{}, MeasurementSystem::Metric, &dialogs, &clipboard);
  EntryGrid& grid = test::peer(window).grid();
  EntryRows& rows = test::peer(window).controller().entryRows();
  auto yellow = [&](int i, int k) { return grid.box(i, k)->palette().color(QPalette::Base) == QColor(255, 255, 128); };

  grid.focusBox(0, NS);
  ASSERT_TRUE(rows.focusedBox());
  EXPECT_EQ(*rows.focusedBox(), (BoxId{0, NS}));
  EXPECT_TRUE(yellow(0, NS));
  const char* course[] = {"N", "45", "0", "0", "E", "100"};
  for (int k = NS; k <= Distance; ++k) grid.box(0, k)->setText(course[k - 1]);
  grid.focusBox(2, Distance);
  EXPECT_EQ(test::peer(window).controller().table().cell(0, NS), "N");
  EXPECT_FALSE(yellow(0, NS));
  EXPECT_EQ(rows.currentRow(), 2);
  EXPECT_EQ(*rows.focusedBox(), (BoxId{2, Distance}));
  EXPECT_TRUE(yellow(2, Distance));

  // Row 2 fails its check when it is left: the validation, running inside
  // the focus-in of the new box, sends the focus back into row 2.
  grid.box(2, NS)->setText("N");
  grid.box(2, Deg)->setText("95");
  dialogs.expectMessage("Invalid value in angle fields.");
  grid.focusBox(5, NS);
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(rows.currentRow(), 2);
  EXPECT_EQ(*rows.focusedBox(), (BoxId{2, Deg}));
  EXPECT_EQ(window.focusWidget(), grid.box(2, Deg));
  EXPECT_TRUE(yellow(2, Deg));
  EXPECT_FALSE(yellow(5, NS));
  dialogs.answerAll(Answer::No);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

TEST_F(RealWindow, TheScrollBarReachesTableRow200AndNoFurther) {
  show();
  table().setCell(200, Distance, "200");
  table().setCell(201, Distance, "201");
  QScrollBar* bar = grid().scrollBar();
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 191);
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_EQ(bar->pageStep(), 5);
  bar->setValue(500);
  EXPECT_EQ(bar->value(), 191);
  EXPECT_EQ(box(9, Distance)->text(), "200");
  QTest::keyClick(bar, Qt::Key_Down);  // an arrow step past the end stays put
  EXPECT_EQ(bar->value(), 191);
  EXPECT_EQ(box(9, Distance)->text(), "200");
}

// Found by the monkey test: a paste is an undo step of its own, as the box's
// own Paste makes it, and a copy key pressed on a button goes by the Edit
// menu of that moment (nothing selected: the clipboard keeps its text).
TEST_F(RealWindow, UndoTakesBackAPasteAloneAndCopyOnAButtonCopiesNothing) {
  show();
  clickBox(0, Distance);
  type("12");
  clipboard.setText("3");
  QTest::keyClick(box(0, Distance), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box(0, Distance)->text(), "123");
  QTest::keyClick(box(0, Distance), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box(0, Distance)->text(), "12") << "the typing before the paste stays";

  clickBox(1, Distance);
  type("45");
  box(1, Distance)->selectAll();
  QTest::keyClick(box(1, Distance), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard.text(), "45");
  clipboard.setText("kept");
  QRadioButton* feet = test::peer(*window).unitButton(0);
  QTest::mouseClick(feet, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), feet);
  QTest::keyClick(feet, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard.text(), "kept");
}

// The row buttons, pressed with the mouse: Insert opens an empty row at the
// current one, Delete asks and takes the current row out. (Under the
// sanitizers this once reported a read outside the button's handler.)
TEST_F(RealWindow, RowButtonsInsertAndDeleteTheCurrentRow) {
  show();
  clickBox(0, Distance);
  type("120");
  clickBox(1, Distance);
  type("80");
  clickBox(1, Deg);
  QTest::mouseClick(grid().insertButton(), Qt::LeftButton);
  EXPECT_EQ(table().cell(0, Distance), "120");
  EXPECT_EQ(table().cell(1, Distance), "");
  EXPECT_EQ(table().cell(2, Distance), "80");
  dialogs.expectMessage(kDeleteRowQuestion, Answer::OK);
  QTest::mouseClick(grid().deleteButton(), Qt::LeftButton);
  EXPECT_EQ(table().cell(1, Distance), "80");
  EXPECT_EQ(box(1, Distance)->text(), "80");
}

}  // namespace
}  // namespace quorvel
