#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_adjoin.h"
#include "support/scratch_dir.h"

namespace quorvel::cli {
namespace {

const std::string kSheets = std::string(QUORVEL_CLI_DATA) + "/sheet";

struct Outcome {
  int status = -1;
  std::string out, err;
};

Outcome adjoin(std::vector<std::string> args) {
  args.insert(args.begin(), "adjoin");
  std::ostringstream out, err;
  Outcome r;
  r.status = run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::string at(const char* name) { return kSheets + "/" + name; }

TEST(ParseAdjoinArguments, DescriptionsWithTheirPlacements) {
  const AdjoinOptions o = parseAdjoinArguments({"adjoin", "a.map", "b.map", "--place", "a.map=1000.5,-20,1d30m",
                                                "--tie=b.map:2/1=a.map:3", "--align", "b.map:0=a.map:2", "c=d.txt",
                                                "--tie", "c=d.txt:0=a.map:1", "--unit", "Meters", "--json"});
  EXPECT_TRUE(o.sheetFile.empty());
  EXPECT_TRUE(o.json);
  EXPECT_EQ(o.sheet.unit, Unit::Meters);
  ASSERT_EQ(o.sheet.entries.size(), 3u);
  const sheet::SheetEntry& a = o.sheet.entries[0];
  EXPECT_EQ(a.file, "a.map");
  ASSERT_TRUE(a.at);
  EXPECT_EQ(a.at->north, 1000.5);
  EXPECT_EQ(a.at->east, -20);
  EXPECT_DOUBLE_EQ(a.rotation, 1.5);
  const sheet::SheetEntry& b = o.sheet.entries[1];
  ASSERT_EQ(b.ties.size(), 1u);
  EXPECT_EQ(b.ties[0], (sheet::Tie{{2, 1}, "a.map", {1, 3}}));
  ASSERT_TRUE(b.align);
  EXPECT_EQ(*b.align, (sheet::Alignment{0, "a.map", 2}));
  // A name with "=" in it is split where both sides still name a corner.
  EXPECT_EQ(o.sheet.entries[2].file, "c=d.txt");
  ASSERT_EQ(o.sheet.entries[2].ties.size(), 1u);
  EXPECT_EQ(o.sheet.entries[2].ties[0].file, "a.map");

  const AdjoinOptions s = parseAdjoinArguments({"adjoin", "block.QSHEET"});
  EXPECT_EQ(s.sheetFile, "block.QSHEET");
  EXPECT_FALSE(s.json);
}

TEST(ParseAdjoinArguments, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"adjoin"}, "adjoin needs a sheet (.qsheet) or the descriptions to lay out"},
      {{"adjoin", "a.map", "--place", "a.map=1,2,north"},
       "bad --place 'a.map=1,2,north': the rotation 'north' is no angle (give degrees, minutes and seconds: "
       "1d30m15s, 1:30:15, -0:10:00)"},
      {{"adjoin", "a.map", "--place", "a.map=1"},
       "bad --place 'a.map=1': give FILE=NORTH,EAST or FILE=NORTH,EAST,ROTATION"},
      {{"adjoin", "a.map", "--place", "a.map=1,2e999"},
       "bad --place 'a.map=1,2e999': give FILE=NORTH,EAST or FILE=NORTH,EAST,ROTATION"},
      {{"adjoin", "a.map", "--place", "b.map=1,2"},
       "--place 'b.map=1,2' names 'b.map', which is not among the descriptions"},
      {{"adjoin", "a.map", "--place", "a.map=1,2", "--place", "a.map=3,4"}, "'a.map' is placed twice"},
      {{"adjoin", "a.map", "b.map", "--tie", "b.map:0=a.map"},
       "bad --tie 'b.map:0=a.map': give FILE:CORNER=FILE:CORNER (b.map:0=a.map:3; lot 2's corner 4 is 2/4)"},
      {{"adjoin", "a.map", "b.map", "--tie", "b.map:0/1=a.map:3"},
       "bad --tie 'b.map:0/1=a.map:3': give FILE:CORNER=FILE:CORNER (b.map:0=a.map:3; lot 2's corner 4 is 2/4)"},
      {{"adjoin", "a.map", "b.map", "--tie", "b.map:0=x.map:3"},
       "--tie 'b.map:0=x.map:3' names 'x.map', which is not among the descriptions"},
      {{"adjoin", "a.map", "b.map", "--align", "b.map:x=a.map:2"},
       "bad --align 'b.map:x=a.map:2': give FILE:ROW=FILE:ROW (b.map:0=a.map:2, rows from 0)"},
      {{"adjoin", "a.map", "b.map", "--align", "b.map:0=a.map:2", "--align", "b.map:1=a.map:1"},
       "'b.map' is aligned twice"},
      {{"adjoin", "a.map", "a.map"}, "'a.map' is given twice"},
      {{"adjoin", "a.map", "--unit", "other"}, "bad --unit 'other': a sheet is in feet or meters"},
      {{"adjoin", "a.qsheet", "b.map"}, "give a sheet alone: 'a.qsheet' with other files"},
      {{"adjoin", "a.qsheet", "--unit", "feet"},
       "--place, --tie, --align and --unit belong to descriptions listed on the command line; a.qsheet places its own"},
      {{"adjoin", "a.map", "--jobs", "2"}, "unknown option '--jobs'"},
      {{"adjoin", "a.map", "--json=yes"}, "option --json takes no value"},
      {{"adjoin", "a.map", "-o", "sheet.kml"}, "cannot export a sheet to 'sheet.kml': name it .dxf or .geojson"},
      {{"adjoin", "a.map", "-o", "sheet.geojson"},
       "GeoJSON needs the position of the first description's point of beginning: --at-lonlat LON,LAT or --crs "
       "EPSG:CODE --at NORTH,EAST"},
      {{"adjoin", "a.map", "-o", "sheet.geojson", "--crs", "EPSG:2264"},
       "--crs and --at go together: --crs EPSG:CODE --at NORTH,EAST"},
      {{"adjoin", "a.map", "-o", "sheet.dxf", "--at-lonlat", "-78,35"},
       "--at-lonlat, --crs, --at and --rotate belong to a GeoJSON export (-o FILE.geojson)"},
  };
  for (const Case& c : cases) {
    try {
      parseAdjoinArguments(c.args);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(AdjoinCommand, TheBlockFitsAndItsJsonHasTheGivenShape) {
  const Outcome r = adjoin({at("block.qsheet"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Parsed keeping the order of the keys as written.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
  auto keys = [](const nlohmann::ordered_json& o) {
    std::vector<std::string> k;
    for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
    return k;
  };
  EXPECT_EQ(keys(j), (std::vector<std::string>{"deeds", "overlaps", "gaps", "common_lines"}));
  ASSERT_EQ(j["deeds"].size(), 4u);
  EXPECT_EQ(j["deeds"][0]["file"], "a.map");  // as the sheet names it
  EXPECT_EQ(keys(j["deeds"][0]), (std::vector<std::string>{"file", "lots"}));
  const nlohmann::ordered_json& lot = j["deeds"][0]["lots"][0];
  EXPECT_EQ(keys(lot), (std::vector<std::string>{"lot", "area", "points"}));
  EXPECT_EQ(lot["lot"], 1);
  EXPECT_NEAR(lot["area"].get<double>(), 90 * 150, 1e-6);
  ASSERT_EQ(lot["points"].size(), 5u);
  EXPECT_EQ(keys(lot["points"][0]), (std::vector<std::string>{"north", "east"}));
  EXPECT_EQ(lot["points"][0]["north"], 1000);
  EXPECT_EQ(lot["points"][0]["east"], 2000);
  EXPECT_TRUE(j["overlaps"].empty());
  EXPECT_TRUE(j["gaps"].empty());
  ASSERT_EQ(j["common_lines"].size(), 4u);
  const nlohmann::ordered_json& line = j["common_lines"][1];
  EXPECT_EQ(keys(line), (std::vector<std::string>{"a", "b", "bearing_difference_seconds", "length_difference"}));
  EXPECT_EQ(line["a"], nlohmann::ordered_json::parse(R"({"file": "a.map", "row": 2})"));
  EXPECT_EQ(line["b"], nlohmann::ordered_json::parse(R"({"file": "b.map", "row": 0})"));
  for (const auto& l : j["common_lines"]) {
    EXPECT_NEAR(l["bearing_difference_seconds"].get<double>(), 0, 1e-6);
    EXPECT_NEAR(l["length_difference"].get<double>(), 0, 1e-9);
  }
}

TEST(AdjoinCommand, TheTextForPeople) {
  const Outcome r = adjoin({at("a.map"), at("b_long.map"), "--place", at("a.map") + "=1000,2000", "--tie",
                            at("b_long.map") + ":0=" + at("a.map") + ":3"});
  // Without D there is nothing for B's long side to overlap.
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string a = at("a.map"), b = at("b_long.map");
  std::string expected = "Descriptions (feet):\n";
  expected += "  " + a + ": 13,500.00 sq ft, 5 corners\n";
  expected += "  " + b + ": 15,470.00 sq ft, 5 corners\n";
  expected += "Overlaps: none\nGaps: none\nCommon lines: 1\n";
  expected += "  " + a + " row 2 and " + b + " row 0: bearings differ 0.00\", lengths +2.00 ft\n";
  EXPECT_EQ(r.out, expected);
}

TEST(AdjoinCommand, OverlapsAndGapsEndInStatusOne) {
  // B's first course 2 ft long runs 170 ft along D's west side.
  const Outcome r =
      adjoin({at("a.map"), at("b_long.map"), at("c.map"), at("d.map"), "--place", at("a.map") + "=1000,2000", "--tie",
              at("b_long.map") + ":0=" + at("a.map") + ":3", "--tie", at("c.map") + ":0=" + at("a.map") + ":1", "--tie",
              at("d.map") + ":0=" + at("a.map") + ":2", "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["overlaps"].size(), 1u);
  const nlohmann::json& o = j["overlaps"][0];
  EXPECT_EQ(o["a"], (nlohmann::json{{"file", at("b_long.map")}, {"lot", 1}}));
  EXPECT_EQ(o["b"], (nlohmann::json{{"file", at("d.map")}, {"lot", 1}}));
  EXPECT_NEAR(o["area"].get<double>(), 2 * 170, 1e-6);
  EXPECT_EQ(o["points"].size(), 4u);
  EXPECT_TRUE(j["gaps"].empty());
}

TEST(AdjoinCommand, ABasisOfBearingsTurnedAlongACommonLineFits) {
  const std::vector<std::string> base = {at("a.map"), at("b_turned.map"),
                                         "--place",   at("a.map") + "=1000,2000",
                                         "--tie",     at("b_turned.map") + ":0=" + at("a.map") + ":3",
                                         "--json"};
  std::vector<std::string> aligned = base;
  aligned.insert(aligned.end(), {"--align", at("b_turned.map") + ":0=" + at("a.map") + ":2"});
  const Outcome r = adjoin(aligned);
  EXPECT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["common_lines"].size(), 1u);
  EXPECT_NEAR(j["common_lines"][0]["bearing_difference_seconds"].get<double>(), 0, 1e-6);
  // Unturned, its south line swings 1°15'30" off A's north line.
  const nlohmann::json off = nlohmann::json::parse(adjoin(base).out);
  ASSERT_EQ(off["common_lines"].size(), 0u);
}

TEST(AdjoinCommand, BadInputNamesWhatIsWrongAndReportsTheRest) {
  test::ScratchDir dir;
  const std::string sheet = dir.write("bad.qsheet", R"({
    "format": "quorvel-sheet", "version": 1,
    "descriptions": [
      {"file": ")" + at("a.map") + R"(", "at": {"north": 1000, "east": 2000}},
      {"file": "missing.map"},
      {"file": ")" + at("c.map") + R"(", "ties": [{"corner": 9, "to": {"file": ")" +
                                                        at("a.map") + R"(", "corner": 1}}]},
      {"file": ")" + at("d.map") + R"(", "ties": [{"corner": 0, "to": {"file": ")" +
                                                        at("a.map") + R"(", "corner": 2}},
                                                  {"corner": 1, "to": {"file": ")" +
                                                        at("a.map") + R"(", "corner": 2}}]},
      {"file": "x.map", "at": "here"}
    ]})");
  const Outcome r = adjoin({sheet, "--json"});
  EXPECT_EQ(r.status, 2);
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["deeds"].size(), 5u);
  EXPECT_EQ(j["deeds"][0]["lots"].size(), 1u);
  EXPECT_TRUE(j["deeds"][1]["lots"].empty());
  EXPECT_EQ(j["deeds"][2]["lots"].size(), 1u);  // placed at north 0, east 0
  EXPECT_EQ(j["deeds"][3]["lots"].size(), 1u);  // placed by its first tie
  EXPECT_EQ(r.err, "quorvel-cli: " + sheet +
                       ": description 5 ('x.map'): its position \"at\" was dropped: it must be an object\n"
                       "quorvel-cli: 'missing.map' cannot be drawn: it cannot be read: there is no such file\n"
                       "quorvel-cli: '" +
                       at("c.map") +
                       "' has no corner 9: its lot 1 has corners 0 to 4\n"
                       "quorvel-cli: the ties of '" +
                       at("d.map") +
                       "' disagree: placed by its corner 0, its corner 1 "
                       "lies 110.00 ft from corner 2 of '" +
                       at("a.map") +
                       "'\n"
                       "quorvel-cli: 'x.map' cannot be drawn: it cannot be read: there is no such file\n");
}

TEST(AdjoinCommand, TheSheetIsExportedToo) {
  test::ScratchDir dir;
  const Outcome dxf = adjoin({at("long.qsheet"), "-o", dir.file("long.dxf")});
  EXPECT_EQ(dxf.status, 1) << dxf.err;
  const std::string drawing = test::ScratchDir::read(dir.file("long.dxf"));
  for (const char* layer : {"\nA\n", "\nB_LONG\n", "\nOVERLAPS\n", "\nGAPS\n", "340.00 sq ft"})
    EXPECT_NE(drawing.find(layer), std::string::npos) << layer;
  const Outcome geo = adjoin({at("long.qsheet"), "-o", dir.file("long.geojson"), "--at-lonlat", "-78.6382,35.7796"});
  EXPECT_EQ(geo.status, 1) << geo.err;
  const nlohmann::json j = nlohmann::json::parse(test::ScratchDir::read(dir.file("long.geojson")));
  EXPECT_EQ(j["features"].size(), 5u);  // four lots and the overlap
  // A file that cannot be written is bad output: status 2, nothing left.
  const Outcome bad = adjoin({at("block.qsheet"), "-o", dir.file("none/x.dxf")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("cannot write '" + dir.file("none/x.dxf") + "'"), std::string::npos) << bad.err;
}

TEST(AdjoinCommand, ASheetOfANewerVersionIsRefused) {
  test::ScratchDir dir;
  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"newer.qsheet", R"({"format": "quorvel-sheet", "version": 7, "descriptions": []})",
       "it was written by a newer version of Quorvel (sheet version 7); this one reads sheet versions up to 1"},
      {"garbage.qsheet", "not json", "it is not a sheet (no JSON object)"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write(c.name, c.text);
    const Outcome r = adjoin({path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvel-cli: cannot open '" + path + "': " + c.message + "\n");
  }
  const Outcome missing = adjoin({dir.file("none.qsheet")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read '" + dir.file("none.qsheet") + "'"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace quorvel::cli
