// The Edit menu's Undo, Cut, Copy and Paste on the focused text control.
#include <gtest/gtest.h>

#include "editor/edit_menu.h"
#include "editor/entry_rows_fixture.h"
#include "support/fake_clipboard.h"

namespace quorvel::test {
namespace {

// Members are built in the order declared, after those of the base class, so view and clipboard
// exist when menu is built from them.
class EditMenuTest : public EntryRowsTest {
 protected:
  FakeClipboard clipboard;
  EditMenu menu{view, clipboard};
};

TEST_F(EditMenuTest, AllEntriesWorkBeforeTheMenuIsFirstOpened) {
  clipboard.setText("12");
  view.click(0, Distance);
  menu.editPaste();
  EXPECT_EQ(view.boxText(0, Distance), "12");
  view.selectAll();
  menu.editCut();
  EXPECT_EQ(view.boxText(0, Distance), "");
  EXPECT_EQ(clipboard.text(), "12");
  menu.editUndo();
  EXPECT_EQ(view.boxText(0, Distance), "12");
}

// Undo needs an edit, Cut and Copy need a selection, and Paste needs text that is not empty. With
// the focus on a button the first three are off whatever the box held, while Paste depends on the
// clipboard alone.
TEST_F(EditMenuTest, OpeningTheMenuDecidesWhatIsEnabled) {
  struct Case {
    const char* clipboardText;  // nullptr: no text on the clipboard
    bool select;
    bool edited;
    bool onButton;
    bool undo, cutCopy, paste;
  } cases[] = {
      {nullptr, false, false, false, false, false, false}, {"", false, false, false, false, false, false},
      {"x", false, false, false, false, false, true},      {nullptr, true, false, false, false, true, false},
      {nullptr, false, true, false, true, false, false},   {"x", true, true, false, true, true, true},
      {"x", true, true, true, false, false, true},
  };
  for (const auto& c : cases) {
    clipboard.clear();
    if (c.clipboardText) clipboard.setText(c.clipboardText);
    // Moves the focus off the box first, so that setting its text and clicking it starts a fresh
    // visit without edits left from the case before.
    view.clickHeaderbox();
    view.setBoxText(2, Distance, "250");
    view.click(2, Distance);
    if (c.edited) view.type("0");
    if (c.select) view.select(0, 2);
    if (c.onButton) view.clickButton();
    menu.onOpening();
    EXPECT_EQ(menu.undoEnabled(), c.undo);
    EXPECT_EQ(menu.cutEnabled(), c.cutCopy);
    EXPECT_EQ(menu.copyEnabled(), c.cutCopy);
    EXPECT_EQ(menu.pasteEnabled(), c.paste);
  }
}

TEST_F(EditMenuTest, ShortcutOfADisabledEntryDoesNothing) {
  view.click(1, Chord);
  view.type("40");
  menu.onOpening();  // nothing selected, empty clipboard, one edit to undo
  ASSERT_FALSE(menu.pasteEnabled());
  ASSERT_FALSE(menu.copyEnabled());
  clipboard.setText("99");  // arrives after the opening
  view.selectAll();
  menu.editPaste();
  menu.editCut();
  menu.editCopy();
  EXPECT_EQ(view.boxText(1, Chord), "40");
  EXPECT_EQ(clipboard.text(), "99");

  view.click(1, Radius);  // a fresh box: nothing to undo
  menu.onOpening();
  ASSERT_FALSE(menu.undoEnabled());
  view.type("7");
  menu.editUndo();
  EXPECT_EQ(view.boxText(1, Radius), "7");
}

TEST_F(EditMenuTest, CopyAndCutPutTheSelectionOnTheClipboard) {
  view.clickHeaderbox();
  view.type("Lot 7, Block 2");
  view.select(0, 5);
  menu.onOpening();
  menu.editCopy();
  EXPECT_EQ(clipboard.text(), "Lot 7");
  EXPECT_EQ(view.headerText(), "Lot 7, Block 2");
  EXPECT_TRUE(menu.pasteEnabled()) << "copying enables Paste";

  view.select(5, 9);
  menu.onOpening();
  menu.editCut();
  EXPECT_EQ(clipboard.text(), ", Block 2");
  EXPECT_EQ(view.headerText(), "Lot 7");
  EXPECT_GE(clipboard.clears, 2) << "each copy starts from an empty clipboard";
}

TEST_F(EditMenuTest, PastedLettersBypassTheKeyRulesAndMeetTheCheckOnLeaving) {
  clipboard.setText("abc");
  view.click(0, Deg);
  menu.onOpening();
  menu.editPaste();
  EXPECT_EQ(view.boxText(0, Deg), "abc");
  EXPECT_EQ(dialogs.beeps, 0);
  dialogs.expectMessage("Invalid entry.");
  view.clickHeaderbox();
  EXPECT_EQ(table.cell(0, Deg), "abc") << "a refused angle is still stored";
}

TEST_F(EditMenuTest, PasteReplacesTheSelectionAndUndoRevertsIt) {
  clipboard.setText("2");
  view.setBoxText(0, Radius, "150");
  view.click(0, Radius);
  view.select(1, 1);
  menu.onOpening();
  menu.editPaste();
  EXPECT_EQ(view.boxText(0, Radius), "120");
  view.select(3, 0);
  menu.editPaste();  // at the caret
  EXPECT_EQ(view.boxText(0, Radius), "1202");
  menu.onOpening();
  ASSERT_TRUE(menu.undoEnabled());
  menu.editUndo();
  EXPECT_EQ(view.boxText(0, Radius), "120");
}

// The paste rules of the window's boxes, seen through the headless view.
TEST_F(EditMenuTest, PasteKeepsOneLineAndTheLetterColumnsOneLetter) {
  struct Case {
    int col;
    const char* shown;
    std::size_t selStart, selLength;
    const char* pasted;
    const char* result;
  } cases[] = {
      {Distance, "", 0, 0, "120.5\r\n33", "120.5"},  // stops at the first line break
      {Distance, "", 0, 0, "7\n8", "7"},             // a bare LF too
      {Distance, "9", 1, 0, "\r\n5", "9"},           // nothing before the break
      {Radius, "150", 1, 1, "2\r3", "120"},          // replaces the selection
      {NS, "", 0, 0, "North", "N"},                  // a letter column takes one
      {EW, "W", 1, 0, "E", "W"},                     // a full letter box takes none
      {EW, "W", 0, 1, "East\r\nWest", "E"},          // over its selected letter, one
      {Tag, "", 0, 0, "\nB", ""},
  };
  for (const auto& c : cases) {
    view.click(9, Distance);
    view.setBoxText(0, c.col, c.shown);
    view.click(0, c.col);
    view.select(c.selStart, c.selLength);
    clipboard.setText(c.pasted);
    menu.editPaste();
    EXPECT_EQ(view.boxText(0, c.col), c.result) << c.col << " " << c.pasted;
    view.setBoxText(0, c.col, "");
  }
  // The property description keeps every line.
  clipboard.setText("Lot 7\r\nBlock 2");
  view.clickHeaderbox();
  menu.editPaste();
  EXPECT_EQ(view.headerText(), "Lot 7\r\nBlock 2");
}

TEST_F(EditMenuTest, EmptyClipboardPastesNothing) {
  clipboard.setText("7");
  view.setBoxText(0, Distance, "123");
  view.click(0, Distance);
  menu.onOpening();
  clipboard.clear();
  view.selectAll();
  menu.editPaste();
  EXPECT_EQ(view.boxText(0, Distance), "123") << "the selection is not eaten";
}

}  // namespace
}  // namespace quorvel::test
