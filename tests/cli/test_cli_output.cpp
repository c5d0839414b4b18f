#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_output.h"

namespace quorvel::cli {
namespace {

const std::string kData = QUORVEL_CLI_DATA;

TEST(ParseOutputArguments, SourceOutputPageAndFlags) {
  OutputOptions o = parseOutputArguments(
      {"print", "--demo", "4", "-o", "a.pdf", "--page=A4", "--no-reference-list", "--balance-gap", "--unit", "meters"});
  EXPECT_EQ(o.command, "print");
  EXPECT_EQ(o.source.demo, 4);
  EXPECT_EQ(o.source.unit, Unit::Meters);
  EXPECT_EQ(o.output, "a.pdf");
  EXPECT_EQ(o.page, PageSize::A4);
  EXPECT_EQ(o.referenceList, false);
  EXPECT_EQ(o.balanceGap, true);
  EXPECT_FALSE(o.referencePoints.has_value());
  EXPECT_FALSE(o.description.has_value());

  o = parseOutputArguments({"listing", "--output", "b.pdf", "--scale", " 200", "--", "-lot.map"});
  EXPECT_EQ(o.source.file, "-lot.map");
  EXPECT_EQ(o.source.scale, std::string(" 200"));
  EXPECT_EQ(o.page, PageSize::Letter);

  o = parseOutputArguments({"text", "lot.map"});
  EXPECT_EQ(o.source.file, "lot.map");
  EXPECT_TRUE(o.output.empty());
}

TEST(ParseOutputArguments, BadArgumentsAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"print", "--demo", "1"},                                       // no -o
      {"print", "-o", "a.pdf"},                                       // no source
      {"print", "--demo", "1", "-o"},                                 // -o without a file
      {"print", "--demo", "1", "-o", "a.pdf", "--page", "legal"},     // unknown sheet
      {"print", "--demo", "1", "-o", "a.pdf", "--size", "10"},        // belongs to plot
      {"print", "--demo", "1", "-o", "a.pdf", "--balance-gap=1"},     // a flag with a value
      {"listing", "--demo", "1", "-o", "a.pdf", "--no-description"},  // print options belong to print
      {"text", "--demo", "1", "-o", "a.txt"},                         // text writes to stdout
      {"text", "--demo", "1", "--page", "a4"},                        //
      {"print", "--demo", "1", "-o", "a.pdf", "--frobnicate"},        // unknown option
      {"print", "a.map", "b.map", "-o", "a.pdf"},                     // two sources
      {"print", "--demo", "1", "-o", "a.pdf", "--scale", "-5"},       // no scale to print at
      {"print", "--demo", "1", "-o", "a.pdf", "--scale=1e999"},       //
  };
  for (const auto& args : bad) EXPECT_THROW(parseOutputArguments(args), UsageError) << args.back();
}

struct ToolRun {
  int rc;
  std::string out, err;
};

ToolRun runTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = quorvel::cli::run(args, out, err);
  return {rc, out.str(), err.str()};
}

// A file's cells may hold NUL bytes; standard output never gets them.
TEST(TextOutput, NoNulByteReachesStandardOutput) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/nul.map").toStdString();
  static const char bytes[] = "N\t45\0\t\t\tE\t100\t\t\t\tB\0\r\n~Lot\0 7\r\n*spec=0Standard\r\n";
  std::ofstream(path, std::ios::binary) << std::string(bytes, sizeof bytes - 1);
  for (const char* command : {"text", "courses"}) {
    const ToolRun r = runTool({command, path});
    EXPECT_EQ(r.rc, 0) << command << ": " << r.err;
    EXPECT_EQ(r.out.find('\0'), std::string::npos) << command;
    EXPECT_NE(r.out.find("100"), std::string::npos) << command << ": " << r.out;
  }
}

