#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_plot.h"

namespace quorvel::cli {
namespace {

// The build has to define QUORVEL_CLI_DATA as the folder of the map files; tests append a slash
// and a file name.
const std::string kData = QUORVEL_CLI_DATA;

struct GoodArgs {
  const char* name;
  std::vector<std::string> args;
  Command command;
  // A document comes from a file or from a sample, not both. The source that was not given keeps
  // its default: an empty file name or demo 0.
  std::string file;
  int demo;
  // Unit and scale stay without a value when the option is absent. That differs from naming a
  // default, because loadDocument then keeps what the file says.
  std::optional<Unit> unit;
  std::optional<std::string> scale;
  std::string output;
  // Defaults to 546, twice the 273 pixels of the map box, and holds that value for commands that
  // draw nothing as well.
  int sizePx;
};

void PrintTo(const GoodArgs& c, std::ostream* os) { *os << c.name; }

class ParseGood : public ::testing::TestWithParam<GoodArgs> {};

TEST_P(ParseGood, Options) {
  const GoodArgs& c = GetParam();
  const Options o = parseArguments(c.args);
  EXPECT_EQ(o.command, c.command);
  EXPECT_EQ(o.file, c.file);
  EXPECT_EQ(o.demo, c.demo);
  EXPECT_EQ(o.unit, c.unit);
  EXPECT_EQ(o.scale, c.scale);
  EXPECT_EQ(o.output, c.output);
  EXPECT_EQ(o.sizePx, c.sizePx);
}

// Options may stand before or after the command, with their value as the next word or behind an
// equals sign. Unit names ignore case, whereas the scale is kept letter for letter, so " 200"
// retains its blank. After "--" a word with a leading dash is a file name. The last argument names
// each case by its name field, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGood,
    ::testing::Values(
        GoodArgs{"ReportDemo", {"report", "--demo", "4"}, Command::Report, "", 4, std::nullopt, std::nullopt, "", 546},
        GoodArgs{"CoursesFileWithOverrides",
                 {"courses", "lot.map", "--unit", "Meters", "--scale", " 200"},
                 Command::Courses,
                 "lot.map",
                 0,
                 Unit::Meters,
                 std::string(" 200"),
                 "",
                 546},
        GoodArgs{"OptionsBeforeCommand",
                 {"--unit=other", "--scale=Small", "report", "x.map"},
                 Command::Report,
                 "x.map",
                 0,
                 Unit::Other,
                 std::string("Small"),
                 "",
                 546},
        GoodArgs{"PlotWithSize",
                 {"plot", "--demo=1", "--size", "1000", "-o", "out.png"},
                 Command::Plot,
                 "",
                 1,
                 std::nullopt,
                 std::nullopt,
                 "out.png",
                 1000},
        GoodArgs{"FileNameAfterDoubleDash",
                 {"report", "--unit", "feet", "--", "-lot.map"},
                 Command::Report,
                 "-lot.map",
                 0,
                 Unit::Feet,
                 std::nullopt,
                 "",
                 546},
        GoodArgs{"PlotLongOutput",
                 {"plot", "a.map", "--output", "b.png"},
                 Command::Plot,
                 "a.map",
                 0,
                 std::nullopt,
                 std::nullopt,
                 "b.png",
                 546}),
    [](const ::testing::TestParamInfo<GoodArgs>& info) { return std::string(info.param.name); });

// "--help" stops parsing at once, so an unknown option before it still fails.
TEST(ParseArguments, HelpAnywhereGivesHelp) {
  EXPECT_EQ(parseArguments({"--help"}).command, Command::Help);
  EXPECT_EQ(parseArguments({"report", "-h"}).command, Command::Help);
  EXPECT_THROW(parseArguments({"report", "--frobnicate", "--help"}), UsageError);
}

TEST(ParseArguments, BadArgumentsAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"report"},
      {"draw", "--demo", "1"},
      {"report", "--demo", "7"},
      {"report", "--demo", "0"},
      {"report", "--demo", "-1"},
      {"report", "--demo", "2x"},
      {"report", "--demo"},
      {"report", "--demo", "1", "x.map"},
      {"report", "a.map", "b.map"},
      {"report", "--demo", "1", "--unit", "furlongs"},
      {"report", "--demo", "1", "--frobnicate"},
      {"report", "--demo", "1", "-platform", "xcb"},
      {"plot", "--demo", "1"},
      {"plot", "--demo", "1", "-o", ""},
      {"plot", "--demo", "1", "-o", "x.png", "--size", "0"},
      {"plot", "--demo", "1", "-o", "x.png", "--size", "16385"},
      {"plot", "--demo", "1", "-o", "x.png", "--size", "1e3"},
      {"report", "--demo", "1", "-o", "x.png"},
      {"--", "report", "x.map"},
      {"report", "--", "a.map", "b.map"},
      {"plot", "--demo", "1", "-o", "x.png", "--scale", "-5"},
      {"report", "--demo", "1", "--scale", "-1e999"},
      {"report", "--demo", "1", "--scale=1e999"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    EXPECT_THROW(parseArguments(args), UsageError) << joined;
  }
}

