#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "sheet/sheet_document.h"
#include "sheet_fixture.h"

namespace quorvel::sheet {
namespace {

TEST(SheetDocument, WrittenSheetReadsBackAsItWas) {
  Sheet s = test::blockSheet();
  s.unit = Unit::Meters;
  s.entries[1].rotation = -(1 + 15 / 60.0 + 30.25 / 3600.0);
  s.entries[2].align = Alignment{3, "a.map", 1};
  s.entries[2].ties.push_back(Tie{{2, 4}, "b.map", {1, 0}});
  s.entries[3].at = GroundPoint{0.1 + 0.2, -7e-9};  // kept to the last bit
  const std::string text = writeSheet(s);
  SheetRead read = readSheet(text);
  ASSERT_TRUE(read.sheet) << read.failure;
  EXPECT_TRUE(read.notes.empty());
  // The rotation is written to hundredths of a second.
  EXPECT_NEAR(read.sheet->entries[1].rotation, s.entries[1].rotation, 1e-9);
  read.sheet->entries[1].rotation = s.entries[1].rotation;
  EXPECT_EQ(*read.sheet, s);

  // The file a person reads: versioned, the lot left out where it is the
  // first, the rotation as degrees, minutes and seconds.
  const nlohmann::json j = nlohmann::json::parse(text);
  EXPECT_EQ(j["format"], "quorvel-sheet");
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["unit"], "meters");
  EXPECT_EQ(j["descriptions"][1]["rotate"], "-1\u00b015'30.25\"");
  EXPECT_EQ(j["descriptions"][1]["ties"][0], nlohmann::json::parse(R"({"corner":0,"to":{"file":"a.map","corner":3}})"));
  EXPECT_EQ(j["descriptions"][2]["ties"][1]["lot"], 2);
  EXPECT_EQ(j["descriptions"][2]["align"], nlohmann::json::parse(R"({"row":3,"to":{"file":"a.map","row":1}})"));
  EXPECT_FALSE(j["descriptions"][0].contains("rotate"));
}

TEST(SheetDocument, WhatIsNoSheetIsRefusedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* failure;
  };
  const Case cases[] = {
      {"", "it is not a sheet (no JSON object)"},
      {"[1, 2]", "it is not a sheet (no JSON object)"},
      {R"({"version": 1, "descriptions": []})", "it is not a sheet (no \"format\": \"quorvel-sheet\")"},
      {R"({"format": "quorvel-sheet", "descriptions": []})", "it names no sheet version"},
      {R"({"format": "quorvel-sheet", "version": "1", "descriptions": []})", "it names no sheet version"},
      {R"({"format": "quorvel-sheet", "version": 2, "descriptions": []})",
       "it was written by a newer version of Quorvel (sheet version 2); this one reads sheet versions up to 1"},
      {R"({"format": "quorvel-sheet", "version": 1})", "it has no list of \"descriptions\""},
  };
  for (const Case& c : cases) {
    const SheetRead read = readSheet(c.text);
    EXPECT_FALSE(read.sheet) << c.text;
    EXPECT_EQ(read.failure, c.failure) << c.text;
  }
}

TEST(SheetDocument, AnUnreadablePlacementCostsOnlyItself) {
  const SheetRead read = readSheet(R"({
    "format": "quorvel-sheet", "version": 1, "unit": "feet",
    "descriptions": [
      {"file": "a.map", "at": {"north": "ten", "east": 5}, "rotate": "1 30 15"},
      {"file": "b.map", "ties": [{"corner": -1, "to": {"file": "a.map", "corner": 3}},
                                 {"corner": 1, "to": {"file": "a.map", "corner": 2}}]},
      {"nofile": true},
      7,
      {"file": "c.map", "rotate": "north", "align": {"row": 2}},
      {"file": "e.map", "rotate": 1e300},
      {"file": "d.txt", "future": "a key this version does not know"}
    ]})");
  ASSERT_TRUE(read.sheet) << read.failure;
  const auto& e = read.sheet->entries;
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].file, "a.map");
  EXPECT_FALSE(e[0].at);
  EXPECT_NEAR(e[0].rotation, 1 + 30 / 60.0 + 15 / 3600.0, 1e-12);
  ASSERT_EQ(e[1].ties.size(), 1u);
  EXPECT_EQ(e[1].ties[0], (Tie{{1, 1}, "a.map", {1, 2}}));
  EXPECT_EQ(e[2].file, "c.map");
  EXPECT_EQ(e[2].rotation, 0);
  EXPECT_FALSE(e[2].align);
  EXPECT_EQ(e[3].file, "e.map");
  EXPECT_EQ(e[3].rotation, 0);
  EXPECT_EQ(e[4].file, "d.txt");
  const std::vector<std::string> notes = {
      "description 1 ('a.map'): its position \"at\" was dropped: \"north\" must be a number",
      "description 2 ('b.map'): a tie was dropped: \"corner\" must be a whole number from 0",
      "description 3 was left out: \"file\" must name a description",
      "description 4 is no object and was left out",
      "description 5 ('c.map'): its rotation \"north\" was dropped: give degrees, minutes and seconds",
      "description 5 ('c.map'): its \"align\" was dropped: \"to\" must be an object",
      "description 6 ('e.map'): its rotation 1e+300 was dropped: give degrees, minutes and seconds",
  };
  EXPECT_EQ(read.notes, notes);
}

