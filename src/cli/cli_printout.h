// The painting side of quorvel-cli's print and listing commands: the window's
// Print Map and Print Data on a PDF page, the printable area a quarter inch
// inside the sheet, as the window's PDF printer has it. Part of the painter
// module (cli_painter.h).
#pragma once

#include <QByteArray>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/cli_output.h"
#include "io/settings.h"

namespace quorvel::cli {

// The printout of `doc` (getHighest done) as PDF at o.output. Message lines
// go to `err`. Throws UsageError when the PDF cannot be made or written.
void writePrintout(const OutputOptions& o, Document& doc, const SettingsFile& settings, std::ostream& err);

// Writes `bytes` to `path`. A regular file (or a new one) appears only when
// all of it was written: until then it is a temporary file beside it. A
// device or a pipe is written to as it is, never replaced, and a pipe that no
// program reads fails at once. Returns why that failed, "" when it did not.
std::string writeOutputFile(const std::string& path, const QByteArray& bytes);

}  // namespace quorvel::cli
