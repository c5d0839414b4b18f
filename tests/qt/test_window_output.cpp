// The window's output commands with Qt's printer, dialogs and clipboard: the
// PDF printer of the print dialog gives the page quorvel-cli print gives.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "app/plotter.h"
#include "qt/main_window.h"
#include "qt/print_options_dialog.h"
#include "qt/qt_print_host.h"
#include "qt/raster_surface.h"
#include "support/main_window_peer.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// Returns only standard output, and does so after at most 60 seconds. A program that cannot start
// gives an empty string, which pageCount turns into -1.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Finds the "Pages:" label, skips its 6 characters and reads the rest of that line, so "Pages:
// 3" gives 3. Without the label the result is -1, which no test expects.
int pageCount(const QString& pdf) {
  const QString info = run(QStringLiteral(PDFINFO), {pdf});
  const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
  return at < 0 ? -1 : info.mid(at + 6).section(QChar('\n'), 0, 0).trimmed().toInt();
}

// Passing the same number to -f and -l picks one page, and -singlefile keeps a page number out of
// the output name, so the picture is found at stem plus ".png". At 72 dpi one pixel is one point.
QImage renderPage(const QString& pdf, int page, const QString& stem) {
  run(QStringLiteral(PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                 QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, stem});
  return QImage(stem + QStringLiteral(".png"));
}

// Pixels of two pictures of the same size that differ by more than a shade.
int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  // The bounds come from `a` alone, so `b` must be at least as large. A grey difference of 8 still
  // passes; 9 counts.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 8;
  return n;
}

struct WindowOutput : ::testing::Test {
  QTemporaryDir dir;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());  // quorvel-cli reads no settings file either
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs);
  }
  void TearDown() override {
    dialogs.answerAll(Answer::No);
    window.reset();
  }
  // The print dialog answered with the PDF printer, `copies` copies, into
  // `file`.
  void printToPdf(const QString& file, int copies = 1) {
    test::peer(*window).printHost().setDialogRunner([file, copies](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setCopyCount(copies);
      return true;
    });
  }
  void trigger(const char* name) { test::peer(*window).action(name)->trigger(); }
  QString cliPdf(const QStringList& args, const QString& name) {
    const QString file = dir.filePath(name);
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), QStringList(args) << QStringLiteral("-o") << file);
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return file;
  }
};

TEST_F(WindowOutput, PrintMapToPdfGivesTheSamePageAsTheCommandLine) {
  for (int k : {1, 4, 6}) {
    trigger(("demosample" + std::to_string(k)).c_str());
    const QString mine = dir.filePath(QStringLiteral("window%1.pdf").arg(k));
    printToPdf(mine);
    trigger(entry::Fileprint);
    // Stops here if the file is missing or has another number of pages, since the comparisons
    // below look at page 1 only.
    ASSERT_EQ(pageCount(mine), 1) << k;
    const QString cli = cliPdf({QStringLiteral("print"), QStringLiteral("--demo"), QString::number(k)},
                               QStringLiteral("cli%1.pdf").arg(k));
    // With -bbox each word comes with the coordinates of its box, so this compares positions as
    // well as wording. Cutting at "<body>" leaves out the head, where document details may differ
    // between the two files.
    EXPECT_EQ(run(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), mine, QStringLiteral("-")})
                  .section(QStringLiteral("<body>"), 1),
              run(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), cli, QStringLiteral("-")})
                  .section(QStringLiteral("<body>"), 1))
        << k;
    const QImage a = renderPage(mine, 1, dir.filePath(QStringLiteral("w%1").arg(k)));
    const QImage b = renderPage(cli, 1, dir.filePath(QStringLiteral("c%1").arg(k)));
    // Letter is 8.5 x 11 inches, at 72 dpi 612 x 792. A picture that failed to load has size 0 x 0
    // and stops the test here, before pixels are read.
    ASSERT_EQ(a.size(), QSize(612, 792));
    ASSERT_EQ(a.size(), b.size());
    // Two blank pages would also compare as equal, so the dark pixels are counted first.
    int inked = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) inked += qGray(a.pixel(x, y)) < 128;
    EXPECT_GT(inked, 1000) << k;  // a page with a map and texts on it
    EXPECT_EQ(differingPixels(a, b), 0) << k;
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is gone
}

