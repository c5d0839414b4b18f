// Files of a second user, for the tests of what another user of the machine
// can do to this one's files. The superuser gives a file (or a link itself)
// to the unprivileged "nobody" id; anyone else cannot, and such a test skips
// with a word saying so.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace quorvel::test {

inline constexpr uid_t kOtherUid = 65534;
inline constexpr const char* kNeedsSecondUser =
    "needs a second user: only the superuser can give a file to another user here";

// Gives `path` (a link itself, not what it points to) to the other user;
// false when this process may not.
inline bool giveToOtherUser(const std::string& path) {
  return ::geteuid() == 0 && ::lchown(path.c_str(), kOtherUid, kOtherUid) == 0;
}

// A folder like /tmp: everybody may write it, only an entry's owner (or the
// folder's) may remove or rename the entry.
inline void makeSharedFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0777);
  ::chmod(path.c_str(), 01777);
}

}  // namespace quorvel::test
