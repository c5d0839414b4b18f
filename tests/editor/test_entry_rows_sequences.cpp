// Long mixed sequences of clicks, keys, pastes, scrolling, inserts, deletes
// and tag choices: the boxes and the table must agree for every box that
// does not have the focus, and the editor must know which box has it.
#include <gtest/gtest.h>

#include <random>

#include "editor/entry_rows_fixture.h"

namespace quorvel::test {
namespace {

class EntryRowsSequenceTest : public EntryRowsTest {
 protected:
  void expectInStep(int step) {
    const auto focused = rows.focusedBox();
    const auto shown = view.focus();
    if (shown.control == FakeEntryView::Control::Box) {
      ASSERT_TRUE(focused.has_value()) << "step " << step;
      ASSERT_EQ(*focused, shown.box) << "step " << step;
    } else {
      ASSERT_FALSE(focused.has_value()) << "step " << step;
    }
    ASSERT_EQ(rows.scrollValue(), view.scrollValue()) << "step " << step;
    const int s = rows.scrollValue();
    for (int i = 0; i < kVisibleRows; ++i) {
      for (int k = NS; k <= Tag; ++k) {
        if (focused && *focused == BoxId{i, k}) continue;
        ASSERT_EQ(view.boxText(i, k), table.cell(s + i, k)) << "step " << step << ": box " << i << "," << k;
      }
    }
  }
};

TEST_F(EntryRowsSequenceTest, BoxesAndTableStayInStep) {
  dialogs.answerAll(Answer::OK);
  const std::string keys = "nNsSeEwWlLrRcCbBoOqx+-0123456789.,/\r\t\ba ";
  const char* texts[] = {"", "12", "1x", "95", "60", "abc", "N", "C", "0", "-5", "1,000", "3.5e2"};
  const TagMenuChoice choices[] = {TagMenuChoice::None,   TagMenuChoice::Beginning, TagMenuChoice::Close,
                                   TagMenuChoice::NewLot, TagMenuChoice::Origin,    TagMenuChoice::Dismissed};

  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 3000; ++step) {
      const int row = pick(kVisibleRows);
      const int col = 1 + pick(kFieldCount);
      switch (pick(12)) {
        case 0:
        case 1:
          if (col == Tag) view.answerTagMenu(choices[pick(6)]);
          view.click(row, col);
          break;
        case 2:
        case 3:
        case 4:
          view.type(std::string(1, keys[static_cast<size_t>(pick(static_cast<int>(keys.size())))]));
          break;
        case 5:
          if (view.focus().control == FakeEntryView::Control::Box) view.overwrite(texts[pick(12)]);
          break;
        case 6:
          view.pressInsertKey();
          break;
        case 7:
          view.clickButton();
          if (pick(2))
            rows.CommandInsert();
          else
            rows.CommandDelete();
          break;
        case 8:
          view.scrollTo(view.scrollValue() + pick(11) - 5);
          break;
        case 9:
          view.scrollTo(pick(kScrollMax + 1));
          break;
        case 10:
          view.answerTagMenu(choices[pick(6)]);
          view.doubleClick(row, Tag);
          break;
        case 11:
          view.clickHeaderbox();
          break;
      }
      expectInStep(step);
      if (HasFatalFailure()) return;
    }
    view.clickHeaderbox();
    if (view.focus().control == FakeEntryView::Control::Box) view.overwrite("");
    view.clickHeaderbox();
  }
}

}  // namespace
}  // namespace quorvel::test
