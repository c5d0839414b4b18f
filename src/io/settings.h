// The settings file: the scale list, the drawing lengths of the numeric scales
// and the start values of the print options. It is read once at start-up and
// never written; whatever is missing or unreadable takes its default, without
// a message.
//
// File format: an INI text (a "profile"). "[Name]" starts a
// section; "key=value" lines follow. Section names and keys compare without
// regard to ASCII letter case; blanks and tabs around a section name, a key and
// a value are dropped, and a value enclosed in a matching pair of double or
// single quotes loses them. Lines end in CR LF or LF; a leading UTF-8 byte
// order mark is skipped. Lines starting with ";" and lines without "=" are
// ignored, as are keys before the first section. When a key occurs twice in a
// section, or in two sections of the same name, the first one wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/map_options.h"

namespace quorvel {

// A parsed INI file. Text is single-byte, kept as the file stores it.
class ProfileFile {
 public:
  ProfileFile() = default;

  static ProfileFile parse(std::string_view text);
  // The file at `path`; an empty profile when it cannot be opened or read,
  // is no regular file or is larger than kMaxSettingsFileBytes.
  static ProfileFile load(const std::string& path);

  // The value of `key` in `section`, nullopt when either is missing.
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

  // The value of `key` in `section` (or `defaultValue` when the section or
  // key is missing), cut to at most `maxLength` characters.
  std::string read(std::string_view section, std::string_view key, std::string_view defaultValue,
                   size_t maxLength) const;

 private:
  struct Entry {
    std::string section;  // folded to lower case
    std::string key;      // folded to lower case
    std::string value;
  };
  std::vector<Entry> entries_;  // in file order; lookups take the first match
};

// A settings file is a few hundred bytes; anything beyond this is not one.
inline constexpr size_t kMaxSettingsFileBytes = 1u << 20;

// Longest values read, in characters.
inline constexpr size_t kScalesMaxLength = 99;
inline constexpr size_t kScaleLengthMaxLength = 9;  // ScaleMetric, ScaleEnglish
inline constexpr size_t kPrintOptionMaxLength = 2;

inline constexpr const char* kDefaultScales = "50;100;200;400;800;1500;2000;3000;4000";

// What start-up takes from the settings file.
struct SettingsFile {
  // The "Scales" value: the numeric scales of the scale box, separated by ";".
  // Blanks are trimmed from both ends and a final NUL is dropped. Present but
  // empty in the file means no numeric scales; the default applies only when
  // the key is absent.
  std::string scales = kDefaultScales;
  // ScaleEnglish (default 1440, one inch) and ScaleMetric (default
  // 56692.913, one metre of paper), twips drawn per unit of ground at scale
  // 1:1, single precision.
  ScaleSettings scaleSettings;
  // ReferencePoints, ReferenceList, PropertyDescr (default 1), Frames and
  // BalanceGap (default 0).
  PrintOptions printOptions;
};

// The settings of a parsed profile: the keys of sections "Setting" and
// "PrintOptions". Numbers are read with the program's number reading (the
// longest leading decimal number, blanks ignored, 0 when there is none). A
// drawing length too large for single precision, or a print option whose
// rounded value does not fit 16 bits, is unusable and keeps its default.
SettingsFile readSettings(const ProfileFile& profile);
// The same for the file at `path`; all defaults when it does not exist.
SettingsFile readSettingsFile(const std::string& path);

// Rounds a print option value to a 16-bit integer, halves to the even
// neighbour (0.5 -> 0, 1.5 -> 2, so a quorvel.ini written for an earlier
// version prints with the same options);
// `fallback` when the value is not finite or the result lies outside
// -32768..32767.
int16_t roundToInt16(double value, int16_t fallback);

// The program's directory as AppDir: `directory` with a "/" appended when it
// does not already end in one.
std::string appDirFromDirectory(std::string directory);

// An environment lookup: the value of a variable, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// The lookup of the running process.
EnvironmentLookup processEnvironment();

// The user's configuration directory: $XDG_CONFIG_HOME when it is set to an
// absolute path, else $HOME/.config; "" when neither gives one. No trailing "/"
// (unless the directory is the root).
std::string userConfigDirectory(const EnvironmentLookup& environment);

// The user's data directory: $XDG_DATA_HOME when it is set to an absolute
// path, else $HOME/.local/share; "" when neither gives one. No trailing "/".
std::string userDataDirectory(const EnvironmentLookup& environment);

// Where the settings file is read from: AppDir + baseName + ".ini" when that
// file exists, else the same file name in the user's configuration directory
// (which need not exist either). When there is no configuration directory the
// AppDir path is returned.
std::string settingsFilePath(const std::string& appDir, const std::string& baseName,
                             const EnvironmentLookup& environment);

// The locale's measurement system (the window asks QLocale for it).
enum class MeasurementSystem { Unknown, Metric, ImperialUS, ImperialUK };

// The unit the program starts in: Feet for U.S. measurement, Meters for
// anything else, an unknown system included.
Unit startingUnit(MeasurementSystem system);

}  // namespace quorvel
