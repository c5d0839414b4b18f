#include <gtest/gtest.h>

#include <string>

#include "io/map_file.h"
#include "io/samples.h"
#include "support/recorded_fingerprints.h"

namespace quorvel {
namespace {

TEST(DemoSamples, RowExtentAfterLoading) {
  const int expected[kSampleCount] = {8, 8, 8, 10, 8, 5};
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    ASSERT_TRUE(loadSample(k, table).has_value());
    EXPECT_EQ(table.rowExtent(), expected[k - 1]) << "sample " << k;
  }
}

TEST(DemoSamples, RowsLandInTableRowsFromZero) {
  struct Probe {
    int sample, row, field;
    const char* text;
  };
  // Values read off the sample tables: first and last rows, curves, tags.
  const Probe probes[] = {
      {1, 0, NS, "S"},       {1, 0, Distance, "1000"}, {1, 0, Tag, "B"},      {1, 3, NS, "+"},      {1, 3, Deg, "20"},
      {1, 7, Radius, "700"}, {1, 7, LR, "L"},          {1, 7, Tag, "C"},      {2, 5, Chord, "300"}, {2, 6, LR, "R"},
      {2, 7, Tag, "C"},      {3, 5, Distance, "0"},    {3, 6, Radius, "200"}, {4, 0, NS, "E"},      {4, 0, Tag, "O"},
      {4, 6, Tag, "N"},      {4, 9, Tag, "C"},         {5, 4, LR, "L"},       {5, 7, Tag, "C"},     {6, 1, EW, "E"},
      {6, 3, EW, "W"},       {6, 4, Tag, "C"},
  };
  for (const Probe& p : probes) {
    CourseTable table;
    loadSample(p.sample, table);
    EXPECT_EQ(table.cell(p.row, p.field), p.text) << "sample " << p.sample << " row " << p.row << " field " << p.field;
  }
}

TEST(DemoSamples, RowCountsAndSharedOpening) {
  const size_t counts[kSampleCount] = {8, 8, 8, 10, 8, 5};
  for (int k = 1; k <= kSampleCount; ++k) EXPECT_EQ(demoSample(k)->rows.size(), counts[k - 1]) << "sample " << k;
  // Samples 2 and 3 repeat rows 0 to 4 of sample 1, so a change to those rows has to be made in
  // all three.
  for (int k = 2; k <= 3; ++k) {
    for (size_t r = 0; r < 5; ++r) EXPECT_EQ(demoSample(k)->rows[r], demoSample(1)->rows[r]) << k << "/" << r;
  }
}

TEST(DemoSamples, ExplanationsEndWithTheRestoreHint) {
  const std::string hint =
      "  Practice with it.  Change it.  You can restore the original data by choosing the 'Demo Sample' in the "
      "Help menu again.";
  for (int k = 1; k <= kSampleCount; ++k) {
    const std::string& e = demoSample(k)->explanation;
    // Must come before the substr: the sizes are unsigned, so a shorter explanation would make the
    // difference wrap round and substr throw.
    ASSERT_GE(e.size(), hint.size());
    EXPECT_EQ(e.substr(e.size() - hint.size()), hint) << "sample " << k;
  }
  EXPECT_EQ(demoSample(6)->explanation.substr(0, 53), "This is a sample of a lot that closes from TWO sides.");
  EXPECT_NE(demoSample(3)->explanation.find("but without cords."), std::string::npos);
}

TEST(DemoSamples, SampleAfterLongerDescriptionLeavesNoOldRows) {
  CourseTable table;
  for (int r = 0; r < kTableRows; ++r) table.setCell(r, Distance, "1");
  ASSERT_EQ(loadSample(6, table), demoSample(6)->explanation);
  for (int r = 5; r < kTableRows; ++r) EXPECT_TRUE(table.row(r).empty()) << "row " << r;
  EXPECT_EQ(table.cell(3, Distance), "75");
  EXPECT_EQ(table.cell(2, Distance), "");  // the sample's own empty cell, not the old "1"
  EXPECT_EQ(table.rowExtent(), 5);
}

// data/samples holds each sample as Save As writes it after the sample was
// loaded, in Feet at the scale "Standard", and opening that file gives the
// sample back. QUORVEL_WRITE_SAMPLES=1 writes the files again.
TEST(DemoSamples, TheShippedMapFilesAreWhatTheWriterGives) {
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    const std::optional<std::string> explanation = loadSample(k, table);
    ASSERT_TRUE(explanation);
    const std::string written = writeMapData(table, *explanation, Unit::Feet, "Standard");
    const std::string path = std::string(QUORVEL_SAMPLES_DIR) + "/" + sampleFileName(k);
    if (test::recordingAsked("QUORVEL_WRITE_SAMPLES")) {
      ASSERT_TRUE(writeFileBytes(path, written)) << path;
    }

    const std::optional<std::string> shipped = readFileBytes(path);
    ASSERT_TRUE(shipped) << path << " is missing";
    EXPECT_EQ(*shipped, written) << path << " is not what the writer gives (QUORVEL_WRITE_SAMPLES=1 writes it again)";

    const MapFileData opened = readMapData(*shipped);
    const DemoSample& sample = *demoSample(k);
    ASSERT_GE(opened.rows.size(), sample.rows.size());
    for (size_t r = 0; r < opened.rows.size(); ++r) {
      EXPECT_EQ(opened.rows[r], r < sample.rows.size() ? sample.rows[r] : CourseRow{}) << path << " row " << r;
    }
    EXPECT_EQ(opened.header, sample.explanation);
    EXPECT_EQ(opened.unit, Unit::Feet);
    EXPECT_EQ(opened.scaleText, "Standard");
  }
  EXPECT_EQ(sampleFileName(4), "demo-sample-4.map");
}

TEST(DemoSamples, UnknownNumberChangesNothing) {
  for (int k : {0, 7, -1}) {
    CourseTable table;
    table.setCell(3, NS, "N");
    table.setRowExtent(42);
    EXPECT_FALSE(loadSample(k, table).has_value());
    EXPECT_EQ(demoSample(k), nullptr);
    EXPECT_EQ(table.cell(3, NS), "N");
    EXPECT_EQ(table.rowExtent(), 42);
  }
}

}  // namespace
}  // namespace quorvel
