// The Windows-1252 code page, the program's text inside: its mapping to
// Unicode, and file paths (UTF-8 bytes on Linux) turned into text for messages
// and the window title.
#pragma once

#include <string>

namespace quorvel {

// The Unicode code point of byte b (bytes 0x80..0x9F have their own table;
// the five bytes the code page leaves open map to the control characters of
// the same number, so that every byte survives a round trip).
char32_t cp1252ToUnicode(unsigned char b);

// The byte of code point u, or '?' when the code page has no such character.
char unicodeToCp1252(char32_t u);

// UTF-8 text (a file path as Linux stores it) as Windows-1252 text; characters
// the code page lacks become '?', and bytes that are no valid UTF-8 are taken
// as Windows-1252 bytes already.
std::string utf8ToCp1252(const std::string& utf8);

// Windows-1252 text as UTF-8.
std::string cp1252ToUtf8(const std::string& text);

}  // namespace quorvel
