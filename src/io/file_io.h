// Whole-file reading and writing that a named pipe, a device, a directory or
// a file still being written cannot stall or fool.
//
// Opening a named pipe for reading waits until some program opens it for
// writing, and a device such as /dev/zero never ends: a reader given one by
// mistake would hang. These functions open without waiting, look at what
// they opened and read only regular files, at most a set number of bytes,
// and refuse a file that changed while it was read. The writer never waits
// for a pipe that nobody reads, and reports every byte the system refused
// (a full disk, /dev/full).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

enum class ReadProblem {
  None,
  Missing,     // no such file (or a path through something that is no folder)
  Directory,   // a folder
  NotRegular,  // a named pipe, a device or a socket
  TooLarge,    // more than the limit
  Changed,     // its size or time changed while it was read
  Failed,      // the system refused to open or read it (errorNumber says why)
};

struct FileRead {
  std::optional<std::string> bytes;  // the whole file; set exactly when problem is None
  ReadProblem problem = ReadProblem::None;
  std::string kind;     // NotRegular: "a named pipe", "a device" or "a socket"
  int errorNumber = 0;  // Failed: the errno of the failing call
};

// Reads the regular file at `path` whole, at most maxBytes of it.
FileRead readWholeFile(const std::string& path, size_t maxBytes);

// The same, with `afterBlock` called after each block read: lets a test grow
// the file while it is read.
FileRead readWholeFile(const std::string& path, size_t maxBytes, const std::function<void()>& afterBlock);

// Why the read failed, in words that follow "cannot read FILE: " ("it is a
// named pipe, not a file", "there is no such file", "Permission denied");
// "" when it did not.
std::string readProblemReason(const FileRead& read, size_t maxBytes);

// The whole line: "cannot read 'PATH': " and the reason; "" when it did not.
std::string readProblemText(const std::string& path, const FileRead& read, size_t maxBytes);

// True when both names lead to one existing file (the same device and inode,
// links followed): writing one would replace what is read from the other.
bool sameFile(const std::string& a, const std::string& b);

// Writes `bytes` to `path` as they are, creating or emptying a regular file,
// writing into a device or a pipe. A pipe that no program reads fails at
// once instead of waiting. Returns "" when every byte was written and the
// file closed cleanly, else the system's reason ("No space left on device").
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace quorvel
