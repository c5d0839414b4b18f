// Writing a file so that it is either wholly the new contents or untouched.
//
// The bytes go to a temporary file beside the target (same directory, so the
// same file system), are flushed to the disk, and only then is the temporary
// file renamed over the target. A failure at any step removes the temporary
// file and leaves whatever was there before exactly as it was.
#pragma once

#include <string>

namespace quorvel {

struct WriteOutcome {
  bool ok = false;
  // Why it failed, in the system's words ("Permission denied", "No space left
  // on device", "Is a directory"); empty on success.
  std::string reason;
};

// Replaces (or creates) the file at `path` with `bytes`. A symbolic link is
// followed: the file it points to is replaced and the link stays. An existing
// file keeps its permission bits; a new one gets the usual ones (0666 less the
// umask).
WriteOutcome writeFileAtomically(const std::string& path, const std::string& bytes);

// The same for a file only this user may read (0600), such as the recovery
// file; the directory is not created.
WriteOutcome writePrivateFileAtomically(const std::string& path, const std::string& bytes);

// True when files can be created in `directory` (it exists, is a directory and
// the process may write to it).
bool directoryWritable(const std::string& directory);

// The directory part of a path ("." for a bare name), without a final "/"
// unless it is the root.
std::string parentDirectory(const std::string& path);

// The file name part of a path (everything after the last "/").
std::string fileNamePart(const std::string& path);

}  // namespace quorvel
