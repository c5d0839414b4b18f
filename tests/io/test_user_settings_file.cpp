/*
 * Tests a store of key=value lines that keeps its values in memory and writes them to a file for
 * later runs. A failed write is reported by lastWriteOk but does not lose the values, and a store
 * without a path works in memory alone. The text format and the choice of path are tested apart
 * from the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/user_settings_file.h"
#include "support/scratch_dir.h"

namespace quorvel {
namespace {

TEST(UserSettingsFile, RemembersAcrossStoresOfTheSameFile) {
  test::ScratchDir dir;
  const std::string path = dir.file("config/quorvel/user-settings");
  {
    UserSettingsFile store(path);
    EXPECT_EQ(store.value("map/showLabels"), std::nullopt);
    store.setValue("map/showLabels", "1");
    store.setValue("export/position", "EPSG:2264 700000,2000000 rotate 1.5");
    EXPECT_TRUE(store.lastWriteOk());
  }
  // Opened after the first store is gone, so these values can only come from the file.
  UserSettingsFile again(path);
  EXPECT_EQ(again.value("map/showLabels"), "1");
  EXPECT_EQ(again.value("export/position"), "EPSG:2264 700000,2000000 rotate 1.5");
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  // This key was set second but stands first: the file is ordered by key, not by time of setting.
  EXPECT_EQ(first, "export/position=EPSG:2264 700000,2000000 rotate 1.5");
}

TEST(UserSettingsFile, ValuesStayOnOneLineAndOddLinesAreSkipped) {
  // CR and LF become one blank each, hence two blanks; a line end kept as it is would split the
  // value when read back.
  EXPECT_EQ(userSettingsText({{"a", "x\r\ny"}}), "a=x  y\n");
  // Dropped are the line without an equals sign and the one with an empty key. The last line
  // counts although no line end follows it.
  const auto parsed = parseUserSettings("a=1\r\nnonsense\n=no key\nb==2\nc=");
  EXPECT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed.at("a"), "1");
  EXPECT_EQ(parsed.at("b"), "=2");
  EXPECT_EQ(parsed.at("c"), "");
}

TEST(UserSettingsFile, AnUnwritableFileKeepsTheValuesForTheRun) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.file("taken"));  // a folder where the file should be
  UserSettingsFile store(dir.file("taken"));
  store.setValue("map/showLabels", "1");
  EXPECT_FALSE(store.lastWriteOk());
  EXPECT_EQ(store.value("map/showLabels"), "1");

  UserSettingsFile run;  // no file at all
  run.setValue("k", "v");
  EXPECT_EQ(run.value("k"), "v");
}

TEST(UserSettingsFile, LivesInTheConfigurationDirectory) {
  auto env = [](std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
      const auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  };
  EXPECT_EQ(userSettingsPath(env({{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}})),
            "/x/conf/quorvel/user-settings");
  EXPECT_EQ(userSettingsPath(env({{"HOME", "/home/u"}})), "/home/u/.config/quorvel/user-settings");
  EXPECT_EQ(userSettingsPath(env({})), "");
}

}  // namespace
}  // namespace quorvel
