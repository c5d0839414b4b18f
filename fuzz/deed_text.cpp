// The deed text reader on any bytes, with the rows the calls make and the
// legal description dialog's form: every call and passage inside the text,
// every uncertain call with its reason, every length and the stated area
// finite, the rows within the table, the form's marks inside the text box,
// and the reader's work bounded by the text's length.
#include "deedtext/deed_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/deed_text_form.h"
#include "deedtext/deed_rows.h"
#include "support/fuzz_ports.h"

using namespace quorvel;
using namespace quorvel::deedtext;

namespace {

// The reader's steps per character of text, with room above what the longest
// adversarial texts of the tests need.
constexpr uint64_t kWorkPerCharacter = 400;

bool finite(const std::optional<Length>& l) { return !l || std::isfinite(l->value); }
bool finite(const std::optional<Angle>& a) {
  return !a || (std::isfinite(a->deg) && std::isfinite(a->min) && std::isfinite(a->sec));
}
bool finite(const std::optional<Bearing>& b) { return !b || finite(std::optional<Angle>(b->angle)); }

void checkReading(const DeedReading& r) {
  const size_t n = r.text.size();
  if (r.work > kWorkPerCharacter * (n + 1)) fuzz::fail("the reader's work outgrew the text");
  for (const DeedCall& c : r.calls) {
    if (c.start > c.end || c.end > n) fuzz::fail("a call's words lie outside the text");
    if (c.uncertain && c.reason.empty()) fuzz::fail("an uncertain call without a reason");
    if (!finite(c.distance) || !finite(c.radius) || !finite(c.arc) || !finite(c.chord))
      fuzz::fail("a length that is not finite");
    if (!finite(c.bearing) || !finite(c.chordBearing) || !finite(c.startTangent) || !finite(c.delta))
      fuzz::fail("an angle that is not finite");
  }
  if (r.statedArea) {
    if (r.statedArea->start > r.statedArea->end || r.statedArea->end > n)
      fuzz::fail("the stated area's words lie outside the text");
    if (!std::isfinite(r.statedArea->value)) fuzz::fail("a stated area that is not finite");
  }
  for (const Passage& p : r.unread) {
    if (p.start > p.end || p.end > n) fuzz::fail("an unread passage lies outside the text");
  }
  for (const Unit unit : {Unit::Feet, Unit::Meters}) {
    const DeedRows rows = deedRows(r, unit);
    if (rows.rows.size() > static_cast<size_t>(kTableRows)) fuzz::fail("more rows than the table holds");
    if (rows.firstRow.size() != r.calls.size()) fuzz::fail("a call without its row index");
    for (int first : rows.firstRow) {
      if (first >= static_cast<int>(rows.rows.size())) fuzz::fail("a call's row beyond the rows");
    }
  }
}

void checkForm(std::string_view utf8) {
  DeedTextForm form(Unit::Feet);
  form.setText(utf8);
  // The text box's length in UTF-16 code units.
  size_t boxLength = 0;
  for (char32_t c : form.reading().text) boxLength += c > 0xFFFF ? 2 : 1;
  const auto inside = [&](const TextSpan& s) { return s.start <= s.end && s.end <= boxLength; };
  for (size_t i = 0; i < form.lines().size(); ++i) {
    const TextSpan s = form.highlight(static_cast<int>(i));
    if (!inside(s)) fuzz::fail("a highlight outside the text box");
    if (form.lines()[i].cells.size() != DeedColumnCount) fuzz::fail("a table line without its cells");
    if (s.end > s.start && form.lineAt(s.start) < 0) fuzz::fail("a line's first word belongs to no line");
  }
  for (const TextSpan& s : form.uncertainSpans())
    if (!inside(s)) fuzz::fail("an uncertain mark outside the text box");
  for (const TextSpan& s : form.unreadSpans())
    if (!inside(s)) fuzz::fail("an unread mark outside the text box");
  form.setUnit(Unit::Meters);
  (void)form.summary();
  (void)form.header();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const DeedReading reading = readDeedBytes(bytes);
  checkReading(reading);
  // The dialog's text is UTF-8 whatever the bytes were.
  checkForm(toUtf8(reading.text));
  return 0;
}
