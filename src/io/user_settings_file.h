// The user's settings as a small file of its own: "key=value" lines, one a
// setting, in the user's configuration directory
// ($XDG_CONFIG_HOME/quorvel/user-settings, apart from the read-only
// quorvel.ini). Read once when the store is made; every change rewrites the
// whole file at once (io/atomic_file.h), so a crash never leaves half a file.
//
// A file that cannot be read or written does not trouble the user: the
// settings then last for the run, as they did before there was a file.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "io/settings.h"
#include "platform/user_settings.h"

namespace quorvel {

class UserSettingsFile : public UserSettings {
 public:
  // The store of the file at `path`; "" keeps the settings for the run only.
  explicit UserSettingsFile(std::string path = {});

  std::optional<std::string> value(const std::string& key) const override;
  void setValue(const std::string& key, const std::string& value) override;

  const std::string& path() const { return path_; }
  // Whether the last change reached the file (true when there is none).
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  std::string path_;
  std::map<std::string, std::string> values_;
  bool lastWriteOk_ = true;
};

// Where the window keeps the user's settings: quorvel/user-settings in the
// user's configuration directory; "" when there is none.
std::string userSettingsPath(const EnvironmentLookup& environment);

// The file's text for these settings, and the settings a text holds (lines
// that are not "key=value" are left out).
std::string userSettingsText(const std::map<std::string, std::string>& values);
std::map<std::string, std::string> parseUserSettings(const std::string& text);

}  // namespace quorvel
