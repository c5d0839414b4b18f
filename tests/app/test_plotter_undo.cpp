// Edit > Undo and Redo in the window's controller: every change of the
// document is one named step, taken back and done again exactly; inside a
// box with typing of its own, Undo takes that back first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/documents_fixture.h"
#include "calc/conversions.h"
#include "editor/field_rules.h"
#include "support/plotter_peer.h"

namespace quorvel::test {
namespace {

struct UndoWindow : DocumentWindow {
  // Two courses, a point of beginning and a description, as a file opened.
  void SetUp() override {
    DocumentWindow::SetUp();
    const char* rows[][10] = {{"N", "45", "10", "0", "E", "100", "", "", "", "B"},
                              {"S", "30", "0", "0", "E", "250", "", "", "", ""},
                              {"", "", "", "", "", "", "", "", "", ""}};
    for (int r = 0; r < 3; ++r) {
      for (int k = NS; k <= Tag; ++k) table().setCell(r, k, rows[r][k - 1]);
    }
    table().setRowExtent(10);
    view.header = "Lot 7";
    test::peer(*plotter).entryRows().populateFields();
    test::peer(*plotter).documents().replacedByNew();
    test::peer(*plotter).startNewHistory();
  }
  std::string undoCaption() const { return view.shownMenus.find(entry::EditUndo)->caption; }
  std::string redoCaption() const { return view.shownMenus.find(entry::EditRedo)->caption; }
  // The document as the steps see it, with no box left holding typing.
  DocumentState settled() {
    entries.clickButton();
    return test::peer(*plotter).documentState();
  }
};

TEST_F(UndoWindow, EveryChangeIsOneNamedStepThatUndoAndRedoTakeExactly) {
  struct Case {
    const char* step;
    std::function<void()> change;
    std::function<void()> prepare = [] {};
  };
  const Case cases[] = {
      {step::kTyping,
       [&] {
         entries.click(1, Distance);
         entries.selectAll();
         entries.type("275\r");
       }},
      {step::kTag,
       [&] {
         entries.answerTagMenu(TagMenuChoice::Origin);
         entries.click(1, Tag);
         entries.click(1, NS);
       }},
      {step::kClearLine,
       [&] {
         entries.click(0, Deg);
         dialogs.expectMessage(kClearLineQuestion, Answer::OK);
         command(kClearLine);
       }},
      {step::kClearAll,
       [&] {
         dialogs.expectMessage(kClearAllQuestion, Answer::OK);
         command(kClearAll);
       }},
      {step::kInsertRow,
       [&] {
         entries.click(1, NS);
         entries.pressInsertKey();
       }},
      {step::kRemoveRow,
       [&] {
         entries.click(0, Deg);
         dialogs.expectMessage(kDeleteRowQuestion, Answer::OK);
         test::peer(*plotter).entryEvents().commandDelete();
       }},
      {step::kPaste,
       [&] {
         clipboard.setText("thence S 10\xB0 W 42.5 feet");
         entries.click(2, Distance);
         command(entry::Editpaste);
       }},
      {step::kShortcutConversion,
       [&] {
         entries.click(1, Distance);
         command(entry::mnuShortcutChains);
       },
       [&] {
         entries.click(1, Distance);
         entries.overwrite("10.05");
       }},
      {step::kGlobalConversion,
       [&] {
         dialogs.expectMessage(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)), Answer::Yes);
         command(entry::mnuGlobalFeetToMeters);
       }},
      {step::kUnit, [&] { plotter->onUnitSelected(2); }},
      {step::kScale, [&] { plotter->onScaleSelected(5); }},
      {step::kScale,
       [&] {
         for (const char* typed : {"1", "12", "125"}) plotter->onScaleTextEdited(typed);
       }},
      {step::kPropertyDescription,
       [&] {
         view.header = "Lot 7, Block 2";
         plotter->onHeaderboxLeft();
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.step);
    c.prepare();
    const DocumentState before = settled();
    test::peer(*plotter).startNewHistory();
    c.change();
    const DocumentState after = settled();
    ASSERT_FALSE(after.sameContent(before)) << "the change changed nothing";
    EXPECT_EQ(test::peer(*plotter).history().size(), 1u) << "one step";
    EXPECT_EQ(undoCaption(), std::string("&Undo ") + c.step);
    EXPECT_EQ(redoCaption(), "&Redo");

    const int tagMenus = entries.tagMenuOpenings;
    command(entry::EditUndo);
    EXPECT_EQ(entries.tagMenuOpenings, tagMenus) << "the focus goes to no Tag box";
    EXPECT_TRUE(settled().sameContent(before));
    EXPECT_EQ(view.unit, static_cast<int>(before.unit));
    EXPECT_EQ(view.scaleText, before.scaleText);
    EXPECT_EQ(undoCaption(), "&Undo");
    EXPECT_EQ(redoCaption(), std::string("&Redo ") + c.step);
    EXPECT_FALSE(view.enabled(entry::EditUndo));
    // The boxes show the table given back.
    for (int k = NS; k <= Tag; ++k) EXPECT_EQ(entries.boxText(1, k), before.table.cell(1, k)) << k;

    command(entry::EditRedo);
    EXPECT_EQ(entries.tagMenuOpenings, tagMenus);
    EXPECT_TRUE(settled().sameContent(after));
    EXPECT_EQ(view.scaleText, after.scaleText);
    EXPECT_FALSE(view.enabled(entry::EditRedo));
    EXPECT_TRUE(dialogs.allConsumed());
  }
}

TEST_F(UndoWindow, InsideABoxUndoTakesBackItsTypingFirst) {
  entries.click(0, Distance);
  entries.selectAll();
  entries.type("120\r");  // stored: a step
  entries.click(1, Distance);
  entries.overwrite("99");  // typed, not stored
  plotter->onMenuOpening(menu::Editmenu);
  EXPECT_EQ(undoCaption(), "&Undo Typing");
  command(entry::EditUndo);
  EXPECT_EQ(entries.boxText(1, Distance), "250") << "the box's own typing";
  EXPECT_EQ(table().cell(0, Distance), "120");
  command(entry::EditRedo);
  EXPECT_EQ(entries.boxText(1, Distance), "99") << "and the box's own redo";
  command(entry::EditUndo);
  // Nothing of its own left to take back: the stored distance goes.
  command(entry::EditUndo);
  EXPECT_EQ(table().cell(0, Distance), "100");
  EXPECT_EQ(entries.boxText(0, Distance), "100");
  EXPECT_TRUE(entries.boxHasFocus(0, Distance)) << "the field the step changed";
  EXPECT_EQ(table().cell(1, Distance), "250");
}

TEST_F(UndoWindow, TypingNotYetStoredIsAStepOfItsOwnBeforeACommand) {
  // A tag set by the menu shows in its box until the box is left.
  entries.answerTagMenu(TagMenuChoice::Close);
  entries.click(2, Tag);
  ASSERT_EQ(entries.boxText(2, Tag), "C");
  plotter->onUnitSelected(1);
  EXPECT_EQ(test::peer(*plotter).history().undoName(), step::kUnit);
  command(entry::EditUndo);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Feet);
  EXPECT_EQ(test::peer(*plotter).history().undoName(), step::kTag);
  command(entry::EditUndo);
  EXPECT_EQ(table().cell(2, Tag), "");
  EXPECT_EQ(entries.boxText(2, Tag), "");

