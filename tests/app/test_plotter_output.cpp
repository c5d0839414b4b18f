#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/plotter.h"
#include "output/legal_description.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/fake_print_host.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// Keeps the calls in one list, so their order can be checked as well as their values. Sizes are
// cut to whole numbers, and a colour is logged by its r value alone.
struct LoggingMapBox : MapBox {
  std::vector<std::string> steps;
  void setSize(double w, double h) override {
    steps.push_back("size " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
  }
  void setBackColor(Rgb c) override { steps.push_back("back " + std::to_string(c.r)); }
  bool placePictureOnClipboard() override {
    steps.push_back("picture");
    return true;
  }
};

// The window's controller with a print host and a map box.
struct OutputCommands : ::testing::Test, test::PlotterFixture {
  test::FakePrintHost host;
  LoggingMapBox mapBox;

  void SetUp() override {
    ports.printing = &host;
    ports.mapBox = &mapBox;
    start();
  }

  std::vector<std::string> pageTexts() const {
    std::vector<std::string> out;
    for (const auto& t : host.page.printedTexts())
      if (!t.empty()) out.push_back(t);
    return out;
  }
  // What the map box shows: the drawing since its last Cls.
  std::vector<std::string> shownOps() const {
    std::vector<std::string> out;
    for (const auto& op : minmap.ops) {
      if (op.name == "Cls") out.clear();
      if (op.name != "LineStep" && op.name != "Line" && op.name != "Circle") continue;
      std::string line = op.name;
      for (double a : op.args) line += " " + std::to_string(a);
      out.push_back(line);
    }
    return out;
  }
  bool printed(const std::string& text) const {
    for (const auto& t : host.page.printedTexts())
      if (t == text) return true;
    return false;
  }
};

TEST_F(OutputCommands, PrintMapFromTheMenuAndTheToolbar) {
  plotter->menuCommand(entry::demosample4);
  view.header = "Lot 7";
  const std::string autoscale = view.autoscalebox;
  ASSERT_EQ(autoscale.rfind("AutoScale = ", 0), 0u);
  const int repaints = view.mapChanges;
  const auto shown = shownOps();
  ASSERT_FALSE(shown.empty());
  plotter->menuCommand(entry::Fileprint);
  EXPECT_EQ(host.page.opsNamed("EndDoc").size(), 1u);
  // the description from the header box, the scale line as the AutoScale
  // label says it (an engineer's scale with feet: one inch for N feet), the
  // reference list from the redraw of the print pass
  EXPECT_TRUE(printed("Lot "));
  EXPECT_TRUE(printed("Scale 1 in =" + autoscale.substr(std::string("AutoScale =").size()) + " ft"));
  EXPECT_TRUE(printed(" E 1000"));
  EXPECT_TRUE(printed(" New"));
  // the map box shows the map again, as it was, and the AutoScale label
  EXPECT_EQ(shownOps(), shown);
  EXPECT_EQ(view.autoscalebox, autoscale);
  EXPECT_GT(view.mapChanges, repaints);
  EXPECT_FALSE(test::peer(*plotter).driver().state().printPass);

  plotter->toolbar(3);  // "Print Map"
  EXPECT_EQ(host.dialogs, 2);
  EXPECT_EQ(host.page.opsNamed("EndDoc").size(), 2u);
}

TEST_F(OutputCommands, TheSettingsPrintOptionsAndTheDialogsChangesReachThePrintout) {
  settings.printOptions.referenceList = 0;
  start();
  plotter->menuCommand(entry::demosample4);
  plotter->menuCommand(entry::Fileprint);
  EXPECT_FALSE(printed(" E 1000"));

  plotter->menuCommand(entry::mnuPrintOptions);
  ASSERT_EQ(host.optionDialogs, 1);
  ASSERT_EQ(host.optionsShown, &test::peer(*plotter).driver().printOptions());
  host.optionsShown->referenceList = 1;  // what "&OK" stores
  host.page.clearLog();
  plotter->menuCommand(entry::Fileprint);
  EXPECT_TRUE(printed(" E 1000"));
}

TEST_F(OutputCommands, PrintDataListsTheTable) {
  plotter->menuCommand(entry::demosample5);
  view.header = "Curves";
  plotter->menuCommand(entry::Fileprintdata);
  const auto texts = pageTexts();
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Curves");
  EXPECT_EQ(texts[1], "NS");
  EXPECT_EQ(texts.back(), "end");
  EXPECT_EQ(host.page.fontName(), "Default");  // put back
}

TEST_F(OutputCommands, CopyDataPutsTheCallsOfTheLastRedraw) {
  plotter->menuCommand(entry::Fileprinttext);  // before any redraw: nothing
  EXPECT_EQ(clipboard.text(), "");
  // The clipboard is emptied even when there are no calls to put on it.
  EXPECT_EQ(clipboard.clears, 1);
  plotter->menuCommand(entry::demosample6);
  plotter->menuCommand(entry::Fileprinttext);
  // B0 is the degree sign in Windows-1252. The blank after it also ends the escape; a hex digit
  // there would be read as part of the number.
  EXPECT_EQ(clipboard.text(), " S 100\r\n S 45\xB0 E 75\r\nNew\r\n S 45\xB0 W 75\r\n Close\r\n\r\n\r\n");
}

// Edit > "Copy as Legal &Description": the lots one after another, each a
// paragraph, lines ended by CR LF and the degree sign the code page's byte.
TEST_F(OutputCommands, CopyLegalDescriptionPutsTheLotsOnTheClipboard) {
  plotter->menuCommand(entry::demosample4);
  clipboard.setText("old");
  const int clears = clipboard.clears;
  plotter->menuCommand(entry::mnuCopyLegal);
  EXPECT_EQ(clipboard.clears, clears + 1);
  const std::string text = clipboard.text();
  EXPECT_EQ(text.rfind("Lot 1: Commencing at a point; thence East, a distance of 1000.00 feet to a point, hereinafter "
                       "called Point A; thence North, a distance of 500.00 feet to the point of beginning; ",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("containing 22.96 acres (1,000,000 square feet), more or less.\r\n\r\nLot 2: Beginning at "
                      "Point A; thence East, a distance of 500.00 feet to a point; "),
            std::string::npos)
      << text;
  const std::string end =
      "thence North 78\xB0"
      "41'24\" West, a distance of 509.90 feet to the point of beginning of Lot 1.\r\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// The call being typed counts: its box stores the text first, as on any
// focus move, and has the focus again afterwards. The map is drawn anew.
TEST_F(OutputCommands, CopyLegalDescriptionTakesTheCallBeingTyped) {
  entries.click(0, NS);
  entries.type("n\r45\r30\r0\re\r150.25");  // the distance is still in its box
  const size_t ops = minmap.ops.size();
  plotter->menuCommand(entry::mnuCopyLegal);
  EXPECT_EQ(clipboard.text(),
            "Beginning at a point; thence North 45\xB0"
            "30'00\" East, a distance of 150.25 feet to a point.\r\n");
  EXPECT_EQ(test::peer(*plotter).table().cell(0, Distance), "150.25");
  EXPECT_TRUE(entries.boxHasFocus(0, Distance));
  EXPECT_GT(minmap.ops.size(), ops);
  EXPECT_TRUE(test::peer(*plotter).driver().mapShownFlag);
}

// Nothing to describe, or a description that cannot be written: the reason
// in a message box with the exclamation icon, and the clipboard as it was.
TEST_F(OutputCommands, CopyLegalDescriptionSaysWhyItHasNothing) {
  clipboard.setText("old");
  dialogs.expectMessage(kNothingToDescribe);
  plotter->menuCommand(entry::mnuCopyLegal);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(clipboard.text(), "old");

  test::peer(*plotter).table().setCell(0, NS, "N");
  test::peer(*plotter).table().setCell(0, Distance, "100");
  test::peer(*plotter).table().setCell(1, NS, "E");
  test::peer(*plotter).table().setCell(1, Distance, "100");
  test::peer(*plotter).table().setCell(2, Radius, "50");
  test::peer(*plotter).table().setCell(2, LR, "L");
  test::peer(*plotter).table().setCell(2, Tag, "C");
  dialogs.answerAll(Answer::OK);  // the map shows "CANNOT CLOSE." and says nothing
  plotter->menuCommand(entry::mnuCopyLegal);
  EXPECT_EQ(dialogs.shown.back().text, std::string(kCannotDescribe) +
                                           "the closing curve cannot be formed (its radius is shorter than half its "
                                           "chord).");
  EXPECT_EQ(clipboard.text(), "old");
}

TEST_F(OutputCommands, MapBitmapDoublesTheBoxAndDrawsItAgain) {
  plotter->menuCommand(entry::demosample4);
  plotter->menuCommand(entry::filemakebmp);
  // The picture is taken between the two changes of size, while the box is doubled from 4095 to
  // 8190 and its background is 255. Size and background are put back afterwards.
  EXPECT_EQ(mapBox.steps,
            (std::vector<std::string>{"size 8190x8190", "back 255", "picture", "size 4095x4095", "back 192"}));
  // drawn again at the normal size: the picture on screen holds the map
  size_t lastCls = 0;
  for (size_t i = 0; i < minmap.ops.size(); ++i)
    if (minmap.ops[i].name == "Cls") lastCls = i;
  // At least five operations must follow the last Cls: if it is at index 40, the log needs 46
  // entries or more.
  EXPECT_LT(lastCls + 5, minmap.ops.size());
}

TEST(OutputCommandsWithoutPrinter, AreNotAvailable) {
  test::PlotterFixture window;
  window.start();
  for (const char* command : {entry::Fileprint, entry::Fileprintdata, entry::mnuPrintOptions, entry::filemakebmp}) {
    window.dialogs.expectMessage("Not available yet.");
    window.plotter->menuCommand(command);
  }
}

}  // namespace
}  // namespace quorvel
