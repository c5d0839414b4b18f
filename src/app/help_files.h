// Help, Manual and About of the Help menu: where the help page and the manual
// are, and the texts the commands show.
//
// Both files are shipped with the program: beside the executable in a build
// or a portable copy, else in the installed data folder
// (AppDir/../share/quorvel/).
#pragma once

#include <string>

namespace quorvel {

inline constexpr const char* kManualFileName = "manual.pdf";
inline constexpr const char* kAboutTitle = "About Quorvel";

// The help page: AppDir + baseName + ".html", or the installed one.
std::string helpFilePath(const std::string& AppDir, const std::string& baseName);
// The manual: AppDir + "manual.pdf", or the installed one.
std::string manualFilePath(const std::string& AppDir);

// The path the program looks for `fileName` at: the one beside the program
// when it exists, else the installed one when that exists; when neither does,
// the one a user should find it at (the installed one for a program in a
// "bin" folder).
std::string shippedFilePath(const std::string& AppDir, const std::string& fileName);

// "Cannot find " + path + " file."
std::string cannotFindMessage(const std::string& path);

// The About box: name, version and what the program is for.
std::string aboutText();

}  // namespace quorvel
