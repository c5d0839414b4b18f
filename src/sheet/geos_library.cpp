#include "sheet/geos_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace quorvel::sheet {

namespace {

struct Loaded {
  GeosApi api;
  bool ok = false;
  std::string why;
};

Loaded load() {
  Loaded out;
  // The library's own name first (libgeos-c1v5), then the name of its
  // development link; QUORVEL_GEOS_LIBRARY names another (a GEOS built
  // elsewhere).
  void* library = nullptr;
  std::string tried;
  std::vector<std::string> names = {"libgeos_c.so.1", "libgeos_c.so"};
  if (const char* own = std::getenv("QUORVEL_GEOS_LIBRARY"); own && *own) names = {own};
  for (const std::string& name : names) {
    library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library) break;
    const char* error = dlerror();
    if (tried.empty() && error) tried = error;
  }
  if (!library) {
    out.why = "the polygon library GEOS (" + names.front() + ") cannot be loaded: " + tried;
    return out;
  }
  // Kept open for the rest of the run: the functions are found once.
#define QUORVEL_GEOS_FIND(name)                                                                          \
  out.api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                             \
  if (!out.api.name) {                                                                                   \
    out.why = "the polygon library GEOS is too old: it has no " #name " (GEOS 3.10 or later is needed)"; \
    return out;                                                                                          \
  }
  QUORVEL_GEOS_FUNCTIONS(QUORVEL_GEOS_FIND)
#undef QUORVEL_GEOS_FIND
  out.ok = true;
  return out;
}

}  // namespace

const GeosApi* geosApi(std::string& why) {
  static const Loaded kLoaded = load();
  if (!kLoaded.ok) {
    why = kLoaded.why;
    return nullptr;
  }
  return &kLoaded.api;
}

GeosContext::GeosContext(const GeosApi& api) : api_(api), handle_(api.GEOS_init_r()) {
  api_.GEOSContext_setErrorMessageHandler_r(handle_, &GeosContext::onError, this);
  // Notices (a ring that is not closed, a self-intersection) are answered
  // by the checks that follow them; they are not printed.
  api_.GEOSContext_setNoticeMessageHandler_r(handle_, nullptr, nullptr);
}

GeosContext::~GeosContext() { api_.GEOS_finish_r(handle_); }

void GeosContext::onError(const char* message, void* self) {
  static_cast<GeosContext*>(self)->lastError_ = message ? message : "";
}

}  // namespace quorvel::sheet
