#include "scan/scan_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "core/program_folder.h"

namespace quorvel::scan {

namespace {

struct Loaded {
  ScanEngines* engines = nullptr;
  std::string problem;
};

Loaded load(const std::string& path) {
  Loaded out;
  std::vector<std::string> candidates;
  if (!path.empty()) {
    candidates.push_back(path);
  } else {
    const std::string folder = programFolder();
    candidates.push_back(folder + kScanModuleName);
    candidates.push_back(folder + kModulesFromProgram + kScanModuleName);
  }
  std::string why;
  for (const std::string& file : candidates) {
    if (::access(file.c_str(), R_OK) != 0) continue;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* e = ::dlerror();
      why = e ? e : "cannot be loaded";
      continue;
    }
    using Entry = ScanEngines* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "quorvelScanEngines"));
    if (!entry) {
      why = "it has no entry point";
      continue;
    }
    out.engines = entry();
    return out;
  }
  out.problem = "Scanned deeds cannot be read: the recognition module " + std::string(kScanModuleName) +
                (why.empty() ? " is not installed." : " cannot be loaded (" + why + ").");
  return out;
}

}  // namespace

ScanEngines* loadScanEngines(std::string& problem, const std::string& path) {
  // The module stays loaded for the rest of the run (its engines are kept by
  // whoever read a page); a second call hands out the same engines.
  static std::mutex mutex;
  static Loaded loaded;
  static bool tried = false;
  std::lock_guard<std::mutex> lock(mutex);
  if (!tried || !loaded.engines) {
    loaded = load(path);
    tried = true;
  }
  problem = loaded.problem;
  return loaded.engines;
}

}  // namespace quorvel::scan
