#include "export/export_file.h"

#include <sys/stat.h>

#include <cstdlib>

#include "io/atomic_file.h"
#include "io/file_io.h"

namespace quorvel {

void writeExportFile(const std::string& path, const std::string& content) {
  if (path.empty()) throw ExportError("no file name given");
  // A named pipe or a device is written into as it is, never replaced; a
  // pipe nobody reads fails at once.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    const std::string why = writeWholeFile(path, content);
    if (!why.empty()) throw ExportError("cannot write '" + path + "': " + why);
    return;
  }
  const WriteOutcome outcome = writeFileAtomically(path, content);
  if (!outcome.ok) throw ExportError("cannot write '" + path + "': " + outcome.reason);
  // What an earlier version's export killed half-way left in the temporary
  // folder goes too.
  const char* tmp = std::getenv("TMPDIR");
  sweepStaleExportTemporaries(tmp && *tmp ? tmp : "/tmp");
}

}  // namespace quorvel