TEST(SheetDocument, AnglesAreReadInTheFormsPeopleWriteThem) {
  const double d = 1 + 30 / 60.0 + 15 / 3600.0;
  struct Case {
    const char* text;
    std::optional<double> degrees;
  };
  const Case cases[] = {
      {"1\u00b030'15\"", d},
      {"1d30m15s", d},
      {"1:30:15", d},
      {"1 30 15", d},
      {" +1\u00b0 30' 15\" ", d},
      {"-1\u00b030'15\"", -d},
      {"-0:10", -10 / 60.0},
      {"1.504", 1.504},
      {"0\u00b000'07.5\"", 7.5 / 3600},
      {"12\u00b0", 12.0},
      {"359 59 59.99", 359 + 59 / 60.0 + 59.99 / 3600},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"north", std::nullopt},
      {"1.5 30", std::nullopt},     // decimals only in the last part
      {"1 60 0", std::nullopt},     // minutes below 60
      {"1 30 15 2", std::nullopt},  // three parts at most
      {"1..5", std::nullopt},
      {"1,5", std::nullopt},
      {"360", 360.0},
      {"360.5", std::nullopt},  // more than a whole turn
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = readAngleText(c.text);
    ASSERT_EQ(got.has_value(), c.degrees.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(*got, *c.degrees, 1e-12) << c.text;
    }
  }
  EXPECT_EQ(writeAngleText(d), "1\u00b030'15\"");
  EXPECT_EQ(writeAngleText(-d), "-1\u00b030'15\"");
  EXPECT_EQ(writeAngleText(0.5 / 3600), "0\u00b000'00.50\"");
  EXPECT_EQ(writeAngleText(-1e-12), "0\u00b000'00\"");
  EXPECT_EQ(writeAngleText(59.99999999), "60\u00b000'00\"");
  EXPECT_EQ(writeAngleText(370.5), "10\u00b030'00\"");  // the same turn within one
  EXPECT_EQ(writeAngleText(1e300), writeAngleText(std::remainder(1e300, 360.0)));
  for (double a : {d, -d, 12.3456789, -0.001}) EXPECT_NEAR(*readAngleText(writeAngleText(a)), a, 0.005 / 3600);
}

TEST(SheetDocument, PathsAreKeptRelativeToTheSheet) {
  EXPECT_EQ(resolvedPath("/deeds/block", "a.map"), "/deeds/block/a.map");
  EXPECT_EQ(resolvedPath("/deeds/block", "../old/b.map"), "/deeds/old/b.map");
  EXPECT_EQ(resolvedPath("/deeds/block", "/elsewhere/c.map"), "/elsewhere/c.map");
  EXPECT_EQ(resolvedPath("", "a.map"), "a.map");
  EXPECT_EQ(pathFromSheet("/deeds/block", "/deeds/block/a.map"), "a.map");
  EXPECT_EQ(pathFromSheet("/deeds/block", "/deeds/old/b.map"), "../old/b.map");
  EXPECT_EQ(pathFromSheet("/deeds/block/", "/deeds/block/sub/./c.map"), "sub/c.map");
}

}  // namespace
}  // namespace quorvel::sheet
