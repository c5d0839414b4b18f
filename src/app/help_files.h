// Help, Manual and About of the Help menu, and Open Sample... of the File
// menu: where the help page, the manual and the samples are, and the texts the
// commands show.
//
// All are shipped with the program: beside the executable in a build or a
// portable copy, else in the installed data folder (AppDir/../share/quorvel/).
#pragma once

#include <string>

namespace quorvel {

inline constexpr const char* kManualFileName = "manual.pdf";
inline constexpr const char* kAboutTitle = "About Quorvel";

// The help page: AppDir + baseName + ".html", or the installed one.
std::string helpFilePath(const std::string& appDir, const std::string& baseName);
// The manual: AppDir + "manual.pdf", or the installed one.
std::string manualFilePath(const std::string& appDir);

// The path the program looks for `fileName` at: the one beside the program
// when it exists, else the installed one when that exists; when neither does,
// the one a user should find it at (the installed one for a program in a
// "bin" folder).
std::string shippedFilePath(const std::string& appDir, const std::string& fileName);

// The folder of the shipped samples (io/samples.h), without a final "/":
// AppDir + "samples" when it is a folder, else the installed one when that is,
// else the one a user should find (as shippedFilePath).
std::string samplesFolderPath(const std::string& appDir);
// "Cannot find the samples folder " + path + "."
std::string samplesFolderMissingMessage(const std::string& path);

// "Cannot find " + path + " file."
std::string cannotFindMessage(const std::string& path);
// The manual is there but no PDF viewer could be started: the question
// whether to show its folder instead.
std::string noPdfViewerQuestion(const std::string& path);
// The folder could not be shown either: where the manual is.
std::string folderNotShownMessage(const std::string& folder);

// The About box: name, version and what the program is for.
std::string aboutText();

}  // namespace quorvel
