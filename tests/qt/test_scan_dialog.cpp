// A scanned deed in the legal description dialog, on the offscreen
// platform: the page beside the text, the chosen call's words outlined on
// it, a correction in the text followed by the calls and the words, a click
// on the page choosing the call; and the progress box of long work, with its
// Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "qt/deed_text_dialog.h"
#include "qt/long_work.h"
#include "qt/scan_page_view.h"
#include "scan/scan_job.h"
#include "scan/scan_module.h"

namespace quorvel {
namespace {

scan::ScannedDeed scanned(const std::string& file) {
  std::string problem;
  scan::ScanEngines* engines = scan::loadScanEngines(problem, QUORVEL_SCAN_MODULE);
  EXPECT_NE(engines, nullptr) << problem;
  scan::ScanRequest request;
  request.wantPictures = true;
  request.jobs = 2;
  scan::ScanControl control;
  scan::ScanOutcome o = scan::scanFile(*engines, std::string(QUORVEL_SCAN_PAGES) + "/" + file, request, control);
  EXPECT_TRUE(o.problem.empty()) << o.problem;
  return scan::readScannedDeed(std::move(o.pages));
}

TEST(ScanDialog, TheChosenCallsWordsAreOutlinedOnTheirPageAndFollowACorrection) {
  DeedTextForm form(Unit::Feet);
  form.setScan(scanned("pages.tif"));
  ASSERT_EQ(form.pages().size(), 2u);
  DeedTextDialog dialog(form, DeedTextActions{}, nullptr);
  dialog.show();
  ASSERT_NE(dialog.pageView(), nullptr);
  ASSERT_NE(dialog.pageBox(), nullptr);
  EXPECT_EQ(dialog.pageBox()->count(), 2);
  QTableWidget* table = dialog.callTable();
  ASSERT_EQ(table->rowCount(), 6);

  // The fourth call, the curve, is on the second page.
  table->selectRow(3);
  EXPECT_EQ(dialog.pageView()->page(), 1);
  EXPECT_EQ(dialog.pageBox()->currentIndex(), 1);
  std::vector<QRect> outlines = dialog.pageView()->outlines();
  EXPECT_EQ(outlines.size(), form.lineWords(3).size());
  ASSERT_FALSE(outlines.empty());
  // A click on one of its words chooses the call again, after another.
  table->selectRow(4);
  const double k = static_cast<double>(dialog.pageView()->width()) / form.pages()[1].width;
  const QRect word = outlines.front();
  QTest::mouseClick(dialog.pageView(), Qt::LeftButton, {},
                    QPoint(static_cast<int>((word.x() + word.width() / 2) * k),
                           static_cast<int>((word.y() + word.height() / 2) * k)));
  EXPECT_EQ(table->selectedItems().front()->row(), 3);

  // The first distance corrected in the text: the call follows, its words
  // stay outlined where they are.
  table->selectRow(0);
  EXPECT_EQ(dialog.pageView()->page(), 0);
  const size_t before = dialog.pageView()->outlines().size();
  QTextCursor cursor(dialog.textBox()->document());
  const int at = dialog.textBox()->toPlainText().indexOf(QStringLiteral("208.71"));
  ASSERT_GE(at, 0);
  cursor.setPosition(at);
  cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
  cursor.insertText(QStringLiteral("280"));
  ASSERT_EQ(form.reading().calls.size(), 6u);
  EXPECT_DOUBLE_EQ(form.reading().calls[0].distance->value, 280.71);
  table->selectRow(0);
  EXPECT_EQ(dialog.pageView()->outlines().size(), before);
}

TEST(ScanDialog, LongWorkShowsItsProgressAndCancelStopsIt) {
  QWidget parent;
  parent.show();
  QtLongWork work(&parent);
  scan::ScanControl control;
  std::atomic<int64_t> pages{2};
  bool sawBox = false;
  QTimer::singleShot(QtLongWork::kShowAfterMs + 400, [&] {
    auto* box = parent.findChild<QProgressDialog*>(QStringLiteral("LongWork"));
    sawBox = box && box->isVisible() && box->value() == 500;
    // The user presses Cancel (the work would never end otherwise).
    auto* cancel = box ? box->findChild<QPushButton*>() : nullptr;
    if (cancel) cancel->click();
    if (!cancel) control.cancel = true;
  });
  work.run("Reading the scanned deed...", control, pages, [&] {
    control.work = 100;  // the first page done
    while (!control.cancel) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  EXPECT_TRUE(sawBox);
  EXPECT_TRUE(control.cancel);
  // A failure of the work comes back to the caller.
  scan::ScanControl again;
  EXPECT_THROW(work.run("x", again, pages, [] { throw std::runtime_error("page torn"); }), std::runtime_error);
}

}  // namespace
}  // namespace quorvel
