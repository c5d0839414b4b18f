#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include "io/settings.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

SettingsFile fromText(const std::string& text) { return readSettings(ProfileFile::parse(text)); }

// A scratch directory of the running test, removed afterwards.
class ScratchDir {
 public:
  // The process id and test name keep runs side by side out of each other's folder, and remove_all
  // clears what an earlier run with the same id may have left. Construct it inside a running test:
  // outside one, current_test_info returns null and info->name() would fail.
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() / ("quorvel-settings-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The error_code form reports a failed removal without throwing, since an exception leaving a
  // destructor would end the whole test program.
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }
  // Creates missing parent folders first, because ofstream does not. Binary mode keeps CR LF as
  // given, and the temporary stream closes at the end of its statement, so the file is complete
  // when the path is returned.
  std::string write(const std::string& relative, const std::string& content) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

 private:
  fs::path path_;
};

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
// A name mapped to "" yields an empty string rather than nullopt, which lets tests tell a variable
// that is set but empty from one that is not set.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

void expectDefaults(const SettingsFile& s) {
  EXPECT_EQ(s.scales, "50;100;200;400;800;1500;2000;3000;4000");
  EXPECT_EQ(s.scaleSettings.scaleEnglish, 1440.0f);
  // One metre of paper, 1440 x 1000 / 25.4 twips: a metric scale 1:N is a
  // true ratio (it was 576, 2.5 N metres to the inch).
  EXPECT_EQ(s.scaleSettings.scaleMetric, static_cast<float>(1440 * 1000 / 25.4));
  EXPECT_EQ(s.printOptions.referencePoints, 1);
  EXPECT_EQ(s.printOptions.referenceList, 1);
  EXPECT_EQ(s.printOptions.propertyDescr, 1);
  EXPECT_EQ(s.printOptions.frames, 0);
  EXPECT_EQ(s.printOptions.balanceGap, 0);
}

TEST(ProfileFile, FindsSectionsAndKeysWhateverTheirCase) {
  // Mixes CR LF with LF and puts blanks or tabs around names and values. The orphan key stands
  // before the first section and so belongs to none, and the line without an equals sign is passed
  // over without ending its section.
  ProfileFile p = ProfileFile::parse(
      "; a comment line\r\n"
      "orphan=before any section\r\n"
      "[ Setting ]\r\n"
      "  SCALES =  25;75  \r\n"
      "no equals sign here\r\n"
      "scalemetric=600\n"
      "[printoptions]\n"
      "Frames\t=\t1\n");
  EXPECT_EQ(p.find("setting", "Scales"), "25;75");
  EXPECT_EQ(p.find("SETTING", "ScaleMetric"), "600");
  EXPECT_EQ(p.find("PrintOptions", "FRAMES"), "1");
  EXPECT_EQ(p.find("Setting", "orphan"), std::nullopt);
  EXPECT_EQ(p.find("Setting", "Frames"), std::nullopt);
  EXPECT_EQ(p.find("Other", "Scales"), std::nullopt);
}

TEST(ProfileFile, FirstOccurrenceWins) {
  // Case is ignored, so "scales" and "[SETTING]" count as repeats: the lookup returns 1;2 and
  // neither 3;4 nor 5;6.
  ProfileFile p = ProfileFile::parse(
      "[Setting]\nScales=1;2\nscales=3;4\n"
      "[PrintOptions]\nFrames=1\n"
      "[SETTING]\nScales=5;6\nScaleEnglish=720\n");
  EXPECT_EQ(p.find("Setting", "Scales"), "1;2");
  // A key only the second section of that name holds is still found.
  EXPECT_EQ(p.find("Setting", "ScaleEnglish"), "720");
}

