// The redraw pipeline on a fuzzed course table: the bytes are read as a map
// data file (so a failing input opens in the program and in quorvel-cli),
// then the row pass, rescaling, drawmap and the end marker run through the
// redraw driver, every map command after it, the course descriptions, and a
// print pass with balancing and reference points. Failures must end as the
// program's own messages; no coordinate handed to a surface may be NaN or
// infinite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "output/course_text.h"
#include "support/fuzz_map.h"

using namespace quorvel;

namespace {
// A letter-size page, in twips.
constexpr double kPageWidth = 12240, kPageHeight = 15840;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::NullSurface minmap(fuzz::kMapBox, fuzz::kMapBox);
  fuzz::FuzzedMap map(fuzz::asText(data, size), minmap);
  CourseTable& table = map.table;
  RedrawDriver& driver = map.driver;

  driver.mindraw();
  driver.mnuGap();
  driver.mnuPeri();
  driver.mnuAcres();
  driver.mnuHectares();
  driver.calculateArea();

  CourseList& list = driver.courseList();
  (void)courseListText(table, list);
  if (table.RowExtent() < 0 || table.RowExtent() > kTableRows) fuzz::fail("RowExtent out of range");

  // The map printout's pass: every operation on the printer too.
  fuzz::NullSurface printer(kPageWidth, kPageHeight);
  driver.printOptions().BalanceGap = 1;
  driver.printOptions().ReferencePoints = 1;
  driver.setPrinter(&printer);
  driver.state().PrintPass = true;
  driver.mindraw();
  driver.state().PrintPass = false;
  driver.setPrinter(nullptr);
  driver.mindraw();
  return 0;
}
