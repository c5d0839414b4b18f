#include "cli/cli_painter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "core/program_folder.h"

namespace quorvel::cli {

namespace {

std::atomic<Painter*> chosen{nullptr};
void* module = nullptr;  // the opened module, if any

Painter& openModule() {
  // By its full path: beside the executable (the build), else in the folder
  // it is installed to. A bare name would be looked for along the run path
  // of whoever calls dlopen, which under a sanitizer is the sanitizer's
  // library. Never closed: the painter and its application live until the
  // process ends.
  const std::string folder = programFolder();
  void* handle = nullptr;
  std::string why = "the folder of quorvel-cli cannot be told";
  for (const std::string& place : {folder, folder + kModulesFromProgram}) {
    if (folder.empty()) break;
    const std::string path = place + kPainterModule;
    if (access(path.c_str(), F_OK) != 0) {
      why = std::string(kPainterModule) + " is neither beside quorvel-cli nor in " + kModulesFromProgram;
      continue;
    }
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    const char* error = dlerror();
    why = error ? error : path + " cannot be opened";
    break;
  }
  if (!handle) throw UsageError("the painting commands are not available: " + why);
  module = handle;
  using Entry = Painter* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kPainterEntry));
  Painter* p = entry ? entry() : nullptr;
  if (!p) throw UsageError(std::string("the painting commands are not available: ") + kPainterModule + " is damaged");
  return *p;
}

std::mutex painterLock;

}  // namespace

Painter& painter() {
  const std::lock_guard<std::mutex> hold(painterLock);
  if (Painter* p = chosen.load()) return *p;
  Painter& opened = openModule();
  chosen.store(&opened);
  return opened;
}

void closePainter() {
  const std::lock_guard<std::mutex> hold(painterLock);
  if (!module) return;
  using Close = void (*)();
  if (auto close = reinterpret_cast<Close>(dlsym(module, kPainterClose))) close();
  chosen.store(nullptr);
  module = nullptr;
}

void usePainter(Painter& linkedIn) { chosen.store(&linkedIn); }

}  // namespace quorvel::cli
