#include "cli/cli_painter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#ifndef QUORVEL_PAINTER_FROM_BIN
#error "the build names the painter module's folder relative to the executable's (QUORVEL_PAINTER_FROM_BIN)"
#endif

namespace quorvel::cli {

namespace {

std::atomic<Painter*> chosen{nullptr};
void* module = nullptr;  // the opened module, if any

// The folder of the executable, links resolved; "" when it cannot be told.
std::string executableFolder() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

Painter& openModule() {
  // By its full path: beside the executable (the build), else in the folder
  // it is installed to. A bare name would be looked for along the run path
  // of whoever calls dlopen, which under a sanitizer is the sanitizer's
  // library. Never closed: the painter and its application live until the
  // process ends.
  const std::string folder = executableFolder();
  void* handle = nullptr;
  std::string why = "the folder of quorvel-cli cannot be told";
  for (const std::string& place : {folder, folder + "/" + QUORVEL_PAINTER_FROM_BIN}) {
    if (folder.empty()) break;
    const std::string path = place + "/" + kPainterModule;
    if (access(path.c_str(), F_OK) != 0) {
      why = std::string(kPainterModule) + " is neither beside quorvel-cli nor in " + QUORVEL_PAINTER_FROM_BIN;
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
