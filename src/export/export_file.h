// Writing an export file so that a failure never leaves a partial file: the
// whole content is made first, then written beside the target and renamed
// onto it (io/atomic_file.h). Whatever fails, the target is left as it was.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

// Why an export could not be made, worded for the user: one line, no trailing
// full stop ("cannot write 'lot.kml': Permission denied").
class ExportError : public std::runtime_error {
 public:
  explicit ExportError(const std::string& what) : std::runtime_error(what) {}
};

// Replaces (or creates) `path` with `content`; a named pipe or a device is
// written into instead. Throws ExportError.
void writeExportFile(const std::string& path, const std::string& content);

}  // namespace quorvel