TEST(ProfileFile, ValueDetails) {
  // A matching pair of quotes is removed and the blanks inside it are kept, while an unmatched
  // quote stays as text. The line is split at its first equals sign, so "k==x" gives "=x", and a
  // semicolon within a value does not start a comment.
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"k=\"  quoted  \"", "  quoted  "},
      {"k='single'", "single"},
      {"k=\"unmatched'", "\"unmatched'"},
      {"k=", ""},
      {"k==x", "=x"},
      {"k=a;b ; c", "a;b ; c"},
  };
  for (const auto& c : cases) {
    ProfileFile p = ProfileFile::parse(std::string("[s]\r\n") + c.line + "\r\n");
    EXPECT_EQ(p.find("s", "k"), c.value) << c.line;
  }
}

TEST(ProfileFile, SkipsAByteOrderMark) {
  // Without skipping the three bytes of the mark, the first line would not begin with "[" and its
  // section would be lost.
  ProfileFile p = ProfileFile::parse("\xEF\xBB\xBF[Setting]\r\nScales=10\r\n");
  EXPECT_EQ(p.find("Setting", "Scales"), "10");
}

TEST(ProfileFile, ReadCutsToTheLimitAndFallsBackToTheDefault) {
  ProfileFile p = ProfileFile::parse("[s]\nk=abcdef\n");
  // The limit is a number of characters and holds for the default as well: "default" with limit 3
  // comes back as "def".
  EXPECT_EQ(p.read("s", "k", "zz", 4), "abcd");
  EXPECT_EQ(p.read("s", "k", "zz", 99), "abcdef");
  EXPECT_EQ(p.read("s", "missing", "default", 3), "def");
  EXPECT_EQ(p.read("nosection", "k", "zz", 9), "zz");
}

TEST(Settings, MissingFileSectionOrKeysGiveTheDefaults) {
  expectDefaults(readSettingsFile("/nonexistent/dir/Quorvel.ini"));
  expectDefaults(fromText(""));
  // The same key names under another section must not count.
  expectDefaults(fromText("[Unrelated]\nScales=1\nReferencePoints=0\n"));
  expectDefaults(fromText("[Setting]\n[PrintOptions]\n"));
}

TEST(Settings, ScalesIsTrimmedCutAndLosesAFinalNul) {
  EXPECT_EQ(fromText("[Setting]\nScales=\"  25;75  \"\n").scales, "25;75");
  EXPECT_EQ(fromText(std::string("[Setting]\nScales=25;75") + '\0' + "\n").scales, "25;75");
  // Present but empty is not missing: no numeric scales at all.
  EXPECT_EQ(fromText("[Setting]\nScales=\n").scales, "");

  std::string longValue;
  while (longValue.size() < 120) longValue += "1000;";
  std::string scales = fromText("[Setting]\nScales=" + longValue + "\n").scales;
  EXPECT_EQ(scales, longValue.substr(0, 99));
}

TEST(Settings, DrawingLengthsUseTheNumberReadingInSinglePrecision) {
  struct Case {
    const char* value;
    float english;
    float metric;
  } cases[] = {
      {"720", 720.0f, 720.0f},
      {"12.5ft", 12.5f, 12.5f},
      {"1 440", 1440.0f, 1440.0f},
      {"abc", 0.0f, 0.0f},
      {"", 0.0f, 0.0f},
      {"0.1", 0.1f, 0.1f},                         // rounded to single precision
      {"1234567890", 123456789.0f, 123456789.0f},  // cut to nine characters
      // beyond single precision: unusable, each keeps its default
      {"1e39", 1440.0f, static_cast<float>(1440 * 1000 / 25.4)},
      {"1e999", 1440.0f, static_cast<float>(1440 * 1000 / 25.4)},
  };
  for (const auto& c : cases) {
    SettingsFile s = fromText(std::string("[Setting]\nScaleEnglish=") + c.value + "\nScaleMetric=" + c.value + "\n");
    EXPECT_EQ(s.scaleSettings.scaleEnglish, c.english) << c.value;
    EXPECT_EQ(s.scaleSettings.scaleMetric, c.metric) << c.value;
  }
}

