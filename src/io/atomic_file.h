// Writing a file so that it is either wholly the new contents or untouched.
//
// The bytes go to a temporary file beside the target (same directory, so the
// same file system), created afresh (O_CREAT | O_EXCL | O_NOFOLLOW) under a
// name nobody can guess, are flushed to the disk, and only then is the
// temporary file renamed over the target. A failure at any step removes the
// temporary file and leaves whatever was there before exactly as it was.
//
// Temporary files are named ".NAME.quorvel-tmp.XXXXXXXXXXXX" (twelve random
// letters and digits); one that a killed writer left behind is removed by
// the next write into the same folder once it is an hour old.
#pragma once

#include <sys/types.h>

#include <string>

namespace quorvel {

struct WriteOutcome {
  bool ok = false;
  // Why it failed, in the system's words ("Permission denied", "No space left
  // on device", "Is a directory"), or which link was not followed; empty on
  // success.
  std::string reason;
};

// Replaces (or creates) the file at `path` with `bytes`. A symbolic link is
// followed, so the file it points to is replaced and the link stays, but only
// where the kernel's protected-links rule would follow it too: a link in a
// sticky folder that everybody may write (/tmp, a shared folder) is followed
// only when it belongs to this user or to the folder's owner; another's is
// refused, with the link named in the reason. An existing file keeps its
// permission bits; a new one gets the usual ones (0666 less the umask).
WriteOutcome writeFileAtomically(const std::string& path, const std::string& bytes);

// The same for a file only this user may read (0600), such as the recovery
// file. No link is followed: a link at `path` is replaced by the file. The
// directory is not created.
WriteOutcome writePrivateFileAtomically(const std::string& path, const std::string& bytes);

// The name of the file the atomic writer's temporary file `name` (a name
// without a folder) was to become; "" when `name` is none of its.
std::string temporaryTarget(const std::string& name);

// Twelve random letters and digits, for names nobody can guess.
std::string randomName();

// Opens a file made afresh at `path` for reading and writing, with `mode`
// (less the umask): O_CREAT | O_EXCL | O_NOFOLLOW. Anything already at
// `path` - a file, a folder, a link even to nowhere - is left alone and the
// call fails (-1, errno EEXIST), so a name someone prepared is never
// written through.
int createNewFile(const std::string& path, mode_t mode);

// Removes from `directory` the temporary files a killed atomic writer left:
// names of its temporary naming (or of the earlier versions' naming,
// ".NAME.XXXXXX" beside a file NAME, with a digit or a capital among the
// six), regular files of this user, last changed over an hour ago. The
// writer calls it before each write.
void sweepStaleTemporaries(const std::string& directory);

// The same for the files "quorvel-export-XXXXXX" that earlier versions
// wrote exports through, in the temporary folder `directory`.
void sweepStaleExportTemporaries(const std::string& directory);

// How old a temporary file must be before it counts as left behind.
inline constexpr long kStaleTemporarySeconds = 3600;

// True when files can be created in `directory` (it exists, is a directory and
// the process may write to it).
bool directoryWritable(const std::string& directory);

// The directory part of a path ("." for a bare name), without a final "/"
// unless it is the root.
std::string parentDirectory(const std::string& path);

// The file name part of a path (everything after the last "/").
std::string fileNamePart(const std::string& path);

}  // namespace quorvel
