#include "io/settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/calc_error.h"
#include "core/number.h"
#include "io/file_io.h"

namespace quorvel {

namespace {

// Folds A to Z only, whatever the locale; bytes above 127 stay as they are. parse folds names when
// it stores them and find folds them when it asks, so both must go through this function to match.
std::string foldCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view stripSpaces(std::string_view s) {
  while (!s.empty() && isSpaceOrTab(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpaceOrTab(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view stripQuotes(std::string_view s) {
  // The size test keeps a lone quote from counting as its own partner. Just one pair goes, and
  // blanks inside it survive, because parse strips the outer blanks first.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s.remove_prefix(1);
    s.remove_suffix(1);
  }
  return s;
}

// Unlike ProfileFile::read, this keeps an absent key apart from an empty one, so that only the
// absent key takes the caller's fallback at once. The cut comes before the number is read: with a
// limit of 2, a print option of 123 counts as 12.
std::optional<std::string> readCut(const ProfileFile& profile, const char* section, const char* key, size_t maxLength) {
  std::optional<std::string> value = profile.find(section, key);
  if (value && value->size() > maxLength) value->resize(maxLength);
  return value;
}

// A drawing length: a number that must fit single precision, else the default.
float readLength(const ProfileFile& profile, const char* key, float fallback) {
  std::optional<std::string> text = readCut(profile, "Setting", key, kScaleLengthMaxLength);
  if (!text) return fallback;
  try {
    return toSingle(readNumber(*text));
  } catch (const CalcError&) {
    // Catching per key means one unusable length leaves the other one as the file gives it.
    return fallback;
  }
}

int16_t readOption(const ProfileFile& profile, const char* key, int16_t fallback) {
  std::optional<std::string> text = readCut(profile, "PrintOptions", key, kPrintOptionMaxLength);
  if (!text) return fallback;
  return roundToInt16(readNumber(*text), fallback);
}

std::string withoutTrailingSlashes(std::string dir) {
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

ProfileFile ProfileFile::parse(std::string_view text) {
  ProfileFile profile;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::string section;
  bool inSection = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos test, end + 1 would wrap to 0 and a last line without a line feed would be
    // parsed again and again.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    line = stripSpaces(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view name = line.substr(1);
      // A missing "]" is tolerated: the rest of the line is then the name. Anything after a "]" is
      // dropped.
      size_t close = name.find(']');
      if (close != std::string_view::npos) name = name.substr(0, close);
      section = foldCase(stripSpaces(name));
      inSection = true;
      continue;
    }
    // The first "=" splits the line, so a value may hold more of them: a=b=c gives key a and value
    // b=c.
    size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    std::string_view key = stripSpaces(line.substr(0, eq));
    if (key.empty()) continue;
    std::string_view value = stripQuotes(stripSpaces(line.substr(eq + 1)));
    // Repeated keys are all stored. The first one wins because find scans from the front, so the
    // file order must be kept.
    profile.entries_.push_back({section, foldCase(key), std::string(value)});
  }
  return profile;
}

ProfileFile ProfileFile::load(const std::string& path) {
  // A named pipe, a device or a huge file in the settings' place must not
  // stall start-up: they read as no file.
  const FileRead read = readWholeFile(path, kMaxSettingsFileBytes);
  return read.bytes ? parse(*read.bytes) : ProfileFile();
}

std::optional<std::string> ProfileFile::find(std::string_view section, std::string_view key) const {
  const std::string s = foldCase(section);
  const std::string k = foldCase(key);
  for (const Entry& e : entries_) {
    if (e.section == s && e.key == k) return e.value;
  }
  return std::nullopt;
}

std::string ProfileFile::read(std::string_view section, std::string_view key, std::string_view defaultValue,
                              size_t maxLength) const {
  std::optional<std::string> value = find(section, key);
  std::string text = value ? *value : std::string(defaultValue);
  if (text.size() > maxLength) text.resize(maxLength);
  return text;
}

int16_t roundToInt16(double value, int16_t fallback) {
  // NaN has to be caught here: both range comparisons below are false for it, so it would reach
  // the cast.
  if (!std::isfinite(value)) return fallback;
  double r = std::nearbyint(value);  // the default rounding mode: halves to even
  // The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
  // 32768 and takes the fallback. Casting a double outside the 16-bit range would be undefined
  // behaviour.
  if (r < -32768.0 || r > 32767.0) return fallback;
  return static_cast<int16_t>(r);
}

SettingsFile readSettings(const ProfileFile& profile) {
  SettingsFile s;

  std::string scales = trimmed(profile.read("Setting", "Scales", kDefaultScales, kScalesMaxLength));
  if (!scales.empty() && scales.back() == '\0') scales.pop_back();
  s.scales = scales;

  const ScaleSettings defaults;
  s.scaleSettings.scaleMetric = readLength(profile, "ScaleMetric", defaults.scaleMetric);
  s.scaleSettings.scaleEnglish = readLength(profile, "ScaleEnglish", defaults.scaleEnglish);

  const PrintOptions d;
  PrintOptions& p = s.printOptions;
  p.referencePoints = readOption(profile, "ReferencePoints", d.referencePoints);
  p.referenceList = readOption(profile, "ReferenceList", d.referenceList);
  p.propertyDescr = readOption(profile, "PropertyDescr", d.propertyDescr);
  p.frames = readOption(profile, "Frames", d.frames);
  p.balanceGap = readOption(profile, "BalanceGap", d.balanceGap);
  return s;
}

SettingsFile readSettingsFile(const std::string& path) { return readSettings(ProfileFile::load(path)); }

std::string appDirFromDirectory(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory.push_back('/');
  return directory;
}

EnvironmentLookup processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    // The text behind getenv's pointer may change with later environment calls, so it is copied at
    // once.
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

namespace {

// An XDG base directory: the variable when it holds an absolute path, else
// $HOME + the fallback below it.
std::string xdgDirectory(const EnvironmentLookup& environment, const char* variable, const char* belowHome) {
  // A relative value is invalid and ignored, as the base directory rules say;
  // so is an empty one.
  std::optional<std::string> xdg = environment(variable);
  if (xdg && !xdg->empty() && xdg->front() == '/') {
    std::string dir = withoutTrailingSlashes(*xdg);
    // The root loses its only slash to the stripping and gets it back here. HOME needs no such
    // repair: "/" becomes empty and then "/.config".
    return dir.empty() ? "/" : dir;
  }
  std::optional<std::string> home = environment("HOME");
  if (home && !home->empty()) return withoutTrailingSlashes(*home) + belowHome;
  return "";
}

}  // namespace

std::string userConfigDirectory(const EnvironmentLookup& environment) {
  return xdgDirectory(environment, "XDG_CONFIG_HOME", "/.config");
}

std::string userDataDirectory(const EnvironmentLookup& environment) {
  return xdgDirectory(environment, "XDG_DATA_HOME", "/.local/share");
}

std::string settingsFilePath(const std::string& appDir, const std::string& baseName,
                             const EnvironmentLookup& environment) {
  const std::string fileName = baseName + ".ini";
  const std::string besideProgram = appDir + fileName;
  std::error_code ec;
  if (std::filesystem::exists(besideProgram, ec)) return besideProgram;
  std::string configDir = userConfigDirectory(environment);
  if (configDir.empty()) return besideProgram;
  if (configDir.back() != '/') configDir.push_back('/');
  return configDir + fileName;
}

Unit startingUnit(MeasurementSystem system) {
  return system == MeasurementSystem::ImperialUS ? Unit::Feet : Unit::Meters;
}

}  // namespace quorvel
