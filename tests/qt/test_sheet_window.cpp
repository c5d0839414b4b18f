// The sheet windows on the offscreen platform: the File menu opens them, the
// lists and the canvas show the controller's sheet and hand back what is
// chosen, a drag on the canvas edits the sheet, and no sheet's work is lost
// when the program closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "app/plotter.h"
#include "qt/main_window.h"
#include "qt/sheet_window.h"
#include "sheet/sheet_fixture.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_dialogs.h"

namespace quorvel {
namespace {

const std::string kSheets = std::string(QUORVEL_CLI_DATA) + "/sheet";

struct SheetWindows : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  test::ScriptedFileDialogs files;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard, &files);
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  SheetWindow* opened(const std::string& sheet) {
    files.expectOpen(kSheets + "/" + sheet);
    test::peer(*window).action(entry::mnuOpenSheet)->trigger();
    const auto open = test::peer(*window).sheetWindows();
    return open.empty() ? nullptr : open.back();
  }
  static std::vector<std::string> texts(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
};

TEST_F(SheetWindows, TheFileMenuOpensThem) {
  test::peer(*window).action(entry::mnuNewSheet)->trigger();
  ASSERT_EQ(test::peer(*window).sheetWindows().size(), 1u);
  EXPECT_EQ(test::peer(*window).sheetWindows()[0]->windowTitle().toStdString(), "Quorvel Sheet");
  EXPECT_EQ(test::peer(*window).sheetWindows()[0]->descriptionList()->count(), 0);
  files.expectOpen(std::nullopt);  // cancelled: no window
  test::peer(*window).action(entry::mnuOpenSheet)->trigger();
  EXPECT_EQ(test::peer(*window).sheetWindows().size(), 1u);
  SheetWindow* w = opened("block.qsheet");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(test::peer(*window).sheetWindows().size(), 2u);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle().toStdString(), "block.qsheet \xE2\x80\x94 Quorvel Sheet");
  EXPECT_EQ(texts(w->descriptionList()), (std::vector<std::string>{"a.map", "b.map", "c.map", "d.map"}));
  EXPECT_EQ(w->overlapList()->count(), 0);
  EXPECT_EQ(w->gapList()->count(), 0);
  EXPECT_EQ(w->commonLineList()->count(), 4);
  EXPECT_EQ(w->problemList()->count(), 0);
}

TEST_F(SheetWindows, TheListsAndTheCanvasShowTheReport) {
  SheetWindow* w = opened("long.qsheet");
  ASSERT_NE(w, nullptr);
  w->resize(1000, 600);
  QCoreApplication::processEvents();
  ASSERT_EQ(texts(w->overlapList()), std::vector<std::string>{"Overlap of b_long.map and d.map: 340.00 sq ft"});
  // Chosen in its list, the overlap is brought into the middle of the
  // canvas, hatched red.
  w->overlapList()->setCurrentRow(0);
  ASSERT_TRUE(w->controller().panes().shown());
  EXPECT_EQ(w->controller().panes().shown()->kind, sheet::ReportKind::Overlap);
  const QImage image = w->canvas()->grab().toImage();
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  EXPECT_GT(red, 200);
  // Choosing a description selects it on the canvas too.
  w->descriptionList()->setCurrentRow(2);
  EXPECT_EQ(w->controller().panes().selected(), 2);
}

TEST_F(SheetWindows, ADragOnTheCanvasEditsTheSheet) {
  SheetWindow* w = opened("block.qsheet");
  ASSERT_NE(w, nullptr);
  w->resize(1000, 600);
  QCoreApplication::processEvents();
  const sheet::ScreenPoint c = w->controller().editor().viewport().toScreen(test::blockPoint(140, 70));
  const QPoint grab(static_cast<int>(c.x), static_cast<int>(c.y));
  QTest::mousePress(w->canvas(), Qt::LeftButton, {}, grab);
  for (int k = 1; k <= 5; ++k) QTest::mouseMove(w->canvas(), grab + QPoint(8 * k, 6 * k));
  QTest::mouseRelease(w->canvas(), Qt::LeftButton, {}, grab + QPoint(40, 30));
  EXPECT_TRUE(w->controller().modified());
  EXPECT_EQ(w->windowTitle().toStdString(), "block.qsheet* \xE2\x80\x94 Quorvel Sheet");
  EXPECT_EQ(w->descriptionList()->currentRow(), 2);
  EXPECT_GT(w->overlapList()->count(), 0);
  // The arrow keys move it further; the sheet follows.
  const sheet::SheetEntry before = w->controller().editor().sheet().entries[2];
  QTest::keyClick(w->canvas(), Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_TRUE(w->controller().editor().sheet().entries[2].at);
  EXPECT_NEAR(w->controller().editor().sheet().entries[2].at->east, before.at->east + 10, 1e-9);
}

TEST_F(SheetWindows, ADescriptionOpensInThePlotter) {
  SheetWindow* w = opened("block.qsheet");
  ASSERT_NE(w, nullptr);
  w->descriptionList()->setCurrentRow(0);
  w->controller().openInPlotter();
  EXPECT_EQ(test::peer(*window).controller().table().cell(0, NS), "N");
  EXPECT_EQ(test::peer(*window).controller().table().cell(0, Deg), "30");
  EXPECT_EQ(test::peer(*window).controller().documents().fileName(), kSheets + "/a.map");
}

TEST_F(SheetWindows, ClosingTheProgramAsksForEveryChangedSheet) {
  window->show();
  SheetWindow* w = opened("block.qsheet");
  ASSERT_NE(w, nullptr);
  w->controller().panes().chooseDescription(3);
  w->controller().panes().turn(1);
  dialogs.expectMessage(kSheetSaveQuestion, Answer::Cancel);
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(w->isVisible());
  dialogs.expectMessage(kSheetSaveQuestion, Answer::No);
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(test::peer(*window).sheetWindows().empty());
}

}  // namespace
}  // namespace quorvel
