// The DXF drawing in memory against dxflib's own file writer: the same bytes,
// group by group and drawing by drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "export/dxf_buffer.h"
#include "export/dxf_export.h"
#include "export_fixture.h"

namespace quorvel {
namespace {

using test::contents;
using test::Redrawn;
using test::TempDir;

// What dxflib's file writer makes of `write`, and what the buffer makes.
template <typename Write>
void expectSameBytes(Write write, const std::string& what) {
  TempDir dir;
  const std::string file = dir.file("dxflib.dxf");
  {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> theirs(dxf.out(file.c_str(), kDxfVersion));
    ASSERT_TRUE(theirs);
    write(dxf, *theirs);
    theirs->close();
  }
  DL_Dxf dxf;
  DxfBuffer ours(kDxfVersion);
  write(dxf, ours);
  EXPECT_EQ(ours.bytes(), contents(file)) << what;
}

TEST(DxfBuffer, EveryKindOfGroupAsDxflibWritesIt) {
  // dxflib's own writer overruns its buffer for reals beyond about 1e239:
  // those are held to it in the test below.
  const double reals[] = {0.0,
                          -0.0,
                          1,
                          -1,
                          0.1,
                          1.5,
                          123.456,
                          -2875.0000001,
                          1e-7,
                          1e-17,
                          1e-300,
                          5e-324,
                          2.0 / 3,
                          -1234567.123456789,
                          0.30000000000000004,
                          100,
                          1e16,
                          12345678901234567.0,
                          1e200,
                          -9.999999999999999e22,
                          std::numeric_limits<double>::infinity()};
  const int codes[] = {0, 1, 5, 9, 10, 42, 99, 100, 370, 999, 1071};
  expectSameBytes(
      [&](DL_Dxf&, DL_WriterA& w) {
        for (int gc : codes) {
          for (double v : reals) w.dxfReal(gc, v);
          for (int v : {0, 7, -3, 255, 2147483647, -2147483647 - 1}) {
            w.dxfInt(gc, v);
            w.dxfHex(gc, v);
          }
          w.dxfBool(gc, true);
          w.dxfBool(gc, false);
          w.dxfString(gc, "AcDbEntity");
          w.dxfString(gc, std::string("N 45%%d30'15\" E 100.00"));
          w.dxfString(gc, "");
        }
        // The composite groups dxflib builds from them.
        w.sectionEntities();
        w.entityAttributes(DL_Attributes("BOUNDARY", 256, -1, "BYLAYER", 1.0));
        w.sectionEnd();
        w.dxfEOF();
      },
      "the groups");
}

TEST(DxfBuffer, DrawingsAsDxflibWritesThem) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Redrawn r(k);
    for (Unit unit : {Unit::Feet, Unit::Meters}) {
      expectSameBytes([&](DL_Dxf& dxf, DL_WriterA& w) { drawDxf(r.ground(), r.list(), unit, dxf, w); },
                      "sample " + std::to_string(k));
    }
  }
}

// The exports' reals: the fewest decimals that read back as the same
// double, a whole number with ".0"; every other group as dxflib writes it.
TEST(DxfBuffer, ShortestRealsReadBackAsTheSameDouble) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0, "0.0"},
               {-0.0, "0.0"},
               {1, "1.0"},
               {-1000, "-1000.0"},
               {0.1, "0.1"},
               {707.10678118654755, "707.1067811865476"},
               {844281.08, "844281.08"},
               {1e-7, "0.0000001"},
               {2.0 / 3, "0.6666666666666666"}};
  for (const auto& c : cases) {
    DxfBuffer b(kDxfVersion, DxfBuffer::Reals::Shortest);
    b.dxfReal(10, c.value);
    EXPECT_EQ(b.bytes(), std::string(" 10\n") + c.text + "\n") << c.value;
    EXPECT_EQ(std::stod(c.text), c.value + 0.0) << c.value;
  }
  DxfBuffer shortest(kDxfVersion, DxfBuffer::Reals::Shortest), dxflib(kDxfVersion);
  for (DxfBuffer* b : {&shortest, &dxflib}) {
    b->dxfInt(70, 7);
    b->dxfString(8, "BOUNDARY");
  }
  EXPECT_EQ(shortest.bytes(), dxflib.bytes());
}

TEST(DxfBuffer, TheFileIsTheDrawingWrittenOnce) {
  Redrawn r(3);
  TempDir dir;
  const std::string path = dir.file("lot.dxf");
  writeDxf(r.ground(), r.list(), Unit::Feet, path);
  DL_Dxf dxf;
  DxfBuffer drawing(kDxfVersion, DxfBuffer::Reals::Shortest);
  drawDxf(r.ground(), r.list(), Unit::Feet, dxf, drawing);
  EXPECT_EQ(contents(path), drawing.bytes());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"lot.dxf"});
  EXPECT_EQ(drawing.bytes().compare(drawing.bytes().size() - 4, 4, "EOF\n"), 0);
}

}  // namespace
}  // namespace quorvel
