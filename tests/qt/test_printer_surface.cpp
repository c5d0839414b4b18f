#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "io/samples.h"
#include "output/map_printout.h"
#include "qt/printer_surface.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// The members are built from top to bottom and destroyed in reverse, so the writer goes before the
// buffer it writes to, and the buffer before its bytes.
struct PdfPage : ::testing::Test {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  std::unique_ptr<QPdfWriter> writer;
  void SetUp() override {
    buffer.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setPageSize(QPageSize(QPageSize::Letter));
    writer->setResolution(1200);
  }
  // The page count the PDF's page tree declares.
  bool declaresPages(int n) const { return bytes.contains(QByteArray("/Count ") + QByteArray::number(n)); }
};

TEST_F(PdfPage, TheSheetInTwipsAndTheFontsOfThePrintouts) {
  QtPrinterSurface page(*writer, QtPrinterSurface::Jobs::OneDocument, "cannot");
  EXPECT_EQ(page.width(), 12240);  // 8.5 x 11 inches
  EXPECT_EQ(page.height(), 15840);
  page.setFontName("Courier");
  page.setFontSize(12);
  // Every character one column of 144 twips, as the listing's tab columns
  // expect of Courier at 12 points.
  EXPECT_NEAR(page.textWidth("0"), 144, 0.5);
  EXPECT_NEAR(page.textWidth("Distance"), 8 * 144, 4);
  EXPECT_EQ(QFontInfo(QtPrinterSurface::fontFor("Courier", 12, false)).family(), QStringLiteral("Liberation Mono"));
  page.setFontName("Arial");
  EXPECT_EQ(page.fontName(), "Arial");
  EXPECT_EQ(QFontInfo(QtPrinterSurface::fontFor("Arial", 12, false)).family(), QStringLiteral("Liberation Sans"));
  // a 12-point line: more than the 240 twips of the size itself, less than 1.25 of it
  EXPECT_GT(page.textHeight("ABC"), 240);
  EXPECT_LT(page.textHeight("ABC"), 300);
  page.setFontSize(7.8);
  EXPECT_LT(page.textHeight("ABC"), 200);
}

TEST_F(PdfPage, JobsOfOneDocumentFollowAsPages) {
  {
    QtPrinterSurface page(*writer, QtPrinterSurface::Jobs::OneDocument, "cannot");
    page.print("first job");
    page.newPage();
    page.print("its second page");
    page.endDoc();
    page.print("second job");
    page.endDoc();
    EXPECT_EQ(page.pageCount(), 3);
    EXPECT_EQ(page.jobError(), "");
    page.finish();
  }
  EXPECT_TRUE(declaresPages(3));
  EXPECT_FALSE(declaresPages(4));
}

TEST_F(PdfPage, NothingPrintedNoPage) {
  {
    QtPrinterSurface page(*writer, QtPrinterSurface::Jobs::OneDocument, "cannot");
    page.setFontSize(12);
    page.endDoc();
    EXPECT_EQ(page.pageCount(), 0);
  }
  EXPECT_TRUE(bytes.isEmpty());
}

TEST(PrinterSurface, AJobThatCannotStartGivesItsReason) {
  QPdfWriter writer(QStringLiteral("/no/such/directory/page.pdf"));
  QtPrinterSurface page(writer, QtPrinterSurface::Jobs::Separate, "the file cannot be created");
  page.print("");
  EXPECT_EQ(page.jobError(), "the file cannot be created");
  page.lineStep(0, 0, 100, 100);  // drawing on goes nowhere, harmlessly
  EXPECT_FLOAT_EQ(page.currentX(), 100);
  page.endDoc();
  EXPECT_EQ(page.pageCount(), 0);
}

// The labelled map on the printed page: the same labels as on the screen,
// turned along their courses, read back from the PDF by pdftotext.
TEST(PrintedLabels, TheMapPrintoutCarriesTheLabels) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(1200);
    QtPrinterSurface page(writer, QtPrinterSurface::Jobs::OneDocument, "cannot");
    CourseTable table;
    loadSample(1, table);
    test::RecordingSurface minmap(4095, 4095);
    test::ScriptedDialogs dialogs;
    test::RecordingLabels labels;
    RedrawDriver driver(table, minmap, labels);
    driver.setShowLabels(true);
    driver.state().printPass = true;
    driver.setPrinter(&page);
    page.setFontName("Arial");
    dialogs.show(printMapCopy(page, driver, table, MapPrintSource{}));
    page.finish();
  }
  QProcess text;
  text.start(QStringLiteral(PDFTOTEXT), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("POB"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("1000.00'"))) << out.toStdString();
}

}  // namespace
}  // namespace quorvel
