// PROJ is opened on demand: the program's copy is opened once and answers
// through the declared entry points; a library that cannot be opened is an
// export error that says so, not a crash at start-up.
#include <gtest/gtest.h>

#include "export/export_file.h"
#include "export/proj_library.h"

namespace quorvel {
namespace {

TEST(ProjLibrary, OpensOnceAndCalls) {
  const ProjLibrary& first = projLibrary();
  EXPECT_EQ(&first, &projLibrary());
  EXPECT_DOUBLE_EQ(first.todeg(3.14159265358979323846), 180.0);
  PJ_CONTEXT* ctx = first.contextCreate();
  ASSERT_NE(ctx, nullptr);
  first.logLevel(ctx, PJ_LOG_NONE);
  PJ* op = first.create(ctx, "+proj=merc +ellps=WGS84");
  ASSERT_NE(op, nullptr);
  // One radian east on the equator: the ellipsoid's major semi-axis.
  const PJ_COORD c = first.trans(op, PJ_FWD, first.coord(1.0, 0.0, 0, 0));
  EXPECT_NEAR(c.xy.x, 6378137.0, 1e-6);
  EXPECT_NEAR(c.xy.y, 0.0, 1e-6);
  first.destroy(op);
  first.contextDestroy(ctx);
}

TEST(ProjLibrary, ALibraryThatCannotBeOpenedIsAnExportError) {
  try {
    openProjLibrary("libquorvel-no-such-proj.so.0");
    FAIL() << "no error";
  } catch (const ExportError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("the coordinate transformations cannot start: ", 0), 0u) << what;
    EXPECT_NE(what.find("libquorvel-no-such-proj.so.0"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace quorvel
