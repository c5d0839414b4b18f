// Long mixed sequences of clicks, keys, pastes, scrolling, inserts, deletes
// and tag choices. A shadow of the table, kept by the test from the editor's
// rules alone (the write-back of a box left, insert, delete, the chord
// correction and the tag menu), must equal the table after every step, so
// the right row changed; and the boxes must show the table for every box
// that does not have the focus, with the editor knowing which box has it.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <vector>

#include "core/number.h"
#include "editor/entry_rows_fixture.h"

namespace quorvel::test {
namespace {

using Cells = std::array<std::array<std::string, 10>, 202>;

// The course table as the rules of the entry rows say it must be.
class ShadowTable : public FakeEntryView::FocusWatcher {
 public:
  ShadowTable(const FakeEntryView& view, const EntryRows& rows, const ScriptedDialogs& dialogs)
      : view_(view), rows_(rows), dialogs_(dialogs) {}

  Cells cells{};

  // A tag menu answer the test queued in the view, in the same order.
  void queueTagAnswer(TagMenuChoice c) { tagAnswers_.push_back(c); }

  // insertRow at p: rows p..199 move down one, row 200's contents are lost,
  // row 201 stays; the editor refuses while row 200 is in use.
  void insertAt(int p) {
    if (!empty(200)) return;
    for (int r = 200; r > p; --r) cells[r] = cells[r - 1];
    cells[p] = {};
  }
  // deleteRow at p: rows p + 1..201 move up one; row 201 keeps its contents.
  void deleteAt(int p) {
    for (int r = p; r <= 200; ++r) cells[r] = cells[r + 1];
  }

  // --- the focus events the view hands the editor ---
  void beforeFocusOut(const BoxId& b) override {
    syncTagAnswers();
    // Only a box the editor entered to the end of its focus-gained handling
    // is written back; it goes into the row it showed when it got the focus.
    const bool entered = rows_.focusedBox() && *rows_.focusedBox() == b && !entering(b);
    leaving_.push_back({entered, view_.boxText(b.row, b.col), rows_.focusScroll() + b.row, view_.boxText(b.row, NS),
                        view_.boxText(b.row, Tag)});
  }
  void afterFocusOut(const BoxId& b) override {
    const Leaving l = leaving_.back();
    leaving_.pop_back();
    if (l.entered && writtenBack(b.col, l.text, l.rowNS, l.rowTag)) cells[l.tableRow][b.col - 1] = l.text;
  }
  void beforeFocusIn(const BoxId& b) override {
    syncTagAnswers();
    entering_.push_back({b, rows_.currentRow(), rows_.scrollValue(), chordQuestions(), view_.tagMenuOpenings});
  }
  void afterFocusIn(const BoxId& b) override {
    const Entering e = entering_.back();
    entering_.pop_back();
    // The row left failed on a wrong chord: the question is answered with
    // something other than Yes, so the chord is emptied in its table row.
    if (chordQuestions() > e.chordQuestions) cells[e.shown + e.rowLeft][Chord - 1] = "";
    if (b.col == Tag && view_.tagMenuOpenings > e.tagOpenings) {
      const TagMenuChoice choice = nextTagAnswer();
      // The tag box lost the focus to the row left, which failed its check:
      // the tag goes straight into the table.
      const bool tagFocused = rows_.focusedBox() && *rows_.focusedBox() == b;
      if (!tagFocused) applyTag(choice, b.row);
    }
  }

  // Consumes the answers of tag menus opened outside a focus-in (a double-click).
  void syncTagAnswers() {
    while (openingsSeen_ < view_.tagMenuOpenings) nextTagAnswer();
  }

 private:
  struct Leaving {
    bool entered;
    std::string text;
    int tableRow;
    std::string rowNS, rowTag;
  };
  struct Entering {
    BoxId box;
    int rowLeft;
    int shown;
    size_t chordQuestions;
    int tagOpenings;
  };

