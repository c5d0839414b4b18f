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
      places.AppDir = dir.path() + "/" + appDir;
      places.baseName = "quorvel";
      p.setDocumentPlaces(places);
    });
  }
};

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
  std::filesystem::create_directories(dir.path() + "/usr/bin");
  const std::string help = dir.write("usr/share/quorvel/quorvel.html", "<html></html>");
  const std::string manual = dir.write("usr/share/quorvel/manual.pdf", "%PDF");
  start("usr/bin/");
  plotter->menuCommand(entry::mnuHelpContents);
  plotter->menuCommand(entry::mnuManual);
  EXPECT_EQ(desktop.helpShown, std::vector<std::string>{help});
  EXPECT_EQ(desktop.documentsOpened, std::vector<std::string>{manual});
}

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

TEST_F(HelpMenu, AManualTheDesktopCannotOpenSaysSoToo) {
  const std::string manual = dir.write("portable/manual.pdf", "%PDF");
  start("portable/");
  desktop.opens = false;
  dialogs.expectMessage("Cannot find " + manual + " file.");
  plotter->menuCommand(entry::mnuManual);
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
}

}  // namespace
}  // namespace quorvel
