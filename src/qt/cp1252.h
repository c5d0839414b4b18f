// The program's single-byte text as QString and back: the Qt face of the
// code page of io/cp1252_text.h, which holds its one table and the UTF-8
// conversions every other layer uses.
//
// Bytes 0x80-0x9F are the code page's own characters (0x80 is the euro sign,
// 0x93/0x94 the curly double quotes, ...), not the Latin-1 control codes. The
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
// to the control characters of the same number, so every byte survives a round
// trip.
#pragma once

#include <QString>
#include <string>

#include "io/cp1252_text.h"

namespace quorvel {

QString fromCp1252(const std::string& bytes);

// Characters the code page cannot hold become '?' (one per character, a
// surrogate pair included).
std::string toCp1252(const QString& text);

}  // namespace quorvel
