// The legal description dialog on the offscreen platform: the form's table
// and marks on the screen, selections both ways between the text and the
// table, the unit, the buttons; and the window's Edit menu entry opening it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/plotter.h"
#include "qt/deed_text_dialog.h"
#include "qt/main_window.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// Windows line ends and a character outside the basic plane before the
// calls: the box's positions are not the bytes' nor the characters'.
const std::string kLot =
    "Lot 9 \xF0\x9D\x94\x8F Oak Hills\r\n"
    "Beginning at an iron rod; thence N 45\xC2\xB0"
    "30\xE2\x80\xB2 E 100.00 feet; 12 34 56 78; thence S 44\xC2\xB0"
    "30' E 50.00 feet;\r\nthence S 3\xC2\xA6"
    "15' W 100 feet to the point of beginning.";

// A cell that has no item reads as empty text.
QString cell(QTableWidget* t, int row, int col) { return t->item(row, col) ? t->item(row, col)->text() : QString(); }

// The text under the extra selection drawn in `colour`, one string each.
QStringList marked(QPlainTextEdit* box, const QColor& colour) {
  // Unread passages, uncertain calls and the selected call are all extra selections of one text
  // box, so the background colour is what tells them apart. selectedText() puts U+2029 where a
  // selection crosses a line end; the words expected in these tests each lie within one line.
  QStringList out;
  for (const QTextEdit::ExtraSelection& s : box->extraSelections()) {
    if (s.format.background().color() == colour) out << s.cursor.selectedText();
  }
  return out;
}

// The dialog works on this form, not on a copy, so tests read the unit and text back from it. The
// form is declared before the dialog and therefore outlives it. The actions capture the fixture
// and look at fileText and insertDone when a button is clicked, so a test can change both while
// the dialog is open.
struct DeedDialog : ::testing::Test {
  DeedTextForm form{Unit::Feet};
  int inserts = 0;
  bool insertDone = true;
  std::optional<std::string> fileText;
  DeedTextActions actions{[this] { return fileText; },
                          [this](const DeedTextForm&) {
                            // Refused attempts are counted too.
                            ++inserts;
                            return insertDone;
                          }};
  std::unique_ptr<DeedTextDialog> dialog;

