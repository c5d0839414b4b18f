/*
 * Keeps settings in a map that mirrors a small text file. The constructor fills the map once,
 * value answers from memory alone, and setValue changes the map first and then rewrites the file
 * from it. A failed write therefore still leaves the new value in force for the run.
 */
#include "io/user_settings_file.h"

#include <filesystem>

#include "io/atomic_file.h"
#include "io/file_io.h"

namespace quorvel {

namespace {

// A file of settings is a few lines; anything larger is not ours.
constexpr size_t kMostBytes = 64 * 1024;

// One line each: no line breaks, and no "=" in a key.
std::string oneLine(std::string s) {
  // A line break inside a value would be read back as the start of another setting, so "a", line
  // feed, "b" is stored as "a b".
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

}  // namespace

std::string userSettingsText(const std::map<std::string, std::string>& values) {
  std::string text;
  for (const auto& [key, value] : values) text += oneLine(key) + "=" + oneLine(value) + "\n";
  return text;
}

std::map<std::string, std::string> parseUserSettings(const std::string& text) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    // The first "=" splits, so values may contain more of them. Blanks are kept, a line starting
    // with "=" is dropped, and a repeated key takes its last value.
    if (eq != std::string::npos && eq > 0) out[line.substr(0, eq)] = line.substr(eq + 1);
    // For a last line without a line feed, end is the text size, so this steps past it and ends
    // the loop.
    start = end + 1;
  }
  return out;
}

UserSettingsFile::UserSettingsFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  const FileRead read = readWholeFile(path_, kMostBytes);
  if (read.bytes) values_ = parseUserSettings(*read.bytes);
}

std::optional<std::string> UserSettingsFile::value(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void UserSettingsFile::setValue(const std::string& key, const std::string& value) {
  // A key containing "=" would be split at the wrong place when read back.
  if (key.empty() || key.find('=') != std::string::npos) return;
  const std::string stored = oneLine(value);
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == stored) return;
  values_[oneLine(key)] = stored;
  if (path_.empty()) return;
  // A directory that cannot be made needs no handling of its own: the write below then fails and
  // lastWriteOk_ records it.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  lastWriteOk_ = writeFileAtomically(path_, userSettingsText(values_)).ok;
}

std::string userSettingsPath(const EnvironmentLookup& environment) {
  const std::string dir = userConfigDirectory(environment);
  if (dir.empty()) return {};
  return (dir == "/" ? "" : dir) + "/quorvel/user-settings";
}

}  // namespace quorvel