// A negative scale prints an empty page labelled 1:-5: refused, whether it
// comes from the command line or from the file.
TEST(PrintScale, ANegativeScaleIsRefused) {
  QTemporaryDir dir;
  const std::string lot = (dir.path() + "/lot.map").toStdString();
  std::ofstream(lot, std::ios::binary) << "N\t\t\t\t\t100\r\nE\t\t\t\t\t100\r\n~Lot\r\n*spec=0-5\r\n";
  const std::string pdf = (dir.path() + "/lot.pdf").toStdString();
  const ToolRun fromFile = runTool({"print", lot, "-o", pdf});
  EXPECT_EQ(fromFile.rc, 2);
  EXPECT_EQ(fromFile.err, "quorvel-cli: cannot print at the scale '-5' of '" + lot +
                              "': give --scale with a named scale or a number N above 0 for 1:N\n");
  const ToolRun fromArgument = runTool({"print", "--demo", "1", "--scale", "-5", "-o", pdf});
  EXPECT_EQ(fromArgument.rc, 2);
  EXPECT_EQ(fromArgument.err,
            "quorvel-cli: bad --scale '-5': give Minimum, Small, Standard, Maximum or a number N above 0 for the "
            "scale 1:N\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  EXPECT_EQ(runTool({"print", lot, "--scale", "100", "-o", pdf}).rc, 0);
}

TEST(PrintOptionsFor, FlagsOverTheSettings) {
  PrintOptions settings;
  settings.referencePoints = 0;
  settings.frames = 1;
  OutputOptions o;
  o.referencePoints = true;
  o.description = false;
  const PrintOptions p = printOptionsFor(o, settings);
  EXPECT_EQ(p.referencePoints, 1);
  EXPECT_EQ(p.referenceList, 1);
  EXPECT_EQ(p.propertyDescr, 0);
  EXPECT_EQ(p.frames, 1);
  EXPECT_EQ(p.balanceGap, 0);
}

struct Word {
  double xMin, yMin, xMax, yMax;  // points from the sheet's top-left corner
  QString text;
};

// The words of page 1 with their boxes, as poppler reads them.
std::vector<Word> wordsOf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  p.waitForFinished();
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression re(QStringLiteral(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  std::vector<Word> out;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble(), m.captured(5)});
  }
  return out;
}

// The first word of that text at or below `fromY` points.
const Word* find(const std::vector<Word>& words, const QString& text, double fromY = 0) {
  for (const Word& w : words) {
    if (w.text == text && w.yMin >= fromY) return &w;
  }
  return nullptr;
}

