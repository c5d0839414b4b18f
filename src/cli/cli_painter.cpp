#include "cli/cli_painter.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace quorvel::cli {

namespace {

std::atomic<Painter*> chosen{nullptr};

Painter& openModule() {
  // Never closed: the painter and its application live until the process
  // ends. The loader looks for the module along the executable's run path.
  void* handle = dlopen(kPainterModule, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw UsageError(std::string("the painting commands are not available: ") +
                     (why ? why : "the module cannot be opened"));
  }
  using Entry = Painter* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kPainterEntry));
  Painter* p = entry ? entry() : nullptr;
  if (!p) throw UsageError(std::string("the painting commands are not available: ") + kPainterModule + " is damaged");
  return *p;
}

}  // namespace

Painter& painter() {
  static std::mutex lock;
  const std::lock_guard<std::mutex> hold(lock);
  if (Painter* p = chosen.load()) return *p;
  Painter& opened = openModule();
  chosen.store(&opened);
  return opened;
}

void usePainter(Painter& linkedIn) { chosen.store(&linkedIn); }

}  // namespace quorvel::cli
