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

#include "io/map_file.h"
#include "output/course_text.h"
#include "render/redraw_driver.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

namespace {
// The main window's map box and a letter-size page, in twips.
constexpr double kMapBox = 4095;
constexpr double kPageWidth = 12240, kPageHeight = 15840;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MapFileData file = readMapData(fuzz::asText(data, size));
  CourseTable table;
  putRows(file, table);
  table.gethighest();

  fuzz::NullSurface minmap(kMapBox, kMapBox);
  fuzz::AnsweringDialogs dialogs;
  fuzz::KeptLabels labels;
  RedrawDriver driver(table, minmap, dialogs, labels);
  driver.setUnit(file.unit.value_or(Unit::Feet));
  driver.setScaleText(file.scaleText.value_or("Standard"));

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
