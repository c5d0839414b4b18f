#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli_describe.h"
#include "support/scratch_dir.h"

namespace quorvel::cli {
namespace {

const std::string kData = QUORVEL_CLI_DATA;

TEST(ParseDescribeArguments, StyleOutputAndSource) {
  DescribeOptions o = parseDescribeArguments({"describe", "--demo", "4"});
  EXPECT_EQ(o.source.demo, 4);
  EXPECT_EQ(o.style, DescriptionStyle::Symbols);
  EXPECT_EQ(o.output, "");

  o = parseDescribeArguments({"describe", "lot.map", "--style", "Abbreviated", "-o", "lot.txt", "--unit", "meters"});
  EXPECT_EQ(o.source.file, "lot.map");
  EXPECT_EQ(o.source.unit, Unit::Meters);
  EXPECT_EQ(o.style, DescriptionStyle::Abbreviated);
  EXPECT_EQ(o.output, "lot.txt");

  o = parseDescribeArguments({"describe", "--style=words", "--output=x.txt", "--", "-lot.map"});
  EXPECT_EQ(o.source.file, "-lot.map");
  EXPECT_EQ(o.style, DescriptionStyle::Words);
  EXPECT_EQ(o.output, "x.txt");
}

TEST(ParseDescribeArguments, BadArgumentsAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"describe"},
      {"describe", "--demo", "1", "--style"},
      {"describe", "--demo", "1", "--style", "prose"},
      {"describe", "--demo", "1", "-o", ""},
      {"describe", "--demo", "1", "-o", "a.txt", "-o", "b.txt"},
      {"describe", "--demo", "1", "--size", "100"},
      {"describe", "--demo", "1", "--json"},
      {"describe", "a.map", "b.map"},
  };
  for (const auto& args : bad) EXPECT_THROW(parseDescribeArguments(args), UsageError) << args.back();
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome describe(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run(args, out, err);
  return {status, out.str(), err.str()};
}

// The texts of the samples and of a file in metres, as the tool prints them:
// UTF-8 (the degree sign in two bytes), a paragraph a lot, LF line ends. The
// figures agree with the report's: sample 1's closing curve is its gap,
// 742.32 N 7° 28' 42'' E, its area 22.58 acres [983,545.46 sq ft]; sample
// 4's second lot closes with its gap 509.90 N 78° 41' 24'' W.
TEST(Describe, PrintsTheTextInUtf8) {
  struct Case {
    std::vector<std::string> args;
    std::string text;
  } cases[] = {
      {{"describe", "--demo", "4"},
       "Lot 1: Commencing at a point; thence East, a distance of 1000.00 feet to a point, hereinafter called Point A; "
       "thence North, a distance of 500.00 feet to the point of beginning; thence North, a distance of 1000.00 feet "
       "to a point; thence East, a distance of 1000.00 feet to a point; thence South, a distance of 1000.00 feet to a "
       "point; thence West, a distance of 1000.00 feet to the point of beginning, containing 22.96 acres (1,000,000 "
       "square feet), more or less.\n"
       "\n"
       "Lot 2: Beginning at Point A; thence East, a distance of 500.00 feet to a point; thence North, a distance of "
       "400.00 feet to a point; thence North 78\xC2\xB0"
       "41'24\" West, a distance of 509.90 feet to the point of beginning of Lot 1.\n"},
      {{"describe", "--demo", "1", "--style", "abbreviated"},
       "COM AT A POINT; TH S 1000.00 FT TO THE POB; TH N 45 DEG 00' 00\" E 1000.00 FT; TH S 45 DEG 00' 00\" E 400.00 "
       "FT; TH S 25 DEG 00' 00\" E 400.00 FT; TH S 45 DEG 00' 00\" W 1000.00 FT; TH ALG A CURVE TO THE RT, RAD 500.00 "
       "FT, DELTA 57 DEG 17' 45\", ARC 500.00 FT, CHD BRG S 73 DEG 38' 52\" W, CHD 479.43 FT; TH ALG A CURVE TO THE "
       "RT, RAD 200.00 FT, DELTA 28 DEG 38' 52\", ARC 100.00 FT, CHD BRG N 63 DEG 22' 49\" W, CHD 98.96 FT; TH ALG A "
       "NON-TANGENT CURVE TO THE LT, RAD 700.00 FT, DELTA 64 DEG 02' 29\", ARC 782.41 FT, CHD BRG N 07 DEG 28' 42\" E, "
       "CHD 742.32 FT TO THE POB, "
       "CONTAINING 22.58 AC (983,545 SQ FT), MORE OR LESS.\n"},
      {{"describe", kData + "/square_meters.map", "--style=Words"},
       "Beginning at a point; thence North, a distance of 1000.00 meters to a point; thence East, a distance of "
       "1000.00 meters to a point; thence South, a distance of 1000.00 meters to a point; thence West, a distance of "
       "1000.00 meters to the point of beginning, containing 100.00 hectares (1,000,000 square meters), more or "
       "less.\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = describe(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.text);
  }
}

// -o replaces the file with the whole text, the same bytes as the standard
// output; when there is nothing to describe the file stays as it was.
TEST(Describe, WritesTheFileWholeOrLeavesItAlone) {
  test::ScratchDir dir;
  const std::string path = dir.path() + "/lot.txt";
  auto contents = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  { std::ofstream(path) << "an older description"; }

  const Outcome printed = describe({"describe", "--demo", "2"});
  Outcome r = describe({"describe", "--demo", "2", "-o", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(contents(), printed.out);
  EXPECT_NE(printed.out.find("North 45\xC2\xB0"
                             "00'00\" West and a chord of 300.00 feet"),
            std::string::npos);

  r = describe({"describe", kData + "/tags_only.map", "-o", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvel-cli: no description: There is no course to describe.\n");
  EXPECT_EQ(contents(), printed.out);

  r = describe({"describe", "--demo", "2", "-o", dir.path() + "/missing/lot.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("quorvel-cli: cannot write '" + dir.path() + "/missing/lot.txt': ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace quorvel::cli