TEST_F(WindowOutput, CopiesAreSeparateJobsAllInTheOneFile) {
  trigger(entry::demosample4);
  const QString file = dir.filePath(QStringLiteral("three.pdf"));
  printToPdf(file, 3);
  trigger(entry::Fileprint);
  EXPECT_EQ(pageCount(file), 3);
  // the printer prints each job once
  EXPECT_EQ(test::peer(*window).printHost().qprinter().copyCount(), 1);
  const QImage first = renderPage(file, 1, dir.filePath(QStringLiteral("p1")));
  const QImage third = renderPage(file, 3, dir.filePath(QStringLiteral("p3")));
  EXPECT_EQ(differingPixels(first, third), 0);
}

TEST_F(WindowOutput, PrintDataToPdfGivesTheListingOfTheCommandLine) {
  trigger(entry::demosample5);
  const QString mine = dir.filePath(QStringLiteral("listing.pdf"));
  printToPdf(mine);
  trigger(entry::Fileprintdata);
  ASSERT_EQ(pageCount(mine), 1);
  const QString cli =
      cliPdf({QStringLiteral("listing"), QStringLiteral("--demo"), QStringLiteral("5")}, QStringLiteral("l.pdf"));
  // The listing is compared by pixels alone, which covers its text, fonts and positions together.
  EXPECT_EQ(differingPixels(renderPage(mine, 1, dir.filePath(QStringLiteral("lw"))),
                            renderPage(cli, 1, dir.filePath(QStringLiteral("lc")))),
            0);
}

TEST_F(WindowOutput, APrintJobThatCannotStartSaysSo) {
  trigger(entry::demosample4);
  printToPdf(QStringLiteral("/no/such/directory/map.pdf"));
  dialogs.expectMessage("The printout could not be made: the file '/no/such/directory/map.pdf' cannot be written.");
  trigger(entry::Fileprint);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(test::peer(*window).controller().driver().state().printPass);
}

TEST_F(WindowOutput, CancelInThePrintDialogPrintsNothing) {
  trigger(entry::demosample4);
  test::peer(*window).printHost().setDialogRunner([](QPrinter&) { return false; });
  const QImage before = test::peer(*window).surface().image();
  trigger(entry::Fileprint);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(test::peer(*window).surface().image(), before);  // the map stays on screen
}

TEST_F(WindowOutput, PrintOptionsDialogNonModalCentredFiveBoxes) {
  window->show();
  trigger(entry::mnuPrintOptions);
  PrintOptionsDialog* d = test::peer(*window).printHost().optionsDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Print Options"));
  const QRect screen = d->screen()->geometry();
  EXPECT_NEAR(d->frameGeometry().center().x(), screen.center().x(), 2);
  EXPECT_NEAR(d->frameGeometry().center().y(), screen.center().y(), 2);
  const char* captions[] = {"Reference Points", "Reference List", "Property Description", "Frame", "Balance Gap"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d->box(i)->text(), QString::fromLatin1(captions[i]));
  EXPECT_TRUE(d->box(0)->isChecked());
  EXPECT_TRUE(d->box(1)->isChecked());
  EXPECT_TRUE(d->box(2)->isChecked());
  EXPECT_FALSE(d->box(3)->isChecked());
  EXPECT_FALSE(d->box(3)->isEnabled());  // "Frame" stays unticked
  EXPECT_FALSE(d->box(4)->isChecked());
  EXPECT_EQ(d->button(0)->text(), QStringLiteral("&OK"));
  EXPECT_EQ(d->button(1)->text(), QStringLiteral("&Cancel"));
  // "Balance Gap" above "Frame"
  EXPECT_LT(d->box(4)->y(), d->box(3)->y());

  // Opening it again while it is open brings the same dialog forward.
  trigger(entry::mnuPrintOptions);
  EXPECT_EQ(test::peer(*window).printHost().optionsDialog(), d);

  PrintOptions& options = test::peer(*window).controller().driver().printOptions();
  d->box(1)->click();
  d->button(1)->click();  // Cancel
  QApplication::processEvents();
  EXPECT_EQ(options.referenceList, 1);
  EXPECT_EQ(test::peer(*window).printHost().optionsDialog(), nullptr);  // closed and gone

  trigger(entry::mnuPrintOptions);
  d = test::peer(*window).printHost().optionsDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->box(1)->isChecked());  // built afresh from the values
  d->box(1)->click();
  d->box(4)->click();
  d->button(0)->click();  // OK
  QApplication::processEvents();
  EXPECT_EQ(options.referenceList, 0);
  EXPECT_EQ(options.balanceGap, 1);
  EXPECT_EQ(options.referencePoints, 1);
}

