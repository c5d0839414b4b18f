#include "app/help_files.h"

#include <sys/stat.h>

#include "core/version.h"
#include "io/cp1252_text.h"
#include "io/samples.h"

namespace quorvel {

namespace {

bool isFile(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
  // does not.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// AppDir/../share/quorvel/, with the ".." taken away when AppDir ends in
// "/bin/".
std::string installedDataDir(const std::string& appDir) {
  std::string dir = appDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string bin = "/bin/";
  if (dir.size() >= bin.size() && dir.compare(dir.size() - bin.size(), bin.size(), bin) == 0) {
    return dir.substr(0, dir.size() - bin.size()) + "/share/quorvel/";
  }
  return dir + "../share/quorvel/";
}

bool inBinFolder(const std::string& appDir) {
  const std::string bin = "/bin/";
  return appDir.size() >= bin.size() && appDir.compare(appDir.size() - bin.size(), bin.size(), bin) == 0;
}

// `name` beside the program when `found` there, else installed when found
// there, else where a user should find it.
std::string shippedPath(const std::string& appDir, const std::string& name, bool (*found)(const std::string&)) {
  const std::string beside = appDir + name;
  const std::string installed = installedDataDir(appDir) + name;
  if (found(beside)) return beside;
  if (found(installed)) return installed;
  return inBinFolder(appDir) ? installed : beside;
}

}  // namespace

std::string shippedFilePath(const std::string& appDir, const std::string& fileName) {
  return shippedPath(appDir, fileName, isFile);
}

std::string samplesFolderPath(const std::string& appDir) { return shippedPath(appDir, kSamplesFolder, isFolder); }

std::string samplesFolderMissingMessage(const std::string& path) {
  return "Cannot find the samples folder " + utf8ToCp1252(path) + ".";
}

std::string helpFilePath(const std::string& appDir, const std::string& baseName) {
  return shippedFilePath(appDir, baseName + ".html");
}

std::string manualFilePath(const std::string& appDir) { return shippedFilePath(appDir, kManualFileName); }

std::string cannotFindMessage(const std::string& path) { return "Cannot find " + utf8ToCp1252(path) + " file."; }

std::string noPdfViewerQuestion(const std::string& path) {
  return "No PDF viewer could be started to show the manual " + utf8ToCp1252(path) + ".  Show the folder it is in?";
}

std::string folderNotShownMessage(const std::string& folder) {
  return "The folder " + utf8ToCp1252(folder) + " could not be shown either.";
}

std::string aboutText() {
  return std::string("Quorvel Deed Plotter\r\nVersion ") + programVersion() +
         "\r\n\r\nPlots metes-and-bounds land descriptions from their calls and reports their misclosure, area "
         "and perimeter.\r\n\r\nFree software under the GNU General Public License, version 3 or any later "
         "version; it comes with no warranty.";
}

}  // namespace quorvel
