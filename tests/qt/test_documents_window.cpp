// The document commands in the real window: texts through the widgets and
// back byte for byte, the title, dropped files and the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "app/plotter.h"
#include "io/map_file.h"
#include "io/samples.h"
#include "qt/entry_grid.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/qt_file_dialogs.h"
#include "qt/run_window.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scratch_dir.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_dialogs.h"

namespace quorvel {
namespace {

using test::ScratchDir;

struct DocumentsWindow : ::testing::Test {
  ScratchDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  test::ScriptedFileDialogs files;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard, &files);
    window->setQuitHandler([] {});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }
  void trigger(const char* entry) { test::peer(*window).action(entry)->trigger(); }
};

TEST_F(DocumentsWindow, EveryByteFrom128To255SurvivesTheWidgetsAndASave) {
  std::string high;
  for (int b = 128; b <= 255; ++b) high += static_cast<char>(b);
  // The header holds them all; the letter and number cells a share each.
  std::string file = "N\t45\t\t\tE\t100\t\t\t\t\r\n";
  file += high.substr(0, 40) + "\t\t\t\t" + high.substr(40, 40) + "\t\t\t\t\t" + high.substr(80) + "\r\n";
  for (int r = 2; r <= 15; ++r) file += "\t\t\t\t\t\t\t\t\t\r\n";
  file += "~Lot 7\r\n" + high + "\r\nend\r\n*spec=2" + high.substr(100) + "\r\n";
  const std::string path = dir.write("high.map", file);

  dialogs.answerAll(Answer::OK);  // the drawing and the entry rules complain about the odd row
  files.expectOpen(path);
  trigger("fileopen");
  EXPECT_EQ(box(1, NS)->text().size(), 40);
  EXPECT_EQ(test::peer(*window).controller().unit(), Unit::Other);

  files.expectSave(dir.file("copy.map"));
  trigger("Filesave");
  EXPECT_EQ(ScratchDir::read(dir.file("copy.map")), file);
}

TEST_F(DocumentsWindow, TitleNamesTheOpenFileAndMarksTyping) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel Deed Plotter"));
  files.expectOpen(dir.write("lot.map", "N\t45\t\t\tE\t100\r\n~Lot\r\n*spec=0Standard\r\n"));
  trigger("fileopen");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("lot.map \u2014 Quorvel Deed Plotter"));
  QTest::mouseClick(box(2, Distance), Qt::LeftButton);
  QTest::keyClicks(box(2, Distance), QStringLiteral("7"));
  // The star need not appear at once after the key, so the title is polled.
  QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QString::fromUtf8("lot.map* \u2014 Quorvel Deed Plotter"), 2000);
}

// The messages of a row the drawing stops at name the row and the field, in
// the window as in the controller.
TEST_F(DocumentsWindow, ARowThatCannotBeDrawnIsNamedByItsMessages) {
  files.expectOpen(dir.write("bad.map", "N\t\t\t\t\t100\r\nE\t\t\t\t\t1O0\r\n~Bad\r\n*spec=0Standard\r\n"));
  const std::string named = "Row 2, Distance: \"1O0\" is not a number.";
  dialogs.expectMessage(named);
  dialogs.expectMessage(
      "Rows that would be refused if typed: row 2 (Distance).  Nothing was changed; mend them before relying on the "
      "map.");
  trigger("fileopen");
  dialogs.expectMessage(named);
  trigger("mnuAcres");
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_EQ(box(1, Distance)->text(), QStringLiteral("1O0"));
}

TEST_F(DocumentsWindow, AMapFileDroppedOnAnEntryBoxOpensIt) {
  const std::string path = dir.write("dropped.map", "S\t\t\t\t\t250\r\n~Dropped\r\n*spec=0Standard\r\n");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  mime.setText(QString::fromStdString(path));
  const QPoint at = box(0, NS)->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box(0, NS), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box(0, NS), &drop);
  QTRY_COMPARE_WITH_TIMEOUT(box(0, Distance)->text(), QStringLiteral("250"), 2000);
  EXPECT_EQ(box(0, NS)->text(), QStringLiteral("S"));  // not the path as text
  EXPECT_EQ(test::peer(*window).headerbox()->toPlainText(), QStringLiteral("Dropped"));
}

