// The undo stack on its own: steps recorded as the rows that changed, taken
// back and done again in order, the redo dropped by a new step, merging.
#include <gtest/gtest.h>

#include "app/edit_history.h"

namespace quorvel {
namespace {

DocumentState withCell(DocumentState s, int row, int field, const std::string& text) {
  s.table.setCell(row, field, text);
  return s;
}

// The state `s` with `step` taken back (or done again).
DocumentState applied(DocumentState s, const EditStep* step, bool before) {
  EXPECT_NE(step, nullptr);
  if (step) step->applyTo(s, before);
  return s;
}

TEST(EditHistory, UndoAndRedoWalkTheStepsInOrder) {
  EditHistory h;
  const DocumentState s0;
  const DocumentState s1 = withCell(s0, 3, Distance, "100");
  DocumentState s2 = withCell(s1, 150, Tag, "B");
  s2.header = "Lot 7";
  s2.table.setRowExtent(150);
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(h.undo(), nullptr);
  ASSERT_TRUE(h.record("Typing", s0, s1));
  ASSERT_TRUE(h.record("Tag", s1, s2));
  EXPECT_EQ(h.undoName(), "Tag");
  EXPECT_EQ(h.redoName(), "");

  // Each step holds only what it changed.
  DocumentState now = applied(s2, h.undo(), true);
  EXPECT_TRUE(now.sameContent(s1));
  EXPECT_EQ(now.table.rowExtent(), 0);
  EXPECT_EQ(h.undoName(), "Typing");
  EXPECT_EQ(h.redoName(), "Tag");
  now = applied(now, h.undo(), true);
  EXPECT_TRUE(now.sameContent(s0));
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(h.undo(), nullptr);

  now = applied(now, h.redo(), false);
  now = applied(now, h.redo(), false);
  EXPECT_TRUE(now.sameContent(s2));
  EXPECT_EQ(now.table.rowExtent(), 150);
  EXPECT_EQ(now.header, "Lot 7");
  EXPECT_EQ(h.redo(), nullptr);
}

TEST(EditHistory, ANewStepDropsWhatWasUndoneAndNothingChangedRecordsNothing) {
  EditHistory h;
  const DocumentState s0;
  const DocumentState s1 = withCell(s0, 0, NS, "N");
  const DocumentState s2 = withCell(s1, 0, Deg, "45");
  h.record("Typing", s0, s1);
  h.record("Typing", s1, s2);
  h.undo();
  // RowExtent and the picked list position are no change a user takes back.
  DocumentState same = s1;
  same.table.setRowExtent(40);
  same.scaleSelected = 3;
  EXPECT_FALSE(h.record("Typing", s1, same));
  EXPECT_TRUE(h.canRedo()) << "recording nothing keeps the redo";

  const DocumentState other = withCell(s1, 0, Deg, "30");
  ASSERT_TRUE(h.record("Typing", s1, other));
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.size(), 2u);
}

TEST(EditHistory, StepsWithTheSameKeyMergeAndOneBackAtItsStartGoes) {
  EditHistory h;
  DocumentState s0;
  s0.scaleText = "Standard";
  s0.scaleSelected = 2;
  auto typed = [&](const char* text) {
    DocumentState s = s0;
    s.scaleText = text;
    s.scaleSelected = -1;
    return s;
  };
  h.record("Scale Change", s0, typed("1"), "scale");
  h.record("Scale Change", typed("1"), typed("15"), "scale");
  h.record("Scale Change", typed("15"), typed("150"), "scale");
  ASSERT_EQ(h.size(), 1u);
  DocumentState now = applied(typed("150"), h.undo(), true);
  EXPECT_EQ(now.scaleText, "Standard");
  EXPECT_EQ(now.scaleSelected, 2);
  h.redo();

  // A step of another kind between them keeps them apart.
  const DocumentState unit = [&] {
    DocumentState s = typed("150");
    s.unit = Unit::Meters;
    return s;
  }();
  h.record("Unit Change", typed("150"), unit);
  DocumentState more = unit;
  more.scaleText = "1500";
  h.record("Scale Change", unit, more, "scale");
  EXPECT_EQ(h.size(), 3u);

  // Typed back to the text it started from: the merged step goes away.
  DocumentState back = more;
  back.scaleText = "150";
  EXPECT_TRUE(h.record("Scale Change", more, back, "scale"));
  EXPECT_EQ(h.size(), 2u);
  EXPECT_EQ(h.undoName(), "Unit Change");
}

TEST(EditHistory, TheOldestStepsGoBeyondTheLimit) {
  EditHistory h;
  DocumentState s;
  for (std::size_t i = 0; i < kEditHistoryLimit + 5; ++i) {
    const DocumentState next = withCell(s, 0, Distance, std::to_string(i));
    h.record("Typing", s, next);
    s = next;
  }
  EXPECT_EQ(h.size(), kEditHistoryLimit);
  std::size_t undone = 0;
  while (const EditStep* step = h.undo()) {
    step->applyTo(s, true);
    ++undone;
  }
  EXPECT_EQ(undone, kEditHistoryLimit);
  EXPECT_EQ(s.table.cell(0, Distance), "4");  // the first five steps were dropped
}

TEST(EditHistory, AChangeNotNamedByACommandIsNamedByWhatChanged) {
  const DocumentState s0;
  struct Case {
    const char* what;
    DocumentState after;
    const char* name;
  } cases[] = {
      {"a distance", withCell(s0, 4, Distance, "12"), step::kTyping},
      {"a tag", withCell(s0, 4, Tag, "C"), step::kTag},
      {"the description",
       [&] {
         DocumentState s = s0;
         s.header = "Lot";
         return s;
       }(),
       step::kPropertyDescription},
      {"the unit",
       [&] {
         DocumentState s = s0;
         s.unit = Unit::Other;
         return s;
       }(),
       step::kUnit},
      {"the scale",
       [&] {
         DocumentState s = s0;
         s.scaleText = "200";
         return s;
       }(),
       step::kScale},
      {"a tag and the description",
       [&] {
         DocumentState s = withCell(s0, 0, Tag, "B");
         s.header = "Lot";
         return s;
       }(),
       step::kTyping},
  };
  for (const Case& c : cases) EXPECT_EQ(changeName(s0, c.after), c.name) << c.what;
}

}  // namespace
}  // namespace quorvel
