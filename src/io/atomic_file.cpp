#include "io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

namespace quorvel {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// What the atomic writer puts between the target's name and the random part
// of its temporary file: no name a user gives a file looks like it.
constexpr const char* kWriterMark = ".quorvel-tmp.";
constexpr size_t kRandomChars = 12;
// Room for the mark, the random part and the leading dot within a name of
// NAME_MAX bytes: a longer target name is cut short in its temporary's.
constexpr size_t kMaxNameInTemporary = 200;

// The process's umask, read without changing it (changing it would race with
// the recovery writer creating its files).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The field is octal, hence base 8. Where it cannot be read, the common 022 is used.
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool endsInRandomPart(const std::string& name, size_t at, size_t length) {
  if (name.size() != at + length) return false;
  for (size_t i = at; i < name.size(); ++i) {
    if (!isAlnum(name[i])) return false;
  }
  return true;
}

// True for a name of the atomic writer's temporary files.
bool isWriterTemporary(const std::string& name) {
  const size_t mark = std::char_traits<char>::length(kWriterMark);
  if (name.size() < 1 + mark + kRandomChars || name[0] != '.') return false;
  const size_t at = name.size() - kRandomChars - mark;
  return name.compare(at, mark, kWriterMark) == 0 && endsInRandomPart(name, at + mark, kRandomChars);
}

// Six random letters and digits as mkstemp makes them: a word of a user's
// own (".lot.map.backup") has no digit and no capital.
bool endsInMkstempPart(const std::string& name) {
  constexpr size_t kLength = 6;
  if (name.size() < kLength || !endsInRandomPart(name, name.size() - kLength, kLength)) return false;
  for (size_t i = name.size() - kLength; i < name.size(); ++i) {
    if (name[i] < 'a' || name[i] > 'z') return true;
  }
  return false;
}

// Earlier versions named the writer's temporary ".NAME.XXXXXX": such a
// name counts as one only beside a file NAME that is there.
bool isEarlierTemporary(const std::string& name, int dfd) {
  if (name.size() < 1 + 1 + 1 + 6 || name[0] != '.' || name[name.size() - 7] != '.' || !endsInMkstempPart(name))
    return false;
  const std::string target = name.substr(1, name.size() - 8);
  struct stat st;
  return fstatat(dfd, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Earlier versions wrote an export through "quorvel-export-XXXXXX" in the
// temporary folder.
bool isEarlierExportTemporary(const std::string& name, int) {
  static constexpr char kPrefix[] = "quorvel-export-";
  constexpr size_t kLength = sizeof kPrefix - 1 + 6;
  return name.size() == kLength && name.compare(0, sizeof kPrefix - 1, kPrefix) == 0 && endsInMkstempPart(name);
}

// Removes the regular files of this user in `directory` whose names `ours`
// accepts and that nobody changed for over an hour.
void sweepStale(const std::string& directory, bool (*ours)(const std::string& name, int dfd)) {
  DIR* d = ::opendir(directory.c_str());
  if (!d) return;
  const int dfd = ::dirfd(d);
  const time_t now = std::time(nullptr);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!ours(name, dfd)) continue;
    struct stat st;
    if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime <= kStaleTemporarySeconds) continue;
    stale.push_back(name);
  }
  for (const std::string& name : stale) ::unlinkat(dfd, name.c_str(), 0);
  ::closedir(d);
}

std::string randomPart() {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  unsigned char bytes[kRandomChars];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // No random source at all: the clock and the process still make a
      // name that O_EXCL keeps from clashing.
      unsigned long long seed = static_cast<unsigned long long>(std::time(nullptr)) * 1000003ull ^
                                static_cast<unsigned long long>(::getpid());
      for (size_t i = got; i < sizeof bytes; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        bytes[i] = static_cast<unsigned char>(seed >> 56);
      }
      break;
    }
    got += static_cast<size_t>(n);
  }
  std::string out;
  for (unsigned char b : bytes) out += kAlphabet[b % (sizeof kAlphabet - 1)];
  return out;
}

// Where a write of `path` really goes: a symbolic link is followed to its
// final target, so that saving through a link replaces the linked file
// instead of the link, hop by hop and only where the kernel would follow it
// (fs.protected_symlinks): the program resolving the link itself must not
// walk past the guard that protects users from links planted in /tmp.
struct Target {
  std::string path;
  std::string refusal;  // a link not followed, in words
  int error = 0;        // ELOOP
};

