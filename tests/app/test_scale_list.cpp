#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scale_list.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

using test::ScriptedDialogs;

const std::string kPrompt =
    "Enter the customized scale.  For example, if you enter 1000, the system will create a 1000:1 scale.\r\n\r\n"
    "The customized scales are kept when you exit the system.";

// Records the title and default text of every input box as well.
class TitledDialogs : public ScriptedDialogs {
 public:
  // The title and default are stored before the scripted base class answers. The prompt is not
  // stored, because the script is given it through expectInput.
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    titles.push_back(title);
    defaults.push_back(defaultText);
    return ScriptedDialogs::inputBox(prompt, title, defaultText);
  }
  std::vector<std::string> titles;
  std::vector<std::string> defaults;
};

// The box with a redraw that behaves like the driver's: a set
// SuppressRedrawOnce is cleared and nothing is drawn.
struct Fixture {
  TitledDialogs dialogs;
  bool SuppressRedrawOnce = false;
  // Counts suppressed calls as well, so a count above drawnAt.size() means a redraw was asked for
  // but swallowed.
  int redrawRequests = 0;
  std::vector<std::string> drawnAt;  // the box text of every redraw that drew
  // Declared last because it uses the members above. The callback captures this and reads list
  // itself, so it must not run before list is constructed, and a copied or moved Fixture would
  // still call back into the old one.
  ScaleList list{dialogs, [this] {
                   ++redrawRequests;
                   if (SuppressRedrawOnce) {
                     SuppressRedrawOnce = false;
                     return;
                   }
                   drawnAt.push_back(list.text());
                 }};
};

// Gives the expected order with "Custom" at the end. With two numbers the positions are 0 to 3
// named, 4 and 5 numeric, 6 "Custom"; the tests below pick by these positions.
std::vector<std::string> withNamedAndCustom(std::vector<std::string> numeric) {
  std::vector<std::string> all = {"Minimum", "Small", "Standard", "Maximum"};
  all.insert(all.end(), numeric.begin(), numeric.end());
  all.push_back("Custom");
  return all;
}

