// The redraw pipeline on a fuzzed course table: the bytes are read as a map
// data file (so a failing input opens in the program and in quorvel-cli),
// then the row pass, rescaling, drawMap and the end marker run through the
// redraw driver, every map command after it, the course descriptions, the
// legal description in every style, and a print pass with balancing and
// reference points. Failures must end as the
// program's own messages; no coordinate handed to a surface may be NaN or
// infinite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "output/course_text.h"
#include "output/legal_description.h"
#include "render/map_figures.h"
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

  map.dialogs.show(driver.redrawMap());
  map.dialogs.show(MapFigures(driver).gap());
  map.dialogs.show(MapFigures(driver).perimeter());
  map.dialogs.show(MapFigures(driver).acres());
  map.dialogs.show(MapFigures(driver).hectares());
  map.dialogs.show(MapFigures(driver).area());

  CourseList& list = driver.courseList();
  (void)courseListText(table, list);
  if (table.rowExtent() < 0 || table.rowExtent() > kTableRows) fuzz::fail("RowExtent out of range");

  // The legal description of the list: written whole or refused with its
  // reason, never with a figure that is no number.
  for (DescriptionStyle style : {DescriptionStyle::Words, DescriptionStyle::Symbols, DescriptionStyle::Abbreviated}) {
    const LegalDescription d = legalDescription(table, list, driver.scale().unit, style);
    if (d.failure.empty() == d.lots.empty()) fuzz::fail("a legal description neither written nor refused");
    for (const std::string& lot : d.lots) {
      if (lot.empty() || lot.back() != '.') fuzz::fail("a lot's paragraph without its full stop");
      for (const char* bad : {"nan", "inf", "NAN", "INF"})
        if (lot.find(bad) != std::string::npos) fuzz::fail("a figure of the legal description is no number");
    }
  }

  // The map printout's pass: every operation on the printer too.
  fuzz::NullSurface printer(kPageWidth, kPageHeight);
  driver.printOptions().balanceGap = 1;
  driver.printOptions().referencePoints = 1;
  driver.setPrinter(&printer);
  driver.state().printPass = true;
  map.dialogs.show(driver.redrawMap());
  driver.state().printPass = false;
  driver.setPrinter(nullptr);
  map.dialogs.show(driver.redrawMap());
  return 0;
}