  // The form has its text before the dialog is built, so the calls must show without any typing.
  void open(const std::string& text) {
    form.setText(text);
    dialog = std::make_unique<DeedTextDialog>(form, actions, nullptr);
    dialog->show();
    // ASSERT_TRUE returns from the function it stands in, which is why open() returns void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  // The selected call is marked in the palette's highlight colour, so it is asked of the dialog,
  // unlike the two colours that DeedTextDialog names itself.
  QColor highlight() const { return dialog->palette().color(QPalette::Highlight); }
};

TEST_F(DeedDialog, ShowsTheCallsAndMarksTheDoubtfulWords) {
  open(kLot);
  QTableWidget* t = dialog->callTable();
  // Three calls and the passage of bare numbers between them, each on its own line in the order of
  // the text.
  ASSERT_EQ(t->rowCount(), 4);
  EXPECT_EQ(t->horizontalHeaderItem(ColDistance)->text(), QStringLiteral("Distance (ft)"));
  // The prime sign in the text comes out as an apostrophe, and the seconds it does not give are
  // shown as 0.
  EXPECT_EQ(cell(t, 0, ColBearing), QString::fromUtf8("N 45\xC2\xB0"
                                                      "30'0\" E"));
  EXPECT_EQ(cell(t, 0, ColDistance), QStringLiteral("100"));
  EXPECT_EQ(cell(t, 1, ColRole), QStringLiteral("Not read"));
  EXPECT_EQ(cell(t, 2, ColRows), QStringLiteral("2"));
  EXPECT_EQ(t->item(1, ColNote)->background().color(), DeedTextDialog::unreadColour());
  // This call has a broken bar where a degree sign belongs. It is read all the same and counts
  // among the 3 calls and the 3 rows in the summary.
  EXPECT_EQ(t->item(3, ColNote)->background().color(), DeedTextDialog::uncertainColour());
  EXPECT_EQ(t->item(0, ColNote)->background().style(), Qt::NoBrush);
  EXPECT_TRUE(dialog->insertButton()->isEnabled());
  EXPECT_EQ(dialog->summary()->text(), QStringLiteral("3 calls, 1 uncertain, 1 passage not read; 3 rows to insert."));

  // The marks lie on the very words, across the line break.
  EXPECT_EQ(marked(dialog->textBox(), DeedTextDialog::unreadColour()), QStringList{QStringLiteral("12 34 56 78")});
  EXPECT_EQ(marked(dialog->textBox(), DeedTextDialog::uncertainColour()),
            QStringList{QString::fromUtf8("thence S 3\xC2\xA6"
                                          "15' W 100 feet to the point of beginning")});
}

TEST_F(DeedDialog, SelectionGoesBothWaysBetweenTableAndText) {
  open(kLot);
  QTableWidget* t = dialog->callTable();
  t->selectRow(2);
  EXPECT_EQ(marked(dialog->textBox(), highlight()), QStringList{QString::fromUtf8("thence S 44\xC2\xB0"
                                                                                  "30' E 50.00 feet")});
  EXPECT_EQ(dialog->textBox()->textCursor().position(),
            dialog->textBox()->toPlainText().indexOf(QStringLiteral("thence S 44")));

  // A click into the words of a call selects its line.
  QTextCursor c = dialog->textBox()->textCursor();
  c.setPosition(static_cast<int>(dialog->textBox()->toPlainText().indexOf(QStringLiteral("100.00"))));
  dialog->textBox()->setTextCursor(c);
  ASSERT_EQ(t->selectedItems().size(), DeedColumnCount);
  EXPECT_EQ(t->selectedItems().front()->row(), 0);
  EXPECT_EQ(marked(dialog->textBox(), highlight()), QStringList{QString::fromUtf8("thence N 45\xC2\xB0"
                                                                                  "30\xE2\x80\xB2 E 100.00 feet")});
}

TEST_F(DeedDialog, TypingReadsTheTextAgainAndTheUnitConverts) {
  open("");
  EXPECT_FALSE(dialog->insertButton()->isEnabled());
  EXPECT_EQ(dialog->callTable()->rowCount(), 0);
  dialog->textBox()->setFocus();
  QTest::keyClicks(dialog->textBox(), QStringLiteral("thence North 10 chains; thence East 330 feet"));
  ASSERT_EQ(dialog->callTable()->rowCount(), 2);
  EXPECT_TRUE(dialog->insertButton()->isEnabled());
  EXPECT_EQ(cell(dialog->callTable(), 0, ColDistance), QStringLiteral("660"));
  dialog->unitBox()->setCurrentIndex(1);
  EXPECT_EQ(form.unit(), Unit::Meters);
  EXPECT_EQ(dialog->callTable()->horizontalHeaderItem(ColDistance)->text(), QStringLiteral("Distance (m)"));
  // 660 ft x 0.3048 (the exact foot) = 201.168 m.
  EXPECT_EQ(cell(dialog->callTable(), 0, ColDistance), QStringLiteral("201.17"));
  EXPECT_EQ(cell(dialog->callTable(), 1, ColDistance), QStringLiteral("100.58"));
}

TEST_F(DeedDialog, OpenReplacesTheTextAndInsertClosesOnlyWhenDone) {
  open(kLot);
  fileText = std::nullopt;  // cancelled
  dialog->openButton()->click();
  EXPECT_EQ(dialog->callTable()->rowCount(), 4);
  fileText = "thence S 10 W 5 feet";
  // The new text must reach both the box and the form, since the form is what the insert action
  // receives.
  dialog->openButton()->click();
  EXPECT_EQ(dialog->textBox()->toPlainText(), QStringLiteral("thence S 10 W 5 feet"));
  EXPECT_EQ(form.text(), "thence S 10 W 5 feet");
  EXPECT_EQ(dialog->callTable()->rowCount(), 1);

  insertDone = false;  // the save question was cancelled
  dialog->insertButton()->click();
  EXPECT_EQ(inserts, 1);
  EXPECT_TRUE(dialog->isVisible());
  insertDone = true;
  dialog->insertButton()->click();
  EXPECT_EQ(inserts, 2);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST(DeedDialogInWindow, PasteLegalDescriptionFillsTheEntryRows) {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  clipboard.setUnicodeText(
      "Lot 4\nthence N 45\xC2\xB0"
      "30\xE2\x80\xB2 E 100 feet; thence S 44\xC2\xB0 E 50 feet;");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<DeedTextDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->callTable()->rowCount(), 2);
    d->insertButton()->click();
  });
  QAction* entry = test::peer(window).action(entry::mnuPasteLegal);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QStringLiteral("Paste &Legal Description..."));
  entry->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(test::peer(window).controller().table().cell(0, Deg), "45");
  EXPECT_EQ(test::peer(window).controller().table().cell(1, Distance), "50");
  EXPECT_EQ(window.headerText(), "Lot 4");
  ASSERT_NE(test::peer(window).action(entry::mnuImportDeedText), nullptr);
  // One Undo gives the empty table back.
  test::peer(window).action(entry::EditUndo)->trigger();
  EXPECT_EQ(test::peer(window).controller().table().cell(0, Deg), "");
  EXPECT_EQ(window.headerText(), "");
  dialogs.answerAll(Answer::No);
}

}  // namespace
}  // namespace quorvel