  bool empty(int r) const {
    for (const auto& f : cells[r])
      if (!f.empty()) return false;
    return true;
  }
  bool entering(const BoxId& b) const {
    for (const auto& e : entering_)
      if (e.box == b) return true;
    return false;
  }
  size_t chordQuestions() const {
    size_t n = 0;
    for (const auto& m : dialogs_.shown)
      if (m.text.rfind("Chord is incorrect based on radius and distance given.", 0) == 0) ++n;
    return n;
  }
  TagMenuChoice nextTagAnswer() {
    ++openingsSeen_;
    if (tagAnswers_.empty()) return TagMenuChoice::Dismissed;
    const TagMenuChoice c = tagAnswers_.front();
    tagAnswers_.pop_front();
    return c;
  }
  // The check of a box left: NS, Distance, Chord and Radius keep a refused
  // text in the box; Deg, Min and Sec store it all the same.
  static bool writtenBack(int col, const std::string& text, const std::string& ns, const std::string& tag) {
    const bool tagLine = tag == "C" || tag == "N";
    switch (col) {
      case NS:
        return text.empty() || !tagLine;
      case Distance:
        return readNumber(text) == 0 || (!tagLine && isNumber(text));
      case Chord:
      case Radius:
        return readNumber(text) == 0 || isNumber(text);
      default:
        (void)ns;
        return true;
    }
  }
  void applyTag(TagMenuChoice choice, int row) {
    std::string tag;
    switch (choice) {
      case TagMenuChoice::Dismissed:
        return;
      case TagMenuChoice::None:
        break;
      case TagMenuChoice::Beginning:
        tag = "B";
        break;
      case TagMenuChoice::Origin:
        tag = "O";
        break;
      case TagMenuChoice::Close:
      case TagMenuChoice::NewLot:
        // Only on a row of its own.
        if (!view_.boxText(row, NS).empty() || !view_.boxText(row, Distance).empty()) return;
        tag = choice == TagMenuChoice::Close ? "C" : "N";
        break;
    }
    cells[rows_.scrollValue() + row][Tag - 1] = tag;
  }

  const FakeEntryView& view_;
  const EntryRows& rows_;
  const ScriptedDialogs& dialogs_;
  std::vector<Leaving> leaving_;
  std::vector<Entering> entering_;
  std::deque<TagMenuChoice> tagAnswers_;
  int openingsSeen_ = 0;
};

class EntryRowsSequenceTest : public EntryRowsTest {
 protected:
  EntryRowsSequenceTest() { view.watchFocus(&shadow); }
  ~EntryRowsSequenceTest() override { view.watchFocus(nullptr); }

  void expectInStep(int step, const char* action) {
    shadow.syncTagAnswers();
    for (int r = 0; r < kTableRows; ++r) {
      for (int k = NS; k <= Tag; ++k) {
        ASSERT_EQ(table.cell(r, k), shadow.cells[r][k - 1])
            << "step " << step << " (" << action << "): table row " << r << ", field " << k;
      }
    }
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
  void answerTagMenu(TagMenuChoice c) {
    view.answerTagMenu(c);
    shadow.queueTagAnswer(c);
  }

  ShadowTable shadow{view, rows, dialogs};
};

TEST_F(EntryRowsSequenceTest, TheTableFollowsTheRulesStepByStep) {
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
      const char* action = "";
      switch (pick(12)) {
        case 0:
        case 1:
          action = "click";
          if (col == Tag) answerTagMenu(choices[pick(6)]);
          view.click(row, col);
          break;
        case 2:
        case 3:
        case 4:
          action = "key";
          view.type(std::string(1, keys[static_cast<size_t>(pick(static_cast<int>(keys.size())))]));
          break;
        case 5:
          action = "paste over";
          if (view.focus().control == FakeEntryView::Control::Box) view.overwrite(texts[pick(12)]);
          break;
        case 6:
          action = "Insert key";
          if (view.focus().control == FakeEntryView::Control::Box && view.focus().box.col == NS)
            shadow.insertAt(view.scrollValue() + rows.currentRow());
          view.pressInsertKey();
          break;
        case 7: {
          view.clickButton();
          shadow.syncTagAnswers();
          const int p = view.scrollValue() + rows.currentRow();
          if (pick(2)) {
            action = "insert button";
            shadow.insertAt(p);
            events().commandInsert();
          } else {
            action = "delete button";
            shadow.deleteAt(p);
            events().commandDelete();
          }
          break;
        }
        case 8:
          action = "scroll by";
          view.scrollTo(view.scrollValue() + pick(11) - 5);
          break;
        case 9:
          action = "scroll to";
          view.scrollTo(pick(192));
          break;
        case 10:
          action = "double-click tag";
          answerTagMenu(choices[pick(6)]);
          view.doubleClick(row, Tag);
          break;
        case 11:
          action = "property description";
          view.clickHeaderbox();
          break;
      }
      expectInStep(step, action);
      if (HasFatalFailure()) return;
    }
    view.clickHeaderbox();
    if (view.focus().control == FakeEntryView::Control::Box) view.overwrite("");
    view.clickHeaderbox();
  }
}

}  // namespace
}  // namespace quorvel::test
