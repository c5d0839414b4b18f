/*
 * Both public writers go through writeAtomically and differ only in the permission bits they ask
 * for. It resolves links, fills a temporary file, and renames it over the target. The order
 * matters: permissions, data, fsync and close all come before the rename, so the target's name
 * never points to a half-written file.
 */
#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace quorvel {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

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

// The path the data really goes to: a symbolic link is followed to its final
// target, so that saving through a link replaces the linked file instead of
// the link.
std::string resolveLinks(const std::string& path) {
  std::string current = path;
  // The limit ends a circle of links; the path reached by then is returned.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A path that does not exist is returned too, so saving through a dangling link creates its
    // target.
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> buf(static_cast<size_t>(PATH_MAX) + 1);
    const ssize_t n = readlink(current.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return current;
    std::string target(buf.data(), static_cast<size_t>(n));
    // A relative target counts from the link's own directory: "/a/b/link" to "../c" gives
    // "/a/b/../c".
    if (target.empty() || target[0] != '/') target = parentDirectory(current) + "/" + target;
    current = target;
  }
  return current;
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

WriteOutcome writeAtomically(const std::string& requested, const std::string& bytes, bool privateFile) {
  const std::string path = resolveLinks(requested);

  struct stat existing;
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return {false, systemReason(EISDIR)};

  const std::string dir = parentDirectory(path);
  std::string pattern = dir + "/." + fileNamePart(path) + ".XXXXXX";
  // mkstemp writes the chosen name over the X's, so it needs a changeable, terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return {false, systemReason(errno)};
  const std::string temp(name.data());

  // The error number is passed in because close and unlink may overwrite errno.
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return WriteOutcome{false, systemReason(error)};
  };

  mode_t mode = 0600;
  // fchmod ignores the umask, so it is taken off here: 0666 less 022 gives 0644.
  if (!privateFile) mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
  if (fchmod(fd, mode) != 0) return fail(errno);
  if (!writeAll(fd, bytes)) return fail(errno);
  if (fsync(fd) != 0) return fail(errno);
  // close can report a late write error. The descriptor must not be closed again, so `fail` is not
  // used from here on.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return {false, systemReason(error)};
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return {false, systemReason(error)};
  }
  // The new name itself is made durable with the directory.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // The result is ignored, since the new contents are already in place under their name.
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