TEST(WindowClipboard, CopyDataAsPlainTextWithTheDegreeSign) {
  test::ScriptedDialogs dialogs;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs);  // the system clipboard
  test::peer(window).action(entry::demosample1)->trigger();
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  test::peer(window).action(entry::Fileprinttext)->trigger();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral(" S 1000\r\n N 45\u00B0 E 1000\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral(" Back to pob, r 700 L\r\n\r\n\r\n")));
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  dialogs.answerAll(Answer::No);
}

// The window's Edit menu entry, on the system clipboard: the degree sign
// and the paragraphs' CR LF reach it.
TEST(WindowClipboard, CopyLegalDescriptionFromTheEditMenu) {
  test::ScriptedDialogs dialogs;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs);
  test::peer(window).action(entry::demosample6)->trigger();
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  QAction* copy = test::peer(window).action(entry::mnuCopyLegal);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), QStringLiteral("Copy as Legal &Description"));
  copy->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Lot 1: Commencing at a point; thence South, a distance of 100.00 feet to a point, "
                           "hereinafter called Point A; thence South 45\u00B000'00\" East, a distance of 75.00 feet "
                           "to the point of beginning.\r\n\r\nLot 2: Beginning at Point A; thence South "
                           "45\u00B000'00\" West, a distance of 75.00 feet to a point; thence East, a distance of "
                           "106.07 feet to the point of beginning of Lot 1.\r\n"));
  dialogs.answerAll(Answer::No);
}

TEST(WindowClipboard, MapBitmapTwiceTheBoxOnWhiteThenTheBoxBackOnGrey) {
  test::ScriptedDialogs dialogs;
  MainWindow window(SettingsFile{}, MeasurementSystem::ImperialUS, &dialogs);
  test::peer(window).action(entry::demosample4)->trigger();
  const QSize box = test::peer(window).surface().logicalSize();
  test::peer(window).action(entry::filemakebmp)->trigger();
  const QImage picture = QGuiApplication::clipboard()->image();
  const qreal ratio = test::peer(window).surface().devicePixelRatio();
  EXPECT_EQ(picture.size(), box * 2 * ratio);
  EXPECT_EQ(QColor(picture.pixel(2, 2)), QColor(Qt::white));
  int inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) inked += qGray(picture.pixel(x, y)) < 160;
  EXPECT_GT(inked, 500);  // the map is on it
  // the box: its size back, grey where nothing is drawn, the map drawn again
  EXPECT_EQ(test::peer(window).surface().logicalSize(), box);
  EXPECT_EQ(QColor(test::peer(window).surface().image().pixel(2, 2)), QColor(192, 192, 192));
  test::peer(window).action(entry::filemakebmp)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), picture.size());
  EXPECT_EQ(test::peer(window).surface().logicalSize(), box);
  dialogs.answerAll(Answer::No);
}

}  // namespace
}  // namespace quorvel
