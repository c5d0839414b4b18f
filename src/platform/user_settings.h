// The user's settings port: what the program remembers of the user's choices
// from one run to the next ("Show &Labels", the last export position). Apart
// from the read-only settings file quorvel.ini, which this never touches.
//
// Keys and values are text of one line each, kept as the bytes given
// (Windows-1252 texts, file system paths). The
// store of the window is a small file (io/user_settings_file.h).
// Interface only: io/user_settings_file and the fakes implement it.
#pragma once

#include <optional>
#include <string>

namespace quorvel {

class UserSettings {
 public:
  virtual ~UserSettings() = default;
  // The value stored under `key`, nothing when none is.
  virtual std::optional<std::string> value(const std::string& key) const = 0;
  // Stores the value; it lasts beyond the run where the store can keep it.
  // A store that cannot keep it still answers with it for the rest of the
  // run.
  virtual void setValue(const std::string& key, const std::string& value) = 0;
};

}  // namespace quorvel
