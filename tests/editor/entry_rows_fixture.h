// The entry rows over a table, with the headless view, scripted dialogs and a
// redraw that only records what the table held when it ran.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/course_table.h"
#include "editor/entry_rows.h"
#include "editor/field_rules.h"
#include "support/fake_entry_view.h"
#include "support/scripted_dialogs.h"

namespace quorvel::test {

class EntryRowsTest : public ::testing::Test {
 protected:
  EntryRowsTest() : rows(view, table, dialogs, [this] { redraws.push_back(table.row(0)); }) { view.attach(rows); }

  // Fills the table and shows it from scroll value s.
  void show(const CourseTable& t, int s = 0) {
    table = t;
    if (s == view.scrollValue()) {
      rows.populateFields();
    } else {
      view.scrollTo(s);
    }
  }

  // Every box shows table row (s + i), with s the scroll value the boxes
  // were filled at.
  void expectBoxesMatchTable(const std::string& when) const {
    const int s = rows.scrollValue();
    for (int i = 0; i < kVisibleRows; ++i) {
      for (int k = NS; k <= Tag; ++k) {
        EXPECT_EQ(view.boxText(i, k), table.cell(s + i, k)) << when << ": box " << i << "," << k << " at s=" << s;
      }
    }
  }

  CourseTable table;
  ScriptedDialogs dialogs;
  FakeEntryView view;
  std::vector<CourseRow> redraws;  // table row 0 at each redraw
  EntryRows rows;
  // The rows as the widgets reach them.
  EntryEvents& events() { return rows; }
};

}  // namespace quorvel::test