TEST(LoadDocument, FileGivesRowsHeaderUnitAndScale) {
  Options o;
  o.command = Command::Report;
  o.file = kData + "/two_lots_lf.map";
  const Document d = loadDocument(o);
  EXPECT_EQ(d.table.cell(0, NS), "E");
  EXPECT_EQ(d.table.cell(0, Tag), "O");
  EXPECT_EQ(d.table.cell(9, Tag), "C");
  EXPECT_EQ(d.header, "Two lots, Linux line ends");
  // No override is set, so unit and scale are those stored in the file.
  EXPECT_EQ(d.unit, Unit::Meters);
  EXPECT_EQ(d.scaleText, " 200");  // the blank belongs to the scale text
}

TEST(LoadDocument, OverridesAndDefaults) {
  Options o;
  o.file = kData + "/square_meters.map";
  o.unit = Unit::Other;
  o.scale = "1000:1 \xC2\xB0";  // UTF-8 on the command line
  const Document d = loadDocument(o);
  EXPECT_EQ(d.unit, Unit::Other);
  EXPECT_EQ(d.scaleText, "1000:1 \xB0");  // Windows-1252 inside

  Options demo;
  demo.demo = 6;
  const Document s = loadDocument(demo);
  EXPECT_EQ(s.unit, Unit::Feet);
  EXPECT_EQ(s.scaleText, "Standard");
  EXPECT_EQ(s.table.rowExtent(), 5);
  EXPECT_EQ(s.header.substr(0, 16), "This is a sample");

  Options missing;
  missing.file = kData + "/no_such.map";
  EXPECT_THROW(loadDocument(missing), UsageError);
}

// These dialogs print the text and answer at once, without waiting for input. A box with Yes and
// No gets No, even if Cancel is offered, and a box with OK gets OK.
TEST(LineDialogs, PrintsMessagesAndAnswers) {
  std::ostringstream out;
  LineDialogs d(out);
  EXPECT_EQ(d.messageBox("N 45\xB0 E", Buttons::OK, Icon::Exclamation, ""), Answer::OK);
  EXPECT_EQ(d.messageBox("Correct?", Buttons::YesNo, Icon::Exclamation, ""), Answer::No);
  EXPECT_EQ(d.messageBox("Save?", Buttons::YesNoCancel, Icon::Question, ""), Answer::No);
  EXPECT_EQ(d.messageBox("Sure?", Buttons::OKCancel, Icon::Question, ""), Answer::OK);
  EXPECT_EQ(out.str(), "message: N 45\xC2\xB0 E\nmessage: Correct?\nmessage: Save?\nmessage: Sure?\n");
}

// A curve whose chord (300) is longer than its diameter (200): the row pass
// cannot complete the arc and every drawing stops at that curve. Each
// command's messages come before its line; a failed drawing gives no gap and
// no perimeter, and the area command shows the failure of the last drawing
// (the square root of a negative number) instead of running; no drawing got
// far enough to set the AutoScale text.
TEST(RunReport, MessagesPrecedeTheirCommandsLineOnce) {
  Document doc;
  doc.table.setCell(0, NS, "N");
  doc.table.setCell(0, Chord, "300");
  doc.table.setCell(0, Radius, "100");
  doc.table.setCell(0, LR, "L");
  std::ostringstream out, err;
  EXPECT_EQ(runReport(doc, out, err), kContentProblem);
  // Each command's redraw stops at the row and the area command shows why it
  // has no figures, all with the same message naming the row: it is printed
  // before the first line it concerns, and not again.
  EXPECT_EQ(out.str(),
            "message: Row 1, Chord: 300 is longer than the diameter of the curve (radius 100).\n"
            "gap: \nperimeter: \narea: (refused)\nautoscale: \n");

  // A message of another text is printed where it comes.
  Document open;
  open.table.setCell(0, NS, "N");
  open.table.setCell(0, Distance, "1000");
  std::ostringstream openOut;
  EXPECT_EQ(runReport(open, openOut, err), kDone);
  EXPECT_NE(
      openOut.str().find("\nmessage: Before you can calculate the acreage, please close the gap.  Click on Calc Gap "
                         "button to see gap information.\narea: (refused)\n"),
      std::string::npos)
      << openOut.str();
}

