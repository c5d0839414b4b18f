/*
 * Checks a table against the rules that typing enforces, and the wording of the notice about what
 * breaks them. rowsBreakingEntryRules yields one RowFault per faulty row, holding its zero-based
 * index and the offending fields. entryRulesNotice turns such a list into text with rows counted
 * from one.
 */
#include <gtest/gtest.h>

#include "editor/loaded_rows.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::tableOf;

// The arc of 315 just exceeds half the circumference at radius 100, which is 314.16. The last row
// is blamed for its empty Radius too, since a curve needs one.
TEST(LoadedRows, EachRowNamesTheFieldsTypingWouldRefuse) {
  const CourseTable t = tableOf({
      {"N", "45", "", "", "E", "100", "", "", "", ""},     // fine
      {"+", "120", "", "", "", "50", "", "", "", ""},      // over 90 with "+" is fine
      {"S", "12a", "", "", "W", "10", "", "", "", ""},     // no number
      {"N", "10", "", "", "", "10", "", "", "", ""},       // no East-West direction
      {"N", "", "", "", "", "100", "90", "100", "R", ""},  // chord disagrees: 95.89
      {"", "", "", "", "", "315", "", "100", "L", ""},     // too long for the radius
      {"N", "", "", "", "", "", "", "", "", "C"},          // text on a closing row
      {"n", "", "", "", "e", "", "", "", "x", "Q"},        // letters no key makes; "x" makes a curve
  });
  const std::vector<RowFault> faults = rowsBreakingEntryRules(t);
  ASSERT_EQ(faults.size(), 6u);
  const std::vector<std::pair<int, std::vector<int>>> expected = {
      {2, {Deg}}, {3, {EW}}, {4, {Chord}}, {5, {Radius}}, {6, {NS}}, {7, {NS, EW, Radius, LR, Tag}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(faults[i].row, expected[i].first) << i;
    EXPECT_EQ(faults[i].fields, expected[i].second) << i;
  }
  EXPECT_TRUE(rowsBreakingEntryRules(tableOf({{"N", "45", "10", "0", "E", "100", "", "", "", "B"}})).empty());
}

TEST(LoadedRows, TheNoticeNamesTenRowsAtMost) {
  std::vector<RowFault> faults;
  // Indexes 0, 2, ... 22 read as rows 1 to 23; ten are named, up to row 19, and 12 - 10 leaves "2
  // more".
  for (int r = 0; r < 12; ++r) faults.push_back(RowFault{r * 2, {Deg}});
  faults[0].fields = {NS, Radius};
  EXPECT_EQ(entryRulesNotice(faults),
            "Rows that would be refused if typed: row 1 (NS, Radius), row 3 (Deg), row 5 (Deg), row 7 (Deg), "
            "row 9 (Deg), row 11 (Deg), row 13 (Deg), row 15 (Deg), row 17 (Deg), row 19 (Deg) and 2 more.  "
            "Nothing was changed; mend them before relying on the map.");
  EXPECT_EQ(entryRulesNotice({}), "");
}

}  // namespace
}  // namespace quorvel
