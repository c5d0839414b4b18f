// PROJ, opened the first time a GeoJSON or KML export asks for it. PROJ
// brings its coordinate database, curl and TLS with it (some thirty shared
// libraries and several megabytes); linked into the program, every start of
// the window and of quorvel-cli would load them for the two geographic
// exports alone.
#pragma once

#include <proj.h>

#include <string>

namespace quorvel {

// The entry points of libproj the exports call, each of the type proj.h
// declares, so a mismatch with the installed headers does not compile.
struct ProjLibrary {
  decltype(&::proj_context_create) contextCreate = nullptr;
  decltype(&::proj_context_destroy) contextDestroy = nullptr;
  decltype(&::proj_context_errno) contextErrno = nullptr;
  decltype(&::proj_context_errno_string) contextErrnoString = nullptr;
  decltype(&::proj_context_set_enable_network) contextSetEnableNetwork = nullptr;
  decltype(&::proj_log_level) logLevel = nullptr;
  decltype(&::proj_create) create = nullptr;
  decltype(&::proj_destroy) destroy = nullptr;
  decltype(&::proj_get_type) getType = nullptr;
  decltype(&::proj_crs_get_coordinate_system) crsGetCoordinateSystem = nullptr;
  decltype(&::proj_cs_get_axis_info) csGetAxisInfo = nullptr;
  decltype(&::proj_create_crs_to_crs_from_pj) createCrsToCrsFromPj = nullptr;
  decltype(&::proj_normalize_for_visualization) normalizeForVisualization = nullptr;
  decltype(&::proj_trans) trans = nullptr;
  decltype(&::proj_coord) coord = nullptr;
  decltype(&::proj_todeg) todeg = nullptr;
  // The grid's scale factor and convergence at the point of beginning.
  decltype(&::proj_crs_get_geodetic_crs) crsGetGeodeticCrs = nullptr;
  decltype(&::proj_as_proj_string) asProjString = nullptr;
  decltype(&::proj_factors) factors = nullptr;
  decltype(&::proj_errno) errnoOf = nullptr;
  decltype(&::proj_torad) torad = nullptr;
};

// The library opened by `soname` (the default: the one the program was built
// against, found where the dynamic loader finds every library). Throws
// ExportError "the coordinate transformations cannot start: ..." when it
// cannot be opened or lacks an entry point.
ProjLibrary openProjLibrary(const std::string& soname);

// The program's one copy, opened on the first call (thread-safe); later calls
// return it at once. Throws as openProjLibrary, on every call while it fails.
const ProjLibrary& projLibrary();

}  // namespace quorvel
