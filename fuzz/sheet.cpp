// The sheet file reader and what the sheet does with what it read: the bytes
// are read as a .qsheet; a sheet that reads is written again and must read
// back as the same sheet, then laid out and reported, each description one
// of a few fixed ones chosen by its file name (a lot of the block of four,
// a lot with a curve, one of two lots, one that cannot be drawn). The
// placement's ties, alignments, rotations and positions are the fuzzer's.
// Wherever the positions are numbers, no NaN or infinity may come out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/course_table.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_report.h"
#include "support/fuzz_ports.h"

using namespace quorvel;
using namespace quorvel::sheet;

namespace {

CourseTable tableOf(const std::vector<std::vector<std::string>>& rows) {
  CourseTable t;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t f = 0; f < rows[r].size(); ++f) t.setCell(static_cast<int>(r), static_cast<int>(f) + 1, rows[r][f]);
  }
  t.getHighest();
  return t;
}

const std::vector<LoadedDeed>& descriptions() {
  static const std::vector<LoadedDeed> deeds = [] {
    std::vector<LoadedDeed> out;
    out.push_back(deedFromTable(tableOf({{"N", "30", "0", "0", "E", "90"},
                                         {"S", "60", "0", "0", "E", "150"},
                                         {"S", "30", "0", "0", "W", "90"},
                                         {"N", "60", "0", "0", "W", "150"}}),
                                Unit::Feet, Unit::Feet));
    out.push_back(deedFromTable(tableOf({{"N", "", "", "", "", "100"},
                                         {"E", "", "", "", "", "100"},
                                         {"S", "", "", "", "", "", "100", "100", "R"},
                                         {"W", "", "", "", "", "100"}}),
                                Unit::Feet, Unit::Feet));
    out.push_back(deedFromTable(tableOf({{"N", "", "", "", "", "50"},
                                         {"E", "", "", "", "", "50"},
                                         {"S", "", "", "", "", "50"},
                                         {"", "", "", "", "", "", "", "", "", "C"},
                                         {"", "", "", "", "", "", "", "", "", "N"},
                                         {"E", "", "", "", "", "30"},
                                         {"S", "", "", "", "", "40"},
                                         {"", "", "", "", "", "", "", "", "", "C"}}),
                                Unit::Meters, Unit::Feet));
    out.push_back(deedFromTable(tableOf({{"N", "", "", "", "", "abc"}}), Unit::Feet, Unit::Feet));
    return out;
  }();
  return deeds;
}

bool finite(GroundPoint p) { return std::isfinite(p.east) && std::isfinite(p.north); }

void checkPiece(const Piece& piece) {
  if (!std::isfinite(piece.area) || piece.area < 0) fuzz::fail("a piece's area is no number or below 0");
  for (GroundPoint p : piece.outline) {
    if (!finite(p)) fuzz::fail("a piece's outline holds a point that is no number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SheetRead read = readSheet(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.sheet) {
    if (read.failure.empty()) fuzz::fail("a sheet refused without a reason");
    return 0;
  }
  Sheet sheet = *read.sheet;
  // Written and read again, it is the same sheet (rotations to the
  // hundredth of a second the file keeps).
  SheetRead again = readSheet(writeSheet(sheet));
  if (!again.sheet || !again.notes.empty()) fuzz::fail("a written sheet does not read back whole");
  if (again.sheet->entries.size() != sheet.entries.size()) fuzz::fail("a written sheet lost descriptions");
  for (size_t i = 0; i < sheet.entries.size(); ++i) {
    if (std::fabs(again.sheet->entries[i].rotation - sheet.entries[i].rotation) >
        0.006 / 3600 * (1 + std::fabs(sheet.entries[i].rotation)))
      fuzz::fail("a written rotation reads back otherwise");
    again.sheet->entries[i].rotation = sheet.entries[i].rotation;
  }
  if (!(*again.sheet == sheet)) fuzz::fail("a written sheet reads back otherwise");

  // At most a few dozen descriptions: the report's work grows with them.
  if (sheet.entries.size() > 40) sheet.entries.resize(40);
  bool reasonable = true;
  std::vector<LoadedDeed> deeds;
  for (const SheetEntry& e : sheet.entries) {
    size_t h = 0;
    for (char c : e.file) h = h * 31 + static_cast<unsigned char>(c);
    deeds.push_back(descriptions()[h % descriptions().size()]);
    if (e.at && (std::fabs(e.at->east) > 1e9 || std::fabs(e.at->north) > 1e9)) reasonable = false;
    if (!std::isfinite(e.rotation) || std::fabs(e.rotation) > 1e9) reasonable = false;
  }
  const SheetLayout layout = layOut(sheet, deeds);
  if (layout.deeds.size() != sheet.entries.size()) fuzz::fail("the layout lost descriptions");
  if (!reasonable) return 0;
  for (const PlacedDeed& d : layout.deeds) {
    for (const PlacedLot& lot : d.lots) {
      for (GroundPoint p : lot.outline) {
        if (!finite(p)) fuzz::fail("a placed lot holds a point that is no number");
      }
    }
  }
  const SheetReport report = reportSheet(layout);
  for (const Overlap& o : report.overlaps) checkPiece(o.piece);
  for (const SheetGap& g : report.gaps) checkPiece(g.piece);
  for (const CommonLine& l : report.commonLines) {
    if (!std::isfinite(l.bearingDifferenceSeconds) || std::fabs(l.bearingDifferenceSeconds) > 3600 + 1e-6)
      fuzz::fail("a common line's bearings differ by more than the tolerance");
  }
  return 0;
}
