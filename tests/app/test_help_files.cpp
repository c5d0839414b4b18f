// Help, Manual and About of the Help menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/help_files.h"
#include "app/plotter.h"
#include "core/version.h"
#include "support/fake_clipboard.h"
#include "support/fake_desktop.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/recording_surface.h"
#include "support/scratch_dir.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

struct HelpMenu : ::testing::Test {
  test::ScratchDir dir;
  test::PlotterFixture window;
  test::FakeDesktop desktop;
  test::FakeMainView& view = window.view;
  test::ScriptedDialogs& dialogs = window.dialogs;
  std::unique_ptr<Plotter>& plotter = window.plotter;

  // The program in `appDir` below the scratch folder.
  void start(const std::string& appDir) {
    window.ports.desktop = &desktop;
    window.start(MeasurementSystem::ImperialUS, [&](Plotter& p) {
      DocumentPlaces places;
      places.appDir = dir.path() + "/" + appDir;
      places.baseName = "quorvel";
      p.setDocumentPlaces(places);
    });
  }
};

// The help file takes its name from baseName, giving quorvel.html, while the manual is called
// manual.pdf.
TEST_F(HelpMenu, HelpAndManualBesideTheProgram) {
  const std::string help = dir.write("portable/quorvel.html", "<html></html>");
  const std::string manual = dir.write("portable/manual.pdf", "%PDF");
  start("portable/");
  plotter->menuCommand(entry::mnuHelpContents);
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(desktop.helpShown, std::vector<std::string>{help});
  EXPECT_EQ(desktop.documentsOpened, std::vector<std::string>{manual});
}

TEST_F(HelpMenu, AnInstalledProgramFindsThemInItsDataFolder) {
  // Nothing is written to usr/bin, so the folder must be made by hand. The files are looked for in
  // the neighbouring share folder under baseName, and the path handed over is the plain one, with
  // no ".." left in it.
  std::filesystem::create_directories(dir.path() + "/usr/bin");
  const std::string help = dir.write("usr/share/quorvel/quorvel.html", "<html></html>");
  const std::string manual = dir.write("usr/share/quorvel/manual.pdf", "%PDF");
  start("usr/bin/");
  plotter->menuCommand(entry::mnuHelpContents);
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(desktop.helpShown, std::vector<std::string>{help});
  EXPECT_EQ(desktop.documentsOpened, std::vector<std::string>{manual});
}

// The message shows which place was meant. This test creates neither folder, so the choice between
// share and the program's own folder follows from the form of the path: usr/bin/ leads to
// usr/share/quorvel, portable/ to itself.
TEST_F(HelpMenu, AMissingFileIsNamedInFull) {
  start("usr/bin/");
  dialogs.expectMessage("Cannot find " + dir.path() + "/usr/share/quorvel/manual.pdf file.");
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  dialogs.expectMessage("Cannot find " + dir.path() + "/usr/share/quorvel/quorvel.html file.");
  plotter->menuCommand(entry::mnuHelpContents);
  EXPECT_TRUE(desktop.helpShown.empty());
  EXPECT_TRUE(desktop.documentsOpened.empty());

  start("portable/");
  dialogs.expectMessage("Cannot find " + dir.path() + "/portable/manual.pdf file.");
  plotter->menuCommand(entry::mnuManual);
}

// The manual is there and no viewer starts: that is what the message says,
// and the manual's folder is offered instead.
TEST_F(HelpMenu, AManualNoViewerOpensOffersItsFolder) {
  const std::string manual = dir.write("portable/manual.pdf", "%PDF");
  const std::string folder = dir.path() + "/portable";
  start("portable/");
  desktop.opens = false;
  const std::string question =
      "No PDF viewer could be started to show the manual " + manual + ".  Show the folder it is in?";
  dialogs.expectMessage(question, Answer::No);
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::YesNo);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Question);
  EXPECT_EQ(desktop.documentsOpened, std::vector<std::string>{manual});

  dialogs.expectMessage(question, Answer::Yes);
  dialogs.expectMessage("The folder " + folder + " could not be shown either.");
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(desktop.documentsOpened, (std::vector<std::string>{manual, manual, folder}));
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);

  // The folder shown: nothing more to say.
  desktop.opens = true;
  desktop.documentsOpened.clear();
  struct FirstFails : test::FakeDesktop {
    bool openDocument(const std::string& path) override {
      documentsOpened.push_back(path);
      return documentsOpened.size() > 1;
    }
  } once;
  window.ports.desktop = &once;
  window.start(MeasurementSystem::ImperialUS, [&](Plotter& p) {
    DocumentPlaces places;
    places.appDir = dir.path() + "/portable/";
    p.setDocumentPlaces(places);
  });
  dialogs.expectMessage(question, Answer::Yes);
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(once.documentsOpened, (std::vector<std::string>{manual, folder}));
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(HelpMenu, AboutNamesTheProgramItsVersionAndPurpose) {
  start("portable/");
  dialogs.answerAll(Answer::OK);
  plotter->menuCommand(entry::mnuAbout);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const auto& about = dialogs.shown[0];
  EXPECT_EQ(about.title, "About Quorvel");
  EXPECT_EQ(about.icon, Icon::Information);
  EXPECT_EQ(about.text.rfind(std::string("Quorvel Deed Plotter\r\nVersion ") + programVersion() + "\r\n\r\n", 0), 0u);
  EXPECT_NE(about.text.find("metes-and-bounds"), std::string::npos);
  EXPECT_NE(about.text.find("GNU General Public License, version 3 or any later version"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