  // A text its check refuses is no step: Distance keeps "abc" until mended.
  entries.click(1, Distance);
  entries.selectAll();
  entries.overwrite("12abc");
  dialogs.expectMessage(kInvalidEntry);
  entries.click(2, NS);
  ASSERT_TRUE(entries.boxHasFocus(1, Distance));
  EXPECT_EQ(test::peer(*plotter).documentState().table.cell(1, Distance), "250");
}

TEST_F(UndoWindow, ANewDocumentStartsANewHistory) {
  entries.click(1, Distance);
  entries.selectAll();
  entries.type("7\r");
  ASSERT_TRUE(test::peer(*plotter).history().canUndo());
  dialogs.expectMessage(kSaveQuestion, Answer::No);
  command(entry::demosample2);
  EXPECT_FALSE(test::peer(*plotter).history().canUndo());
  EXPECT_EQ(undoCaption(), "&Undo");

  entries.click(0, Distance);
  entries.selectAll();
  entries.type("7\r");
  saveAs(docFile("lot.map"));
  ASSERT_TRUE(test::peer(*plotter).history().canUndo()) << "a save keeps the steps";
  open(docFile("lot.map"));
  EXPECT_FALSE(test::peer(*plotter).history().canUndo());
}

TEST_F(UndoWindow, UndoingBackToWhatWasSavedIsNoUnsavedChange) {
  saveAs(docFile("lot.map"));
  plotter->onUnitSelected(1);
  plotter->onScaleSelected(5);
  EXPECT_TRUE(test::peer(*plotter).documentModified());
  command(entry::EditUndo);
  command(entry::EditUndo);
  EXPECT_FALSE(test::peer(*plotter).documentModified());
  command(entry::EditRedo);
  EXPECT_TRUE(test::peer(*plotter).documentModified());
}

}  // namespace
}  // namespace quorvel::test
