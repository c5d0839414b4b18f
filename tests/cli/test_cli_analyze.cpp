#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_analyze.h"

namespace quorvel::cli {
namespace {

const std::string kData = QUORVEL_CLI_DATA;

TEST(ParseAnalyzeArguments, FormatAdjustmentStartAndSource) {
  // The adjustment name ignores case: "Transit" is accepted here and "transit" further down.
  AnalyzeOptions o = parseAnalyzeArguments({"analyze", "--demo", "4", "--json", "--adjust", "Transit"});
  EXPECT_EQ(o.source.demo, 4);
  EXPECT_EQ(o.format, AnalyzeFormat::Json);
  EXPECT_EQ(o.analysis.adjust, AdjustMethod::Transit);

  // The start point is given as north, then east. The equals sign joins the negative number to its
  // option, so its dash does not begin a word of its own.
  o = parseAnalyzeArguments({"analyze", "lot.map", "--csv", "--start=-1200.5,350", "--unit", "meters"});
  EXPECT_EQ(o.source.file, "lot.map");
  EXPECT_EQ(o.source.unit, Unit::Meters);
  EXPECT_EQ(o.format, AnalyzeFormat::Csv);
  EXPECT_EQ(o.analysis.startNorth, -1200.5);
  EXPECT_EQ(o.analysis.startEast, 350);
  // Without --adjust no adjustment is made, and without a format option the output is text, as the
  // next case shows.
  EXPECT_EQ(o.analysis.adjust, AdjustMethod::None);

  o = parseAnalyzeArguments({"analyze", "--", "-lot.map"});
  EXPECT_EQ(o.source.file, "-lot.map");
  EXPECT_EQ(o.format, AnalyzeFormat::Text);
}

TEST(ParseAnalyzeArguments, BadArgumentsAreUsageErrors) {
  // Two formats exclude each other, and --json takes no value. The start needs exactly two finite
  // numbers: "5," lacks the second, "5,6,7" has one too many, and 1e999 is beyond the range of a
  // double.
  const std::vector<std::vector<std::string>> bad = {
      {"analyze"},
      {"analyze", "--demo", "1", "--json", "--csv"},
      {"analyze", "--demo", "1", "--adjust"},
      {"analyze", "--demo", "1", "--adjust", "bowditch"},
      {"analyze", "--demo", "1", "--start", "5"},
      {"analyze", "--demo", "1", "--start", "5,6,7"},
      {"analyze", "--demo", "1", "--start", "5,"},
      {"analyze", "--demo", "1", "--start", "1e999,0"},
      {"analyze", "--demo", "1", "--json=yes"},
      {"analyze", "--demo", "1", "-o", "x"},
      {"analyze", "--demo", "1", "--frobnicate"},
      {"analyze", "a.map", "b.map"},
  };
  for (const auto& args : bad) EXPECT_THROW(parseAnalyzeArguments(args), UsageError) << args.back();
}

// The JSON of every sample and of an open lot has the shape scripts rely
// on, with the figures as plain numbers.
TEST(AnalyzeJson, ShapeOfEveryLot) {
  std::vector<std::vector<std::string>> runs;
  for (int k = 1; k <= 6; ++k)
    runs.push_back({"analyze", "--demo", std::to_string(k), "--json", "--adjust", "compass"});
  // An open lot joins the six samples so that the shape is also checked where the courses do not
  // close.
  runs.push_back({"analyze", kData + "/pentagon_blunder.map", "--json", "--adjust", "transit"});
  for (const auto& args : runs) {
    std::ostringstream out, err;
    // Stops here with the error text if the command failed; otherwise the parser would throw on
    // output that is not JSON.
    ASSERT_EQ(run(args, out, err), 0) << err.str();
    const nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["unit"], "feet");
    ASSERT_FALSE(j["lots"].empty());
    for (const auto& lot : j["lots"]) {
      EXPECT_TRUE(lot["perimeter"].is_number());
      EXPECT_TRUE(lot["area"].is_number());
      // The precision may be null, so a reader has to test for that before using it as a number.
      EXPECT_TRUE(lot["precision"].is_null() || lot["precision"].is_number());
      for (const char* key : {"north", "east", "length", "azimuth"}) EXPECT_TRUE(lot["misclosure"][key].is_number());
      EXPECT_TRUE(lot["misclosure"]["bearing"].is_string());
      // The starting point comes first and each course adds its end point, so there is one point
      // more than there are courses.
      EXPECT_EQ(lot["points"].size(), lot["courses"].size() + 1);
      EXPECT_TRUE(lot["suspects"].is_array());
      if (!lot["courses"].empty()) {
        // This has to be an assertion: reading a missing key through a const JSON object is
        // undefined, so the lines below rely on the key being there. Lots without courses are not
        // held to it.
        ASSERT_TRUE(lot.contains("adjusted"));
        EXPECT_EQ(lot["adjusted"]["points"].size(), lot["points"].size());
        EXPECT_TRUE(lot["adjusted"]["area"].is_number());
      }
    }
  }
}

// Sample 2 is closed by its "C" row: no precision, and the computed closing
// course as its own item, the course the Gap command names (N 7 07 19 W
// 222.82).
TEST(AnalyzeJson, ClosingCourseOfALotItsCRowClosed) {
  std::ostringstream out, err;
  ASSERT_EQ(run({"analyze", "--demo", "2", "--json"}, out, err), 0);
  const nlohmann::json lot = nlohmann::json::parse(out.str())["lots"][0];
  EXPECT_TRUE(lot["precision"].is_null());
  EXPECT_TRUE(lot["precision_text"].is_null());
  EXPECT_EQ(lot["misclosure"]["length"].get<double>(), 0);
  const nlohmann::json& c = lot["closing_course"];
  ASSERT_TRUE(c.is_object());
  EXPECT_EQ(c["row"], 7);
  EXPECT_EQ(c["closing"], true);
  EXPECT_EQ(c["bearing"], "N 7\u00B007'19\" W");
  EXPECT_NEAR(c["distance"].get<double>(), 222.82, 0.005);
  EXPECT_EQ(c["text"], "N 7\u00B007'19\" W 222.82 ft");
  EXPECT_EQ(lot["courses"].back()["row"], 7);
}

TEST(AnalyzeJson, FiguresInFullPrecision) {
  std::ostringstream out, err;
  ASSERT_EQ(run({"analyze", kData + "/rectangle_open.map", "--json", "--start", "100,200"}, out, err), 0);
  const nlohmann::json lot = nlohmann::json::parse(out.str())["lots"][0];
  EXPECT_NEAR(lot["misclosure"]["east"].get<double>(), 0.30, 1e-12);
  EXPECT_NEAR(lot["misclosure"]["north"].get<double>(), -0.40, 1e-12);
  EXPECT_NEAR(lot["precision"].get<double>(), 2800.2, 1e-9);
  // The text as every output shows it, rounded down; the bearing that closes
  // the lot, from its end back to its point of beginning, and said so.
  EXPECT_EQ(lot["precision_text"], "1:2,800");
  EXPECT_EQ(lot["misclosure"]["bearing"], "N 36\u00B052'12\" W");
  EXPECT_NEAR(lot["misclosure"]["azimuth"].get<double>(), 360 - 36.86989765, 1e-8);
  EXPECT_EQ(lot["misclosure"]["direction"], "end to point of beginning");
  EXPECT_TRUE(lot["closing_course"].is_null());
  EXPECT_NEAR(lot["area"].get<double>(), 120119.94, 1e-9);
  EXPECT_TRUE(lot["points"][0]["row"].is_null());
  EXPECT_EQ(lot["points"][0]["north"], 100.0);
  EXPECT_EQ(lot["points"][4]["row"], 3);
  EXPECT_NEAR(lot["points"][4]["north"].get<double>(), 99.6, 1e-12);
  EXPECT_NEAR(lot["points"][4]["east"].get<double>(), 200.3, 1e-12);
  EXPECT_FALSE(lot.contains("adjusted"));
}

}  // namespace
}  // namespace quorvel::cli