TEST(Settings, PrintOptionsAreRoundedAndCutToTwoCharacters) {
  struct Case {
    const char* value;
    int16_t expected;
  } cases[] = {
      {"0", 0},   {"1", 1}, {"-1", -1}, {"99", 99}, {"123", 12},  // cut to "12"
      {".5", 0},                                                  // halves go to the even neighbour
      {"1.5", 1},                                                 // cut to "1."
      {"x", 0},   {"", 0},  {" 1", 1},
  };
  for (const auto& c : cases) {
    SettingsFile s = fromText(std::string("[PrintOptions]\nReferencePoints=") + c.value + "\nReferenceList=" + c.value +
                              "\nPropertyDescr=" + c.value + "\nFrames=" + c.value + "\nBalanceGap=" + c.value + "\n");
    const PrintOptions& p = s.printOptions;
    EXPECT_EQ(p.referencePoints, c.expected) << c.value;
    EXPECT_EQ(p.referenceList, c.expected) << c.value;
    EXPECT_EQ(p.propertyDescr, c.expected) << c.value;
    EXPECT_EQ(p.frames, c.expected) << c.value;
    EXPECT_EQ(p.balanceGap, c.expected) << c.value;
  }
}

TEST(Settings, EachKeyFallsBackOnItsOwn) {
  SettingsFile s = fromText("[PrintOptions]\nReferenceList=0\nBalanceGap=1\n[Setting]\nScaleMetric=500\n");
  EXPECT_EQ(s.printOptions.referencePoints, 1);
  EXPECT_EQ(s.printOptions.referenceList, 0);
  EXPECT_EQ(s.printOptions.propertyDescr, 1);
  EXPECT_EQ(s.printOptions.frames, 0);
  EXPECT_EQ(s.printOptions.balanceGap, 1);
  EXPECT_EQ(s.scaleSettings.scaleMetric, 500.0f);
  EXPECT_EQ(s.scaleSettings.scaleEnglish, 1440.0f);
  EXPECT_EQ(s.scales, kDefaultScales);
}

// The second argument, 7, is what comes back when the result does not fit. Rounding goes first and
// the range check follows: -32768.5 rounds to the even -32768 and fits, but 32767.5 rounds to
// 32768 and gives 7. NaN and the infinities give 7 too.
TEST(Settings, RoundingToSixteenBits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int16_t expected;
  } cases[] = {
      {0.5, 0},    {1.5, 2},         {2.5, 2},           {-0.5, 0},          {-1.5, -2},   {0.49, 0},
      {0.51, 1},   {32767.4, 32767}, {-32768.0, -32768}, {-32768.5, -32768}, {32767.5, 7}, {40000, 7},
      {-32769, 7}, {inf, 7},         {-inf, 7},          {nan, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt16(c.value, 7), c.expected) << c.value;
}

TEST(Settings, ReadsAFileWithCrLfLines) {
  ScratchDir dir;
  std::string path = dir.write("Quorvel.ini",
                               "[Setting]\r\nScales=25;75\r\nScaleEnglish=1200\r\n"
                               "[PrintOptions]\r\nBalanceGap=1\r\nReferenceList=0\r\n");
  SettingsFile s = readSettingsFile(path);
  EXPECT_EQ(s.scales, "25;75");
  EXPECT_EQ(s.scaleSettings.scaleEnglish, 1200.0f);
  EXPECT_EQ(s.scaleSettings.scaleMetric, static_cast<float>(1440 * 1000 / 25.4));
  EXPECT_EQ(s.printOptions.balanceGap, 1);
  EXPECT_EQ(s.printOptions.referenceList, 0);
}

TEST(SettingsLocation, AppDirGetsASeparator) {
  EXPECT_EQ(appDirFromDirectory("/opt/quorvel"), "/opt/quorvel/");
  EXPECT_EQ(appDirFromDirectory("/opt/quorvel/"), "/opt/quorvel/");
  // An empty directory becomes the root, not an empty prefix.
  EXPECT_EQ(appDirFromDirectory(""), "/");
}

