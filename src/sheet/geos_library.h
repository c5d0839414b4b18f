// GEOS, the polygon arithmetic of the sheets, through its C API (the
// library's stable interface) and its reentrant functions only.
//
// The library (libgeos_c.so.1, or the file QUORVEL_GEOS_LIBRARY names) is
// opened when a sheet's report first needs it, not when the program starts: the commands and windows that never lay out
// a sheet never load it. Each report works in a context of its own (GeosContext), so reports on different threads share
// nothing.
#pragma once

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <memory>
#include <string>

namespace quorvel::sheet {

// The functions the sheets call, found in the library by name.
#define QUORVEL_GEOS_FUNCTIONS(F)          \
  F(GEOS_init_r)                           \
  F(GEOS_finish_r)                         \
  F(GEOSContext_setErrorMessageHandler_r)  \
  F(GEOSContext_setNoticeMessageHandler_r) \
  F(GEOSCoordSeq_copyFromBuffer_r)         \
  F(GEOSCoordSeq_copyToBuffer_r)           \
  F(GEOSCoordSeq_getSize_r)                \
  F(GEOSGeom_createLinearRing_r)           \
  F(GEOSGeom_createPolygon_r)              \
  F(GEOSGeom_createCollection_r)           \
  F(GEOSGeom_destroy_r)                    \
  F(GEOSGeom_clone_r)                      \
  F(GEOSGeom_getCoordSeq_r)                \
  F(GEOSisValid_r)                         \
  F(GEOSisEmpty_r)                         \
  F(GEOSMakeValid_r)                       \
  F(GEOSIntersectionPrec_r)                \
  F(GEOSUnaryUnionPrec_r)                  \
  F(GEOSClipByRect_r)                      \
  F(GEOSIntersects_r)                      \
  F(GEOSGeomTypeId_r)                      \
  F(GEOSGetNumGeometries_r)                \
  F(GEOSGetGeometryN_r)                    \
  F(GEOSGetExteriorRing_r)                 \
  F(GEOSGetNumInteriorRings_r)             \
  F(GEOSGetInteriorRingN_r)                \
  F(GEOSArea_r)

struct GeosApi {
#define QUORVEL_GEOS_MEMBER(name) decltype(&::name) name = nullptr;
  QUORVEL_GEOS_FUNCTIONS(QUORVEL_GEOS_MEMBER)
#undef QUORVEL_GEOS_MEMBER
};

// The library's functions, loaded once (safe from any thread); null when the
// library or one of them cannot be found, `why` then says what is missing.
const GeosApi* geosApi(std::string& why);

// A context of the reentrant API; its last error message is kept.
class GeosContext {
 public:
  // `api` must not be null.
  explicit GeosContext(const GeosApi& api);
  ~GeosContext();
  GeosContext(const GeosContext&) = delete;
  GeosContext& operator=(const GeosContext&) = delete;

  const GeosApi& api() const { return api_; }
  GEOSContextHandle_t handle() const { return handle_; }
  // The library's last complaint; "" when it made none.
  const std::string& lastError() const { return lastError_; }

  // A geometry that the context destroys when it goes.
  struct Deleter {
    const GeosContext* context;
    void operator()(GEOSGeometry* g) const { context->api_.GEOSGeom_destroy_r(context->handle_, g); }
  };
  using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;
  Geometry own(GEOSGeometry* g) const { return Geometry(g, Deleter{this}); }

 private:
  static void onError(const char* message, void* self);

  const GeosApi& api_;
  GEOSContextHandle_t handle_ = nullptr;
  std::string lastError_;
};

}  // namespace quorvel::sheet
