// dxflib's ASCII writer with its file replaced by a string in memory.
//
// dxflib's own writer flushes its file after every real number: a drawing of
// the full table took 4,783 write calls, half its time in the kernel, and
// went to a temporary file that was then read back. This one keeps the
// drawing in one buffer, written to its file in one go (export/export_file.h),
// and formats every group exactly as dxflib's writer does: the group code
// right-aligned in three columns, reals with 16 decimals less their trailing
// zeros (one kept), hexadecimal in capitals, one value a line, in the C
// locale whatever the user's.
#pragma once

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <string>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

// The version of every drawing: AutoCAD 2000, the one dxflib's DL_Dxf
// starts with (the drawing is made without its out(), which would set it).
inline constexpr DL_Codes::version kDxfVersion = DL_Codes::AC1015;

// dxflib's drawing functions take its ASCII writer: this is one, whose file
// is never opened (every write it makes goes to the buffer).
class DxfBuffer : public DL_WriterA {
 public:
  // How a real is written: as dxflib's writer writes it (16 decimals, less
  // the zeros after the last significant one: 707.1067811865475505, digits
  // beyond what the double holds), or in the fewest decimals that read back
  // as the same double (707.1067811865476), a whole number with ".0", which
  // the exports write.
  enum class Reals { AsDxflib, Shortest };
  explicit DxfBuffer(DL_Codes::version version, Reals reals = Reals::AsDxflib);

  void dxfReal(int gc, double value) const override;
  void dxfInt(int gc, int value) const override;
  void dxfHex(int gc, int value) const override;
  void dxfString(int gc, const char* value) const override;
  void dxfString(int gc, const std::string& value) const override;

  const std::string& bytes() const { return bytes_; }

 private:
  void groupCode(int gc) const;
  Reals reals_;

  // dxflib's writing functions are const: the buffer is what they change.
  mutable std::string bytes_;
};

// The drawing of writeDxf (export/dxf_export.h) through `dw`: a DxfBuffer,
// or dxflib's own file writer that `dxf` made.
void drawDxf(const GroundTraverse& ground, const CourseList& list, Unit unit, DL_Dxf& dxf, DL_WriterA& dw);

}  // namespace quorvel