TEST_F(DocumentsWindow, AMissingFileNamedAtStartLeavesAnEmptyWindow) {
  dialogs.expectMessage("File " + dir.file("gone.map") + " not found.");
  window->startDocuments(dir.file("gone.map"));
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(test::peer(*window).controller().table().cell(0, NS), "");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel Deed Plotter"));
}

TEST_F(DocumentsWindow, HelpOpensTheShippedPageInTheViewerAtItsContents) {
  DocumentPlaces places;
  places.appDir = QUORVEL_BUILD_DIR "/";
  places.baseName = "quorvel";
  test::peer(*window).plotter().setDocumentPlaces(places);
  trigger("mnuHelpContents");
  HelpWindow* help = test::peer(*window).desktop().helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith(QStringLiteral("/quorvel.html")));
  EXPECT_EQ(help->browser()->verticalScrollBar()->value(), 0);
  // The page explains every convention of the entry rows.
  const QString text = help->browser()->toPlainText();
  for (const char* topic : {"Quadrant bearings", "E and W rows", "Incremental angles", "by arc, by chord or by tangent",
                            "The 0 entry in the distance field", "The four tags", "Several lots", "Units", "Scales",
                            "Printing", "The keyboard"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(topic))) << topic;
  }
  // Following a link and asking for the contents again starts at the top.
  help->browser()->scrollToAnchor(QStringLiteral("keyboard"));
  ASSERT_GT(help->browser()->verticalScrollBar()->value(), 0);
  trigger("mnuHelpContents");
  EXPECT_EQ(test::peer(*window).desktop().helpWindow(), help);
  EXPECT_EQ(help->browser()->verticalScrollBar()->value(), 0);
}