// Page 1 at `dpi` dots per inch, grey.
QImage render(const QString& pdf, int dpi, const QString& stem) {
  QProcess p;
  p.start(QStringLiteral(PDFTOPPM), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  p.waitForFinished();
  return QImage(stem + QStringLiteral(".png"));
}

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The 100-foot square printed at the scale 100 with feet, on a letter sheet
// whose printable area lies a quarter inch inside its edges.
struct PrintedPage : ::testing::Test {
  QTemporaryDir dir;
  QString pdf;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // No settings file: the print options start as the window starts them.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    pdf = dir.filePath(QStringLiteral("lot.pdf"));
    std::ostringstream out, err;
    ASSERT_EQ(runOutput({"print", kData + "/lot_100ft.map", "-o", pdf.toStdString()}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
  }
};

TEST_F(PrintedPage, MapAtOneInchPerHundredFeetCentredOnTheSheet) {
  const QImage page = render(pdf, 100, dir.filePath(QStringLiteral("lot")));
  ASSERT_EQ(page.width(), 850);  // 8.5 inches
  ASSERT_EQ(page.height(), 1100);
  // The sides of the square: the columns and rows of the map's area with a
  // long run of ink.
  std::vector<int> columns, rows;
  for (int x = 0; x < page.width(); ++x) {
    int n = 0;
    for (int y = 150; y < 750; ++y) n += dark(page, x, y);
    if (n > 80) columns.push_back(x);
  }
  for (int y = 150; y < 750; ++y) {
    int n = 0;
    for (int x = 0; x < page.width(); ++x) n += dark(page, x, y);
    if (n > 80) rows.push_back(y);
  }
  ASSERT_FALSE(columns.empty());
  ASSERT_FALSE(rows.empty());
  // 100 feet at 1 inch per 100 feet: 100 dots between the two sides
  EXPECT_NEAR(columns.back() - columns.front(), 100, 1.5);
  EXPECT_NEAR(rows.back() - rows.front(), 100, 1.5);
  EXPECT_NEAR((columns.back() + columns.front()) / 2.0, 425, 1.5);  // the middle of the sheet
}

TEST_F(PrintedPage, NorthArrowScaleLineAndListWhereTheLayoutPutsThem) {
  const QImage page = render(pdf, 144, dir.filePath(QStringLiteral("lot144")));
  // The arrow's base: 840 twips in and Height - 4300 down from the printable
  // area's corner, a quarter inch (360 twips) inside the sheet; at 10 twips
  // a dot its 240-twip base runs from x 120 to 144 on row 1190.
  const int baseY = (360 + 15840 - 4300) / 10, leftX = (360 + 840) / 10, rightX = (360 + 1080) / 10;
  int inked = 0;
  for (int x = leftX + 2; x <= rightX - 2; ++x) {
    bool any = false;
    for (int y = baseY - 1; y <= baseY + 1; ++y) any = any || dark(page, x, y);
    inked += any;
  }
  EXPECT_EQ(inked, rightX - leftX - 3);
  // the tip 540 twips above the base, 960 in
  bool tip = false;
  for (int y = baseY - 55; y <= baseY - 53; ++y)
    for (int x = (360 + 960) / 10 - 1; x <= (360 + 960) / 10 + 1; ++x) tip = tip || dark(page, x, y);
  EXPECT_TRUE(tip);

  const std::vector<Word> words = wordsOf(pdf);
  // The description: 1080 twips in, 360 down (72 and 36 points on the sheet).
  const Word* lot = find(words, QStringLiteral("Lot"));
  ASSERT_NE(lot, nullptr);
  EXPECT_NEAR(lot->xMin, 72, 0.5);
  EXPECT_NEAR(lot->yMin, 36, 0.5);
  // The scale line at 720 twips in (54 points on the sheet).
  const Word* scale = find(words, QStringLiteral("Scale"));
  ASSERT_NE(scale, nullptr);
  EXPECT_NEAR(scale->xMin, 54, 0.5);
  // An engineer's scale, one inch for 100 feet: "Scale 1 in = 100 ft".
  for (const char* part : {"in", "=", "100", "ft"}) {
    const Word* w = find(words, QString::fromLatin1(part), scale->yMin - 0.5);
    ASSERT_NE(w, nullptr) << part;
    EXPECT_NEAR(w->yMin, scale->yMin, 0.01) << part;
  }
  // The list starts Height - 3720 down: 624 points on the sheet. The numbers
  // stand at 720 twips, the calls at 1020 (each after its leading blank).
  const double listArea = 615;  // below the scale line; above it "1" is the map's course number
  const Word* one = find(words, QStringLiteral("1"), listArea);
  const Word* north = find(words, QStringLiteral("N"), listArea);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(north, nullptr);
  EXPECT_NEAR(one->yMin, 624, 0.5);
  EXPECT_GT(one->xMin, 54);
  EXPECT_LT(one->xMin, 58);
  EXPECT_GT(north->xMin, 69);
  EXPECT_LT(north->xMin, 73);
  EXPECT_NEAR(north->yMin, one->yMin, 0.01);
  // 7.8-point lines, one below the other
  const Word* two = find(words, QStringLiteral("2"), listArea);
  ASSERT_NE(two, nullptr);
  EXPECT_GT(two->yMin - one->yMin, 7.8);
  EXPECT_LT(two->yMin - one->yMin, 10);
}

}  // namespace
}  // namespace quorvel::cli