// The square N, E, S, W 1000: ScaleFactor 4095 / 1000 * 0.72 = 2.9484, the
// map box's corner at user (-574, -3522) (centring rule), so the west side
// (user x 0) falls 38.8 logical pixels from the left edge and the east side
// (x 2948.4) at 235.3; the north side (y -2948.4) at row 38.8.
TEST(RenderPlot, SizeChangesDensityNotDrawing) {
  Options o;
  o.file = kData + "/square_feet.map";
  std::ostringstream out;
  // Each rendering gets a freshly loaded document, so the second picture cannot depend on anything
  // the first one left behind.
  Document d1 = loadDocument(o), d2 = loadDocument(o);
  const QImage one = renderPlot(d1, kMapBoxPixels, out);
  const QImage two = renderPlot(d2, 2 * kMapBoxPixels, out);
  EXPECT_EQ(out.str(), "");
  // The sizes are asserted before any pixel is read, since the coordinates below would otherwise
  // point at other places or outside the image.
  ASSERT_EQ(one.size(), QSize(273, 273));
  ASSERT_EQ(two.size(), QSize(546, 546));
  // White has equal red and blue and fails both conditions; requiring more blue than red also
  // rules out black and grey.
  auto ink = [](const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.red() < 160 && c.blue() > c.red();  // dark blue courses
  };
  const int mid = 136;
  EXPECT_TRUE(ink(one, 38, mid));
  EXPECT_TRUE(ink(one, 235, mid));
  EXPECT_TRUE(ink(one, mid, 38));
  // At double size the sides fall at 2 x 38.8 = 77.6 and 2 x 235.3 = 470.6, hence columns 77 and
  // 470.
  EXPECT_TRUE(ink(two, 77, 2 * mid));
  EXPECT_TRUE(ink(two, 470, 2 * mid));
  EXPECT_TRUE(ink(two, 2 * mid, 77));
  // A few pixels outside the west side there must be no ink. This catches a line that is too thick
  // or a drawing that has shifted.
  EXPECT_FALSE(ink(one, 34, mid));
  EXPECT_FALSE(ink(two, 70, 2 * mid));
  // The middle of the square stays white: the lot is outlined, not filled.
  EXPECT_EQ(one.pixelColor(mid, mid), QColor(Qt::white));
  EXPECT_EQ(two.pixelColor(2 * mid, 2 * mid), QColor(Qt::white));
}

TEST(Run, ExitStatusAndStreams) {
  std::ostringstream out, err;
  EXPECT_EQ(run({"report", "--demo", "9"}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  const std::string e = err.str();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  // Together with the newline count it requires a one-line error, with nothing on the normal
  // output.
  EXPECT_EQ(e.rfind("quorvel-cli: ", 0), 0u);
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1);

  std::ostringstream out2, err2;
  EXPECT_EQ(run({"--help"}, out2, err2), 0);
  // Requested help is a success: it goes to the normal output with status 0, and the error stream
  // stays empty.
  EXPECT_NE(out2.str().find("Usage: quorvel-cli"), std::string::npos);
  EXPECT_EQ(err2.str(), "");
}

// A file of 10,000 rows: every command says that only the first were read,
// as a message line where its messages go, works on those, and exits 1.
TEST(Run, RowsLeftOutAreSaidAndTheStatusIsOne) {
  char pattern[] = "/tmp/quorvel-cli-rows-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, big = dir + "/big.map";
  {
    std::ofstream f(big, std::ios::binary);
    for (int r = 0; r < 10000; ++r) f << (r % 2 ? "S" : "N") << "\t\t\t\t" << (r % 4 < 2 ? "E" : "W") << "\t100\r\n";
    f << "~Ten thousand rows\r\n*spec=0Standard\r\n";
  }
  const std::string line = "message: Only the first 201 rows were read; the file has 10,000.\n";
  const struct {
    std::vector<std::string> args;
    bool onStandardError;
  } cases[] = {
      {{"report", big}, false},
      {{"courses", big}, true},
      {{"plot", big, "-o", dir + "/big.png"}, false},
      {{"text", big}, true},
      {{"analyze", big}, true},
      {{"export", big, "-o", dir + "/big.dxf"}, false},
      {{"report", big, "--jobs", "2"}, false},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(run(c.args, out, err), 1) << c.args[0] << ": " << err.str();
    const std::string& where = c.onStandardError ? err.str() : out.str();
    EXPECT_NE(where.find(line), std::string::npos) << c.args[0] << ":\n" << where;
  }
  std::ostringstream out, err;
  ASSERT_EQ(run({"report", big}, out, err), 1);
  EXPECT_EQ(out.str().rfind(line + "gap: ", 0), 0u) << out.str();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel::cli
