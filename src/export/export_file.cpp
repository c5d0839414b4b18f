/*
 * Puts finished content at a path and collects the output of libraries that can only write to a
 * file. An exporter with such a library calls bytesWrittenBy first, may check the bytes, then
 * hands them to writeExportFile; failures leave both as ExportError.
 */
#include "export/export_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "io/atomic_file.h"
#include "io/file_io.h"

namespace quorvel {

void writeExportFile(const std::string& path, const std::string& content) {
  if (path.empty()) throw ExportError("no file name given");
  // A named pipe or a device is written into as it is, never replaced; a
  // pipe nobody reads fails at once.
  struct stat st {};
  // A path that does not exist fails stat and goes on to the atomic write, as do regular files and
  // directories.
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    const std::string why = writeWholeFile(path, content);
    if (!why.empty()) throw ExportError("cannot write '" + path + "': " + why);
    return;
  }
  const WriteOutcome outcome = writeFileAtomically(path, content);
  if (!outcome.ok) throw ExportError("cannot write '" + path + "': " + outcome.reason);
}

std::string bytesWrittenBy(const std::function<void(const std::string& path)>& write) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvel-export-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) throw ExportError(std::string("cannot make a temporary file: ") + std::strerror(errno));
  close(fd);
  const std::string temp(name.data());
  struct Remove {
    const std::string& path;
    ~Remove() { std::remove(path.c_str()); }
  } remove{temp};
  // From here the destructor of `remove` deletes the file on return and on a throw alike.
  write(temp);
  std::ifstream in(temp, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) throw ExportError("cannot read back the temporary file " + temp);
  return bytes.str();
}

}  // namespace quorvel