Target followLinks(const std::string& requested) {
  std::string current = requested;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {current, "", 0};
    if (hops == 40) return {current, "", ELOOP};
    const std::string dir = parentDirectory(current);
    struct stat folder;
    if (stat(dir.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) &&
        st.st_uid != ::geteuid() && st.st_uid != folder.st_uid) {
      return {current,
              "the symbolic link '" + current + "' belongs to another user of the shared folder '" + dir +
                  "' and is not followed",
              0};
    }
    std::vector<char> buf(static_cast<size_t>(PATH_MAX) + 1);
    const ssize_t n = readlink(current.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return {current, "", 0};
    std::string target(buf.data(), static_cast<size_t>(n));
    if (target.empty() || target[0] != '/') target = dir + "/" + target;
    current = target;
  }
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop goes on from `done`; a call interrupted
    // by a signal is repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new, empty file named `prefix` and twelve random letters and digits in
// `directory`, made with O_CREAT | O_EXCL | O_NOFOLLOW: never one that was
// there, nor through a link put there.
struct TemporaryFile {
  int fd = -1;       // open for writing; -1 when it failed
  std::string path;  // the file made ("" when it failed)
  int error = 0;     // the errno of the failure
};

TemporaryFile createTemporaryFile(const std::string& directory, const std::string& prefix, mode_t mode) {
  TemporaryFile out;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = directory + "/" + prefix + randomPart();
    const int fd = createNewFile(name, mode);
    if (fd >= 0) {
      out.fd = fd;
      out.path = name;
      return out;
    }
    out.error = errno;
    if (errno != EEXIST) return out;
  }
  return out;
}

WriteOutcome writeAtomically(const std::string& requested, const std::string& bytes, bool privateFile) {
  std::string path = requested;
  if (!privateFile) {
    const Target target = followLinks(requested);
    if (!target.refusal.empty()) return {false, target.refusal};
    if (target.error != 0) return {false, systemReason(target.error)};
    path = target.path;
  }

  struct stat existing;
  const bool exists = (privateFile ? lstat(path.c_str(), &existing) : stat(path.c_str(), &existing)) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return {false, systemReason(EISDIR)};

  const std::string dir = parentDirectory(path);
  sweepStaleTemporaries(dir);
  const TemporaryFile temp =
      createTemporaryFile(dir, "." + fileNamePart(path).substr(0, kMaxNameInTemporary) + kWriterMark, 0600);
  if (temp.fd < 0) return {false, systemReason(temp.error)};
  const int fd = temp.fd;

  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.path.c_str());
    return WriteOutcome{false, systemReason(error)};
  };

  mode_t mode = 0600;
  if (!privateFile) mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
  if (fchmod(fd, mode) != 0) return fail(errno);
  if (!writeAll(fd, bytes)) return fail(errno);
  if (fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.path.c_str());
    return {false, systemReason(error)};
  }
  // rename replaces the name itself and never follows a link there.
  if (std::rename(temp.path.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.path.c_str());
    return {false, systemReason(error)};
  }
  // The new name itself is made durable with the directory.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    ::close(dirFd);
  }
  return {true, ""};
}

}  // namespace

WriteOutcome writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeAtomically(path, bytes, false);
}

WriteOutcome writePrivateFileAtomically(const std::string& path, const std::string& bytes) {
  return writeAtomically(path, bytes, true);
}

std::string temporaryTarget(const std::string& name) {
  if (!isWriterTemporary(name)) return "";
  return name.substr(1, name.size() - 1 - kRandomChars - std::char_traits<char>::length(kWriterMark));
}

std::string randomName() { return randomPart(); }

int createNewFile(const std::string& path, mode_t mode) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

void sweepStaleTemporaries(const std::string& directory) {
  sweepStale(directory,
             [](const std::string& name, int dfd) { return isWriterTemporary(name) || isEarlierTemporary(name, dfd); });
}

void sweepStaleExportTemporaries(const std::string& directory) { sweepStale(directory, isEarlierExportTemporary); }

bool directoryWritable(const std::string& directory) {
  struct stat st;
  if (directory.empty() || stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Creating an entry in a directory takes both write and search permission.
  return access(directory.c_str(), W_OK | X_OK) == 0;
}

std::string parentDirectory(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // Without this case "/name" would give an empty directory.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string fileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace quorvel
