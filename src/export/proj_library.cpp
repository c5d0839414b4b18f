#include "export/proj_library.h"

#include <dlfcn.h>

#include <mutex>

#include "export/export_file.h"

#ifndef QUORVEL_PROJ_SONAME
#error "the build names the PROJ library to open (QUORVEL_PROJ_SONAME)"
#endif

namespace quorvel {

namespace {

const std::string kCannotStart = "the coordinate transformations cannot start: ";

template <typename F>
void bind(void* handle, F& to, const char* name) {
  void* symbol = dlsym(handle, name);
  if (!symbol) throw ExportError(kCannotStart + "PROJ has no " + name);
  to = reinterpret_cast<F>(symbol);
}

}  // namespace

ProjLibrary openProjLibrary(const std::string& soname) {
  // Never closed: the process keeps PROJ once it has paid for it.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw ExportError(kCannotStart + (why ? std::string(why) : soname + " cannot be opened"));
  }
  ProjLibrary p;
  bind(handle, p.contextCreate, "proj_context_create");
  bind(handle, p.contextDestroy, "proj_context_destroy");
  bind(handle, p.contextErrno, "proj_context_errno");
  bind(handle, p.contextErrnoString, "proj_context_errno_string");
  bind(handle, p.contextSetEnableNetwork, "proj_context_set_enable_network");
  bind(handle, p.logLevel, "proj_log_level");
  bind(handle, p.create, "proj_create");
  bind(handle, p.destroy, "proj_destroy");
  bind(handle, p.getType, "proj_get_type");
  bind(handle, p.crsGetCoordinateSystem, "proj_crs_get_coordinate_system");
  bind(handle, p.csGetAxisInfo, "proj_cs_get_axis_info");
  bind(handle, p.createCrsToCrsFromPj, "proj_create_crs_to_crs_from_pj");
  bind(handle, p.normalizeForVisualization, "proj_normalize_for_visualization");
  bind(handle, p.trans, "proj_trans");
  bind(handle, p.coord, "proj_coord");
  bind(handle, p.todeg, "proj_todeg");
  bind(handle, p.crsGetGeodeticCrs, "proj_crs_get_geodetic_crs");
  bind(handle, p.asProjString, "proj_as_proj_string");
  bind(handle, p.factors, "proj_factors");
  bind(handle, p.errnoOf, "proj_errno");
  bind(handle, p.torad, "proj_torad");
  return p;
}

const ProjLibrary& projLibrary() {
  static std::mutex lock;
  static ProjLibrary library;
  static bool opened = false;
  const std::lock_guard<std::mutex> hold(lock);
  if (!opened) {
    library = openProjLibrary(QUORVEL_PROJ_SONAME);
    opened = true;
  }
  return library;
}

}  // namespace quorvel