TEST(SettingsLocation, UserConfigurationDirectory) {
  // XDG_CONFIG_HOME counts only when it is an absolute path; empty or relative, it gives way to
  // HOME with "/.config" added. A final slash is dropped before joining, so HOME "/" gives
  // "/.config" and not "//.config". With neither usable the result is empty, which callers must
  // handle.
  struct Case {
    std::map<std::string, std::string> env;
    const char* dir;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}}, "/x/conf"},
      {{{"XDG_CONFIG_HOME", "/x/conf/"}}, "/x/conf"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config"},
      {{{"XDG_CONFIG_HOME", "relative/conf"}, {"HOME", "/home/u/"}}, "/home/u/.config"},
      {{{"HOME", "/"}}, "/.config"},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(userConfigDirectory(fakeEnvironment(c.env)), c.dir) << c.dir;
}

TEST(SettingsLocation, UserDataDirectory) {
  EXPECT_EQ(userDataDirectory(fakeEnvironment({{"XDG_DATA_HOME", "/x/data/"}, {"HOME", "/home/u"}})), "/x/data");
  EXPECT_EQ(userDataDirectory(fakeEnvironment({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}})),
            "/home/u/.local/share");
  // The configuration variable does not stand in for the data one, so without HOME no directory is
  // left.
  EXPECT_EQ(userDataDirectory(fakeEnvironment({{"XDG_CONFIG_HOME", "/x/conf"}})), "");
}

TEST(SettingsLocation, ProgramDirectoryFirstThenUserConfiguration) {
  ScratchDir dir;
  const std::string appDir = appDirFromDirectory(dir.path() + "/bin");
  const std::string configHome = dir.path() + "/config";
  auto env = fakeEnvironment({{"XDG_CONFIG_HOME", configHome}, {"HOME", dir.path() + "/home"}});

  // Neither exists: the user's file is the one to read (and gives defaults).
  EXPECT_EQ(settingsFilePath(appDir, "Quorvel", env), configHome + "/Quorvel.ini");

  dir.write("config/Quorvel.ini", "[Setting]\nScales=1\n");
  EXPECT_EQ(settingsFilePath(appDir, "Quorvel", env), configHome + "/Quorvel.ini");
  EXPECT_EQ(readSettingsFile(settingsFilePath(appDir, "Quorvel", env)).scales, "1");

  dir.write("bin/Quorvel.ini", "[Setting]\nScales=2\n");
  EXPECT_EQ(settingsFilePath(appDir, "Quorvel", env), appDir + "Quorvel.ini");
  EXPECT_EQ(readSettingsFile(settingsFilePath(appDir, "Quorvel", env)).scales, "2");

  // The base name follows the executable.
  EXPECT_EQ(settingsFilePath(appDir, "plotter", env), configHome + "/plotter.ini");
  // Without any configuration directory the program's own path remains.
  EXPECT_EQ(settingsFilePath(appDir, "plotter", fakeEnvironment({})), appDir + "plotter.ini");
}

TEST(SettingsLocation, ProcessEnvironmentReadsRealVariables) {
  ::setenv("QUORVEL_TEST_VARIABLE", "value", 1);
  ::unsetenv("QUORVEL_TEST_UNSET");
  // This test changes the real environment of the process, so the variable is removed again at the
  // end to keep it from later tests.
  EnvironmentLookup env = processEnvironment();
  EXPECT_EQ(env("QUORVEL_TEST_VARIABLE"), "value");
  EXPECT_EQ(env("QUORVEL_TEST_UNSET"), std::nullopt);
  ::unsetenv("QUORVEL_TEST_VARIABLE");
}

TEST(StartingUnit, FeetOnlyForUsMeasurement) {
  EXPECT_EQ(startingUnit(MeasurementSystem::ImperialUS), Unit::Feet);
  EXPECT_EQ(startingUnit(MeasurementSystem::Metric), Unit::Meters);
  // The British imperial system starts in meters as well, as does an unknown one.
  EXPECT_EQ(startingUnit(MeasurementSystem::ImperialUK), Unit::Meters);
  EXPECT_EQ(startingUnit(MeasurementSystem::Unknown), Unit::Meters);
}

}  // namespace
}  // namespace quorvel
