// The "Analyze Closure" dialog on the offscreen platform: the Map menu opens
// it, its widgets show the controller's panel and hand the choices back, and
// its report is quorvel-cli analyze's, figure for figure.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/plotter.h"
#include "qt/closure_dialog.h"
#include "qt/cp1252.h"
#include "qt/main_window.h"
#include "support/fake_clipboard.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// The wrong bearing is in table row 4: 64 degrees where 46 closes the lot.
const std::string kPentagon = std::string(QUORVEL_CLI_DATA) + "/pentagon_blunder.map";

// Blocks until the tool ends, for at most 60 seconds, and returns its standard output byte for
// byte, so the UTF-8 it printed reaches the comparison unchanged. A tool that cannot be started
// gives an empty string.
std::string cliReport(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QUORVEL_CLI), QStringList{QStringLiteral("analyze")} + args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

struct ClosureWindow : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs, &clipboard);
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  ClosureDialog& dialog() { return *test::peer(*window).closureDialog(); }
  void analyze() { test::peer(*window).action(entry::mnuAnalyze)->trigger(); }
  // The report the dialog's Copy gives, as quorvel-cli prints it: UTF-8,
  // lines ended by LF.
  std::string copied() {
    dialog().copyButton()->click();
    std::string text = cp1252ToUtf8(clipboard.text());
    std::string out;
    for (char c : text) {
      if (c != '\r') out += c;
    }
    return out;
  }
};

TEST_F(ClosureWindow, TheDialogAndTheToolGiveTheSameFiguresForEverySample) {
  for (int k = 1; k <= 6; ++k) {
    test::peer(*window).action(("demosample" + std::to_string(k)).c_str())->trigger();
    analyze();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(copied(), cliReport({QStringLiteral("--demo"), QString::number(k)})) << "sample " << k;
    dialog().methods()->button(static_cast<int>(AdjustMethod::Transit))->click();
    EXPECT_EQ(copied(), cliReport({QStringLiteral("--demo"), QString::number(k), QStringLiteral("--adjust"),
                                   QStringLiteral("transit")}))
        << "sample " << k;
    dialog().methods()->button(static_cast<int>(AdjustMethod::None))->click();
  }
  ASSERT_TRUE(test::peer(*window).plotter().openFile(kPentagon, false));
  analyze();
  dialog().methods()->button(static_cast<int>(AdjustMethod::Compass))->click();
  EXPECT_EQ(copied(),
            cliReport({QString::fromStdString(kPentagon), QStringLiteral("--adjust"), QStringLiteral("compass")}));
}

TEST_F(ClosureWindow, SuspectsApplyAndUndo) {
  ASSERT_TRUE(test::peer(*window).plotter().openFile(kPentagon, false));
  analyze();
  ASSERT_TRUE(dialog().isVisible());
  EXPECT_TRUE(dialog().summary()->text().startsWith(QStringLiteral("Misclosure 121.")));
  // The tie, the point of beginning and the five corners.
  EXPECT_EQ(dialog().table()->rowCount(), 7);
  EXPECT_EQ(dialog().table()->horizontalHeaderItem(2)->text(), QStringLiteral("Bearing"));
  ASSERT_GE(dialog().suspects()->count(), 1);
  EXPECT_TRUE(dialog().suspects()->item(0)->text().startsWith(
      QString::fromUtf8("Row 5: bearing S 64°02'30\" W may be S 46°02'30\" W (degree digits transposed)")));
  EXPECT_FALSE(dialog().applyButton()->isEnabled());
  EXPECT_FALSE(dialog().undoButton()->isEnabled());

  // Choosing it puts the input focus on its row's bearing.
  dialog().suspects()->setCurrentRow(0);
  const auto box = test::peer(*window).controller().entryRows().focusedBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->row + test::peer(*window).controller().entryRows().scrollValue(), 4);
  EXPECT_EQ(box->col, NS);
  EXPECT_TRUE(dialog().applyButton()->isEnabled());

  dialog().applyButton()->click();
  EXPECT_EQ(test::peer(*window).controller().table().cell(4, Deg), "46");
  EXPECT_TRUE(dialog().undoButton()->isEnabled());
  // Analysed anew after the redraw: closed to the rounding of the calls.
  EXPECT_TRUE(dialog().summary()->text().startsWith(QStringLiteral("Misclosure 0.00 ft")));
  ASSERT_EQ(dialog().suspects()->count(), 1);
  EXPECT_EQ(dialog().suspects()->item(0)->text(), QStringLiteral("No suspects: the lot closes to 1:5,000 or better."));
  EXPECT_FALSE(dialog().suspects()->item(0)->flags() & Qt::ItemIsSelectable);

  dialog().undoButton()->click();
  EXPECT_EQ(test::peer(*window).controller().table().cell(4, Deg), "64");
  EXPECT_FALSE(dialog().undoButton()->isEnabled());
  EXPECT_TRUE(dialog().summary()->text().startsWith(QStringLiteral("Misclosure 121.")));
}

TEST_F(ClosureWindow, TheAdjustmentChoiceShowsTheAdjustedColumns) {
  ASSERT_TRUE(test::peer(*window).plotter().openFile(kPentagon, false));
  analyze();
  EXPECT_TRUE(dialog().methods()->button(static_cast<int>(AdjustMethod::None))->isChecked());
  EXPECT_EQ(dialog().table()->columnCount(), 7);
  dialog().methods()->button(static_cast<int>(AdjustMethod::Transit))->click();
  EXPECT_EQ(dialog().table()->columnCount(), 11);
  EXPECT_EQ(dialog().table()->horizontalHeaderItem(7)->text(), QStringLiteral("Adj. distance"));
  dialog().close();
  EXPECT_FALSE(dialog().isVisible());
  // Opened again, it keeps the choice.
  analyze();
  EXPECT_TRUE(dialog().methods()->button(static_cast<int>(AdjustMethod::Transit))->isChecked());
}

}  // namespace
}  // namespace quorvel
