#include "io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

// Closes the descriptor when the scope ends, keeping errno.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
    }
  }
};

FileRead problem(ReadProblem p, int errorNumber = 0) {
  FileRead r;
  r.problem = p;
  r.errorNumber = errorNumber;
  return r;
}

FileRead notRegular(mode_t mode) {
  FileRead r = problem(ReadProblem::NotRegular);
  r.kind = S_ISFIFO(mode) ? "a named pipe" : S_ISSOCK(mode) ? "a socket" : "a device";
  return r;
}

bool sameState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ino == b.st_ino;
}

std::string sizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

FileRead readWholeFile(const std::string& path, size_t maxBytes) { return readWholeFile(path, maxBytes, nullptr); }

FileRead readWholeFile(const std::string& path, size_t maxBytes, const std::function<void()>& afterBlock) {
  // O_NONBLOCK: a named pipe opens at once instead of waiting for a writer.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return problem(ReadProblem::Missing);
    if (errno == EISDIR) return problem(ReadProblem::Directory);
    // A socket, or a device without its driver, does not even open.
    const int error = errno;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return notRegular(st.st_mode);
    return problem(ReadProblem::Failed, error);
  }
  struct stat before;
  if (::fstat(file.fd, &before) != 0) return problem(ReadProblem::Failed, errno);
  if (S_ISDIR(before.st_mode)) return problem(ReadProblem::Directory);
  if (!S_ISREG(before.st_mode)) return notRegular(before.st_mode);
  if (static_cast<unsigned long long>(before.st_size) > maxBytes) return problem(ReadProblem::TooLarge);
  // A regular file never blocks; reading it without O_NONBLOCK is the
  // ordinary case, and some file systems are particular about it.
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(before.st_size));
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      return problem(ReadProblem::Failed, errno);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) return problem(ReadProblem::TooLarge);
    bytes.append(block, static_cast<size_t>(got));
    if (afterBlock) afterBlock();
  }
  struct stat after;
  if (::fstat(file.fd, &after) != 0) return problem(ReadProblem::Failed, errno);
  // Something wrote to it meanwhile: what was read may be half of a save.
  if (!sameState(before, after) || static_cast<unsigned long long>(after.st_size) != bytes.size())
    return problem(ReadProblem::Changed);

  FileRead r;
  r.bytes = std::move(bytes);
  return r;
}

std::string readProblemReason(const FileRead& read, size_t maxBytes) {
  switch (read.problem) {
    case ReadProblem::None:
      return "";
    case ReadProblem::Missing:
      return "there is no such file";
    case ReadProblem::Directory:
      return "it is a directory, not a file";
    case ReadProblem::NotRegular:
      return "it is " + read.kind + ", not a file";
    case ReadProblem::TooLarge:
      return "it is larger than " + sizeText(maxBytes);
    case ReadProblem::Changed:
      return "it changed while it was read; try again once it is complete";
    case ReadProblem::Failed:
      return std::strerror(read.errorNumber);
  }
  return "it cannot be read";
}

std::string readProblemText(const std::string& path, const FileRead& read, size_t maxBytes) {
  if (read.problem == ReadProblem::None) return "";
  return "cannot read '" + path + "': " + readProblemReason(read, maxBytes);
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
  // O_NONBLOCK: opening a named pipe that nobody reads fails with ENXIO
  // instead of waiting for a reader.
  Descriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666)};
  if (file.fd < 0) {
    if (errno == ENXIO) return "no program reads from the named pipe";
    return std::strerror(errno);
  }
  // A pipe with a reader is then written at the reader's pace.
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    done += static_cast<size_t>(put);
  }
  const int fd = file.fd;
  file.fd = -1;
  // A network or quota file system may report the failure only now.
  if (::close(fd) != 0 && errno != EINTR) return std::strerror(errno);
  return "";
}

}  // namespace quorvel