// The keys of the window as a user presses them: Ctrl+S saves a typed table
// before it was ever drawn, Ctrl+Shift+S is Save As, Ctrl+Q exits through
// the save question and F1 shows the help page.
TEST_F(DocumentsWindow, TheFileKeysWorkBeforeTheFirstRedraw) {
  DocumentPlaces places;
  places.appDir = QUORVEL_BUILD_DIR "/";
  places.documentsDir = dir.path();
  test::peer(*window).plotter().setDocumentPlaces(places);
  QTest::mouseClick(box(0, Distance), Qt::LeftButton);
  QTest::keyClicks(box(0, Distance), QStringLiteral("250"));
  ASSERT_FALSE(test::peer(*window).controller().driver().mapShownFlag);
  files.expectSave(dir.file("typed"));
  QTest::keyClick(box(0, Distance), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(files.allConsumed());
  EXPECT_EQ(readMapData(ScratchDir::read(dir.file("typed.map"))).rows.at(0).field(Distance), "250");
  // Saved under its name, Ctrl+S writes there; Ctrl+Shift+S asks again.
  QTest::keyClicks(box(0, Distance), QStringLiteral("0"));
  QTest::keyClick(box(0, Distance), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(files.shown.size(), 1u);
  EXPECT_EQ(readMapData(ScratchDir::read(dir.file("typed.map"))).rows.at(0).field(Distance), "2500");
  files.expectSave(std::nullopt);
  QTest::keyClick(box(0, Distance), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(files.shown.size(), 2u);
  // Ctrl+Y before any redraw: the calls of a table never drawn, none.
  clipboard.setText("old");
  QTest::keyClick(box(0, Distance), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(clipboard.text(), "");

  // F1: the help page.
  QTest::keyClick(box(0, Distance), Qt::Key_F1);
  ASSERT_NE(test::peer(*window).desktop().helpWindow(), nullptr);
  EXPECT_TRUE(test::peer(*window).desktop().helpWindow()->isVisible());
  test::peer(*window).desktop().helpWindow()->close();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  // Ctrl+Q: the save question first; Cancel stays, No ends.
  int quits = 0;
  window->setQuitHandler([&] { ++quits; });
  QTest::keyClicks(box(0, Distance), QStringLiteral("1"));
  dialogs.expectMessage(kSaveQuestion, Answer::Cancel);
  QTest::keyClick(box(0, Distance), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 0);
  dialogs.expectMessage(kSaveQuestion, Answer::No);
  QTest::keyClick(box(0, Distance), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(dialogs.allConsumed());
}

// Once the File menu was opened before any redraw, its saving entries and
// their shortcuts stay off until it is opened again after one.
TEST_F(DocumentsWindow, TheFileShortcutsFollowTheMenusLastOpening) {
  emit test::peer(*window).menu("mnuFile")->aboutToShow();
  EXPECT_FALSE(test::peer(*window).action("mnuSave")->isEnabled());
  QTest::mouseClick(box(0, Distance), Qt::LeftButton);
  QTest::keyClicks(box(0, Distance), QStringLiteral("250"));
  QTest::keyClick(box(0, Distance), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(files.shown.empty());
  QTest::keyClick(box(0, Distance), Qt::Key_F8);
  emit test::peer(*window).menu("mnuFile")->aboutToShow();
  EXPECT_TRUE(test::peer(*window).action("mnuSave")->isEnabled());
  files.expectSave(std::nullopt);
  QTest::keyClick(box(0, Distance), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(files.shown.size(), 1u);
}

// The build puts the samples beside the program; File > Open Sample... starts
// there and opens one as a document of its own.
TEST_F(DocumentsWindow, OpenSampleFindsTheBuildsSamples) {
  DocumentPlaces places;
  places.appDir = QUORVEL_BUILD_DIR "/";
  test::peer(*window).plotter().setDocumentPlaces(places);
  const std::string sample = QUORVEL_BUILD_DIR "/samples/" + sampleFileName(4);
  files.expectOpen(sample);
  trigger("mnuOpenSample");
  EXPECT_EQ(test::peer(*window).action("mnuOpenSample")->text(), QStringLiteral("Open Sa&mple..."));
  EXPECT_EQ(files.shown.back().request.initialDirectory, QUORVEL_BUILD_DIR "/samples");
  EXPECT_EQ(box(0, NS)->text(), QStringLiteral("E"));
  EXPECT_EQ(box(6, Tag)->text(), QStringLiteral("N"));
  EXPECT_EQ(test::peer(*window).controller().table().rowExtent(), 10);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("demo-sample-4.map \u2014 Quorvel Deed Plotter"));
}

TEST(CommandLine, TheFirstArgumentThatIsNoOptionIsTheFile) {
  // A relative name is completed with the current folder; an absolute one stays as it is.
  const std::string cwd = QDir::currentPath().toStdString();
  EXPECT_EQ(fileToOpen({"quorvel"}), "");
  EXPECT_EQ(fileToOpen({"quorvel", "lot.map"}), cwd + "/lot.map");
  // The option is skipped, and b.map is ignored because a file has already been found.
  EXPECT_EQ(fileToOpen({"quorvel", "--verbose", "/tmp/a.map", "b.map"}), "/tmp/a.map");
  // After a bare -- even a name that starts with a dash is a file.
  EXPECT_EQ(fileToOpen({"quorvel", "--", "-odd.map"}), cwd + "/-odd.map");
}

TEST(CommandLine, VersionAndHelpAreAnsweredWithoutTheWindow) {
  const struct {
    std::vector<std::string> arguments;
    StartRequest request;
  } cases[] = {
      {{"quorvel"}, StartRequest::Window},
      {{"quorvel", "lot.map"}, StartRequest::Window},
      {{"quorvel", "--version"}, StartRequest::Version},
      {{"quorvel", "lot.map", "--help"}, StartRequest::Help},
      {{"quorvel", "-h", "--version"}, StartRequest::Help},
      {{"quorvel", "--", "--version"}, StartRequest::Window},  // a file of that name
      {{"quorvel", "--versions"}, StartRequest::Window},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startRequest(c.arguments), c.request) << c.arguments.back();
  }
}

TEST(FileDialogFilters, ThePatternIsFoundWhateverTheDescription) {
  EXPECT_EQ(qtNameFilters("Map data(*.map)|*.map"), QStringList{QStringLiteral("Map data(*.map)")});
  EXPECT_EQ(qtNameFilters("Map data(*.map|*.map"), QStringList{QStringLiteral("Map data(*.map)")});
  EXPECT_EQ(qtNameFilters("Text|*.txt|All|*"),
            (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")}));
}

}  // namespace
}  // namespace quorvel
