#include "app/help_files.h"

#include <sys/stat.h>

#include "core/version.h"
#include "io/cp1252_text.h"
#include "io/samples.h"

namespace quorvel {

namespace {

bool isFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// AppDir/../share/quorvel/, with the ".." taken away when AppDir ends in
// "/bin/".
std::string installedDataDir(const std::string& AppDir) {
  std::string dir = AppDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string bin = "/bin/";
  if (dir.size() >= bin.size() && dir.compare(dir.size() - bin.size(), bin.size(), bin) == 0) {
    return dir.substr(0, dir.size() - bin.size()) + "/share/quorvel/";
  }
  return dir + "../share/quorvel/";
}

bool inBinFolder(const std::string& AppDir) {
  const std::string bin = "/bin/";
  return AppDir.size() >= bin.size() && AppDir.compare(AppDir.size() - bin.size(), bin.size(), bin) == 0;
}

// `name` beside the program when `found` there, else installed when found
// there, else where a user should find it.
std::string shippedPath(const std::string& AppDir, const std::string& name, bool (*found)(const std::string&)) {
  const std::string beside = AppDir + name;
  const std::string installed = installedDataDir(AppDir) + name;
  if (found(beside)) return beside;
  if (found(installed)) return installed;
  return inBinFolder(AppDir) ? installed : beside;
}

}  // namespace

std::string shippedFilePath(const std::string& AppDir, const std::string& fileName) {
  return shippedPath(AppDir, fileName, isFile);
}

std::string samplesFolderPath(const std::string& AppDir) { return shippedPath(AppDir, kSamplesFolder, isFolder); }

std::string samplesFolderMissingMessage(const std::string& path) {
  return "Cannot find the samples folder " + utf8ToCp1252(path) + ".";
}

std::string helpFilePath(const std::string& AppDir, const std::string& baseName) {
  return shippedFilePath(AppDir, baseName + ".html");
}

std::string manualFilePath(const std::string& AppDir) { return shippedFilePath(AppDir, kManualFileName); }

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