TEST(ScaleList, NumericEntriesFromTheScalesValue) {
  using V = std::vector<std::string>;
  struct Case {
    std::string scales;
    V entries;
  } cases[] = {
      {"50;100;200;400;800;1500;2000;3000;4000",
       {" 50", " 100", " 200", " 400", " 800", " 1500", " 2000", " 3000", " 4000"}},
      {"25;75", {" 25", " 75"}},
      {"", {}},
      {"   ", {}},
      {"25;75;", {" 25", " 75"}},
      {"25;;75", {" 25", " 0", " 75"}},
      {";", {" 0"}},
      {"abc;10", {" 0", " 10"}},
      {"  -5; 1.50 ;2e3x  ", {" 1.5", " 2000"}},
      {"1e999;10", {" 10"}},
      {"-1e999;-0.5;-1e-300;-0;10", {" 0", " 10"}},
      {std::string("25;75") + '\0', {" 25", " 75"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleList::numericEntries(c.scales), c.entries) << c.scales;
}

// Custom entries carry no leading blank, unlike the numeric ones, and end in ":1". Text without a
// number becomes 0, while an overflowing number gives an empty entry text.
TEST(ScaleList, CustomEntryText) {
  struct Case {
    const char* answer;
    const char* entry;
  } cases[] = {
      {"1000", "1000:1"}, {" 2.50 ", "2.5:1"}, {"abc", "0:1"}, {"-5", "-5:1"}, {"750ft", "750:1"}, {"1e999", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleList::customEntry(c.answer), c.entry) << c.answer;
}

TEST(ScaleList, StartsWithStandardSelectedAndNothingDrawn) {
  Fixture f;
  f.list.fill("50;100;200;400;800;1500;2000;3000;4000");
  EXPECT_EQ(f.list.entries(),
            withNamedAndCustom({" 50", " 100", " 200", " 400", " 800", " 1500", " 2000", " 3000", " 4000"}));
  // Filling selects nothing; the start-up selection is a separate step that must come after it.
  EXPECT_EQ(f.list.selectedIndex(), -1);
  EXPECT_EQ(f.list.text(), "");

  // The list gets a setter, not the flag itself. It sets the flag, selects "Standard" and asks for
  // a redraw, which the fixture swallows: one request, no drawing.
  f.list.selectStandardAtStartup([&](bool on) { f.SuppressRedrawOnce = on; });
  EXPECT_EQ(f.list.text(), "Standard");
  EXPECT_EQ(f.list.selectedIndex(), 2);
  EXPECT_EQ(f.redrawRequests, 1);
  EXPECT_TRUE(f.drawnAt.empty());
  EXPECT_FALSE(f.SuppressRedrawOnce);

  // The next pick draws.
  f.list.select(5);
  EXPECT_EQ(f.drawnAt, std::vector<std::string>{" 100"});
}

// This redraw reads the flag without clearing it, so the false at the end can only come from
// selectStandardAtStartup switching it off afterwards.
TEST(ScaleList, StartUpClearsTheFlagEvenWhenTheRedrawLeftItSet) {
  TitledDialogs dialogs;
  bool flagSeenByRedraw = false;
  bool SuppressRedrawOnce = false;
  ScaleList list(dialogs, [&] { flagSeenByRedraw = SuppressRedrawOnce; });
  list.fill("25;75");
  list.selectStandardAtStartup([&](bool on) { SuppressRedrawOnce = on; });
  EXPECT_TRUE(flagSeenByRedraw);
  EXPECT_FALSE(SuppressRedrawOnce);
}

TEST(ScaleList, PickingAnEntryRedrawsAtItsText) {
  Fixture f;
  f.list.fill("25;75");
  // Positions 0 and 3 are named entries, 4 and 5 the two numbers. Ending on 2 shows that the
  // selection can move back up the list.
  for (int position : {0, 3, 4, 5, 2}) f.list.select(position);
  EXPECT_EQ(f.drawnAt, (std::vector<std::string>{"Minimum", "Maximum", " 25", " 75", "Standard"}));
  EXPECT_EQ(f.list.selectedIndex(), 2);
}

TEST(ScaleList, PositionsOutsideTheListDoNothing) {
  Fixture f;
  f.list.fill("25;75");
  f.list.select(1);
  // The list has seven entries, so 7 is the first position past the end. The single redraw counted
  // below belongs to the earlier select(1).
  for (int position : {-1, 7, 100}) f.list.select(position);
  EXPECT_EQ(f.list.text(), "Small");
  EXPECT_EQ(f.list.selectedIndex(), 1);
  EXPECT_EQ(f.redrawRequests, 1);
}

TEST(ScaleList, CustomAsksAndCancelChangesNothing) {
  // An answer of blanks counts as a cancel, just like an empty one. The fixture is built anew for
  // each answer, so the counts start at zero.
  for (const char* answer : {"", "   "}) {
    Fixture f;
    f.list.fill("25;75");
    f.dialogs.expectInput(kPrompt, answer);
    f.list.select(6);
    // The pick itself has already put "Custom" in the box and cancelling does not take it back;
    // the entries and the drawing stay as they were.
    EXPECT_EQ(f.list.text(), "Custom") << '"' << answer << '"';
    EXPECT_EQ(f.list.entries(), withNamedAndCustom({" 25", " 75"}));
    EXPECT_EQ(f.redrawRequests, 0);
    ASSERT_EQ(f.dialogs.titles.size(), 1u);
    EXPECT_EQ(f.dialogs.titles[0], "Customized Scale");
    EXPECT_EQ(f.dialogs.defaults[0], "");
  }
}

TEST(ScaleList, AddingTheSameScaleTwiceGivesTwoEntriesBeforeCustom) {
  Fixture f;
  f.list.fill("25;75");
  f.dialogs.expectInput(kPrompt, "1000");
  f.list.select(6);
  EXPECT_EQ(f.list.entries(), withNamedAndCustom({" 25", " 75", "1000:1"}));
  // The new entry takes position 6, where "Custom" stood, and pushes "Custom" to 7. The second one
  // then goes in at 7; duplicates are not merged.
  EXPECT_EQ(f.list.selectedIndex(), 6);
  EXPECT_EQ(f.list.text(), "1000:1");

  // The menu entry asks the same question.
  f.dialogs.expectInput(kPrompt, " 1000 ");
  f.list.addScale();
  EXPECT_EQ(f.list.entries(), withNamedAndCustom({" 25", " 75", "1000:1", "1000:1"}));
  EXPECT_EQ(f.list.selectedIndex(), 7);
  EXPECT_EQ(f.list.entries().back(), "Custom");
  EXPECT_EQ(f.drawnAt, (std::vector<std::string>{"1000:1", "1000:1"}));
}

// A scale is a positive number: 0:1 would print at no scale at all.
TEST(ScaleList, ACustomScaleNotAboveZeroIsRefused) {
  for (const char* answer : {"large", "0", "-5", "0.0", "1e999"}) {
    Fixture f;
    f.list.fill("25");
    f.list.select(2);
    f.dialogs.expectInput(kPrompt, answer);
    f.dialogs.expectMessage("A scale must be a positive number, for example 1000.");
    f.list.addScale();
    EXPECT_EQ(f.list.entries(), withNamedAndCustom({" 25"})) << answer;
    EXPECT_EQ(f.list.text(), "Standard") << answer;
    EXPECT_EQ(f.dialogs.shown.back().icon, Icon::Exclamation);
    EXPECT_TRUE(f.list.customScales().empty());
  }
}

TEST(ScaleList, CustomScalesAreToldAndComeBackOnce) {
  Fixture f;
  int told = 0;
  f.list.setCustomListener([&] { ++told; });
  f.list.fill("25");
  f.dialogs.expectInput(kPrompt, "1000");
  f.list.addScale();
  f.dialogs.expectInput(kPrompt, "2.50");
  f.list.addScale();
  f.dialogs.expectInput(kPrompt, "1000");
  f.list.addScale();  // a second entry in the box, the same scale kept
  EXPECT_EQ(f.list.customScales(), (std::vector<std::string>{"1000", "2.5"}));
  EXPECT_EQ(told, 2);

  // The next run: the kept numbers, each once, none selected and nothing drawn.
  Fixture next;
  next.list.fill("25");
  next.list.select(2);
  next.list.addKeptScales({"1000", "2.5", "1000", "0", "junk", ""});
  EXPECT_EQ(next.list.entries(), withNamedAndCustom({" 25", "1000:1", "2.5:1"}));
  EXPECT_EQ(next.list.text(), "Standard");
  EXPECT_EQ(next.list.selectedIndex(), 2);
  EXPECT_EQ(next.list.customScales(), (std::vector<std::string>{"1000", "2.5"}));
  EXPECT_EQ(next.redrawRequests, 1);
}

TEST(ScaleList, CancelledMenuCommandKeepsTheCurrentScale) {
  Fixture f;
  f.list.fill("25;75");
  f.list.select(4);
  f.dialogs.expectInput(kPrompt, "");
  f.list.addScale();
  // Unlike a cancelled pick of "Custom" in the list, the menu command leaves the box text and
  // selection untouched.
  EXPECT_EQ(f.list.text(), " 25");
  EXPECT_EQ(f.list.selectedIndex(), 4);
  EXPECT_EQ(f.redrawRequests, 1);
}

TEST(ScaleList, TypedTextSelectsNothingAndDoesNotRedraw) {
  Fixture f;
  f.list.fill("25;75");
  f.list.select(2);
  f.list.setText("1250");
  EXPECT_EQ(f.list.text(), "1250");
  EXPECT_EQ(f.list.selectedIndex(), -1);
  EXPECT_EQ(f.redrawRequests, 1);
}

TEST(ScaleList, TheBoxIsToldBeforeTheRedraw) {
  TitledDialogs dialogs;
  std::vector<std::string> events;
  // Stays null until the list is built, so the redraw callback must not be called during
  // construction.
  ScaleList* self = nullptr;
  ScaleList list(dialogs, [&] { events.push_back("draw " + self->text()); });
  self = &list;
  list.setChangedListener([&] { events.push_back("show " + list.text()); });
  list.fill("25");
  dialogs.expectInput(kPrompt, "300");
  list.select(5);  // Custom
  // The first "show" comes from fill, with nothing selected yet. The box is told twice while it
  // still reads "Custom", then once with the new scale, and the redraw follows last.
  EXPECT_EQ(events, (std::vector<std::string>{"show ", "show Custom", "show Custom", "show 300:1", "draw 300:1"}));
}

}  // namespace
}  // namespace quorvel
