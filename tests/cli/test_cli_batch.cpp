// The limits of a batch: its jobs stay within the cores unless asked
// otherwise, and the bytes it holds at once within their bound, whatever
// the jobs asked for; the output is what one job at a time writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_batch.h"

namespace quorvel::cli {
namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-cli-batch-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // A map data file of four courses whose property description is padded
  // to `bytes`.
  std::string mapFile(const std::string& name, size_t bytes) const {
    // The rows first: a row after the "~" line is part of the header.
    const std::string rows =
        "N\t\t\t\t\t100\t\t\t\t\r\nE\t\t\t\t\t100\t\t\t\t\r\nS\t\t\t\t\t100\t\t\t\t\r\nW\t\t\t\t\t99\t\t\t\t\r\n";
    const std::string spec = "*spec=0Standard\r\n";
    const size_t fixed = rows.size() + spec.size() + 3;
    const size_t header = bytes > fixed ? bytes - fixed : 0;
    const std::string file = (path / name).string();
    std::ofstream(file, std::ios::binary) << rows << "~" << std::string(header, 'x') << "\r\n" << spec;
    return file;
  }
};

struct Outcome {
  int rc;
  std::string out, err;
  BatchStats stats;
};

Outcome batch(std::vector<std::string> args, const BatchLimits& limits) {
  std::ostringstream out, err;
  std::istringstream in;
  Outcome o;
  o.rc = runBatch(args, out, err, in, limits, &o.stats);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(BatchLimits, JobsStayWithinTheCoresUnlessAskedOtherwise) {
  Folder folder;
  std::vector<std::string> files;
  for (int k = 0; k < 10; ++k) files.push_back(folder.mapFile("lot" + std::to_string(k) + ".map", 200));
  std::vector<std::string> one = {"report", "--jobs", "1"};
  one.insert(one.end(), files.begin(), files.end());
  const Outcome alone = batch(one, BatchLimits{});
  ASSERT_EQ(alone.rc, 0) << alone.err;
  const struct {
    const char* jobs;
    unsigned cores;
    bool oversubscribe;
    unsigned workers;
  } cases[] = {
      {"64", 2, false, 2},    // capped at the cores
      {"3", 8, false, 3},     // fewer than the cores: as asked
      {"9999", 4, false, 4},  // however many are asked
      {"64", 2, true, 10},    // asked beyond the cores: as many as there are files
      {"6", 2, true, 6},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"report", "--jobs", c.jobs};
    if (c.oversubscribe) args.push_back("--oversubscribe");
    args.insert(args.end(), files.begin(), files.end());
    BatchLimits limits;
    limits.cores = c.cores;
    const Outcome o = batch(args, limits);
    EXPECT_EQ(o.stats.workers, c.workers) << "--jobs " << c.jobs << " on " << c.cores << " cores";
    EXPECT_EQ(o.out, alone.out) << "--jobs " << c.jobs;
    EXPECT_EQ(o.rc, 0);
  }
}

TEST(BatchLimits, BytesHeldStayWithinTheirBound) {
  Folder folder;
  constexpr size_t kFile = 100000, kBound = 250000;
  std::vector<std::string> args = {"report", "--jobs", "8"};
  for (int k = 0; k < 16; ++k) args.push_back(folder.mapFile("big" + std::to_string(k) + ".map", kFile));
  // One file larger than the bound still gets its turn.
  args.push_back(folder.mapFile("huge.map", 3 * kBound));
  std::vector<std::string> one = args;
  one[2] = "1";
  const Outcome alone = batch(one, BatchLimits{});

  BatchLimits limits;
  limits.cores = 8;
  limits.bytesInFlight = kBound;
  const Outcome o = batch(args, limits);
  EXPECT_EQ(o.stats.workers, 8u);
  EXPECT_EQ(o.out, alone.out);
  EXPECT_EQ(o.err, alone.err);
  EXPECT_EQ(o.rc, alone.rc);
  // At most the bound and the file whose output comes next.
  EXPECT_LE(o.stats.peakBytes, kBound + 3 * kBound);
  EXPECT_GE(o.stats.peakBytes, 3 * kBound);

  // Without the huge one, the bound and one file of the batch.
  args.pop_back();
  const Outcome small = batch(args, limits);
  EXPECT_LE(small.stats.peakBytes, kBound + kFile);
  EXPECT_GE(small.stats.peakBytes, kFile);
}

}  // namespace
}  // namespace quorvel::cli
