#include "app/deed_text_form.h"

#include <algorithm>

#include "core/number_format.h"
#include "deedtext/length_units.h"
#include "io/cp1252_text.h"

namespace quorvel {

using namespace deedtext;

namespace {

// A passage shown in a note is cut to this many characters.
constexpr size_t kPassageShown = 60;

std::string angleText(const Angle& a) {
  return formatGeneral(a.deg) + "\xC2\xB0" + formatGeneral(a.min) + "'" + formatGeneral(a.sec) + "\"";
}

std::string roleText(CallRole role) {
  switch (role) {
    case CallRole::Tie:
      return "Tie";
    case CallRole::Boundary:
      return "Course";
    case CallRole::Reference:
      return "Reference";
  }
  return "";
}

// A missing length gives an empty text. A converted length carries no unit of its own, since the
// column headings name it.
std::string lengthText(const std::optional<Length>& l, Unit unit) {
  if (!l) return "";
  const std::optional<double> v = lengthInUnit(*l, unit);
  if (!v) return formatGeneral(l->value) + " " + unitName(l->unit);  // arpents stay as written
  return formatGeneral(*v);
}

// An empty part adds nothing, and the comma comes only after earlier text, so callers can append
// optional parts in turn without stray separators.
void appendPart(std::string& to, const std::string& part) {
  if (part.empty()) return;
  if (!to.empty()) to += ", ";
  to += part;
}

std::string curveText(const DeedCall& c, Unit unit) {
  std::string s;
  if (c.side) appendPart(s, *c.side == 'L' ? "left" : "right");
  if (c.radius) appendPart(s, "radius " + lengthText(c.radius, unit));
  if (c.chord) appendPart(s, "chord " + lengthText(c.chord, unit));
  if (c.chordBearing) appendPart(s, "chord bearing " + bearingText(*c.chordBearing));
  if (c.delta) appendPart(s, "delta " + angleText(*c.delta));
  if (c.nonTangent) {
    appendPart(s, c.startTangent ? "non-tangent, starting " + bearingText(*c.startTangent) : "non-tangent");
  }
  return s;
}

// Takes row indexes from 0 and shows them counted from 1: 2 and 4 give 3 to 5, 2 and 2 give just
// 3. A negative first row means that the call made no rows.
std::string rowsText(int first, int last) {
  if (first < 0) return "";
  if (last <= first) return std::to_string(first + 1);
  return std::to_string(first + 1) + "\xE2\x80\x93" + std::to_string(last + 1);
}

// The end is clamped to the text first and the start to that end, so substr gets a valid start and
// a length that can't wrap below zero. The cut is made on whole characters before the conversion
// to UTF-8, so it can't split one of them.
std::string passageText(const DeedReading& r, const Passage& p) {
  const size_t end = std::min(p.end, r.text.size());
  const size_t start = std::min(p.start, end);
  std::u32string_view words = std::u32string_view(r.text).substr(start, end - start);
  if (words.size() <= kPassageShown) return toUtf8(words);
  return toUtf8(words.substr(0, kPassageShown)) + "\xE2\x80\xA6";
}

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The rebuild is needed even without text: it gives utf16_ its first entry, which span counts on.
DeedTextForm::DeedTextForm(Unit windowUnit) : unit_(windowUnit == Unit::Meters ? Unit::Meters : Unit::Feet) {
  rebuild();
}

void DeedTextForm::setText(std::string_view utf8) {
  text_.assign(utf8);
  rebuild();
}

// Every unit but meters counts as feet. The comparison comes after that reduction, so a change
// between two such units doesn't read the text again.
void DeedTextForm::setUnit(Unit unit) {
  const Unit u = unit == Unit::Meters ? Unit::Meters : Unit::Feet;
  if (u == unit_) return;
  unit_ = u;
  rebuild();
}

std::vector<std::string> DeedTextForm::columns() const {
  const std::string unit = unitSymbol(unit_);
  return {"#", "Role", "Bearing", "Distance (" + unit + ")", "Curve (" + unit + ")", "Rows", "Note"};
}

void DeedTextForm::setScan(scan::ScannedDeed deed) {
  text_ = toUtf8(deed.reading.text);
  scan_ = std::make_shared<scan::ScannedDeed>(std::move(deed));
  rebuild();
}

namespace {

// The character at text box position `position` (the first one at or after
// it), given each character's position.
size_t charAt(const std::vector<size_t>& utf16, size_t position) {
  return static_cast<size_t>(std::lower_bound(utf16.begin(), utf16.end(), position) - utf16.begin());
}

std::vector<size_t> positionsOf(const std::u32string& chars) {
  std::vector<size_t> out(chars.size() + 1, 0);
  for (size_t i = 0; i < chars.size(); ++i) out[i + 1] = out[i] + (chars[i] > 0xFFFF ? 2 : 1);
  return out;
}

}  // namespace

void DeedTextForm::editText(std::string_view utf8, size_t position, size_t removed, size_t added) {
  if (!scan_) return setText(utf8);
  const std::u32string chars = decodeDeedText(utf8);
  const std::vector<size_t> now = positionsOf(chars);
  const size_t from = std::min(charAt(utf16_, position), utf16_.size() - 1);
  const size_t oldEnd = std::max(from, std::min(charAt(utf16_, position + removed), utf16_.size() - 1));
  const size_t newEnd = std::max(from, std::min(charAt(now, position + added), chars.size()));
  for (scan::WordRef& w : scan_->words) {
    if (w.end <= from) continue;
    if (w.start >= oldEnd) {
      w.start = w.start - oldEnd + newEnd;
      w.end = w.end - oldEnd + newEnd;
      continue;
    }
    // The edit touched the word: it is the user's now, and reaches over what
    // replaced its touched part.
    w.edited = true;
    const size_t end = w.end > oldEnd ? w.end - oldEnd + newEnd : newEnd;
    w.start = std::min(w.start, from);
    w.end = end;
  }
  text_.assign(utf8);
  rebuild();
}

const std::vector<scan::ScanPage>& DeedTextForm::pages() const {
  static const std::vector<scan::ScanPage> kNone;
  return scan_ ? scan_->pages : kNone;
}

std::vector<scan::PlacedBox> DeedTextForm::lineWords(int line) const {
  std::vector<scan::PlacedBox> out;
  if (!scan_ || line < 0 || line >= static_cast<int>(lines_.size())) return out;
  const DeedFormLine& l = lines_[static_cast<size_t>(line)];
  for (size_t i : scan::wordsIn(scan_->words, l.start, l.end)) {
    const scan::WordRef& r = scan_->words[i];
    const scan::ScanWord& w = scan_->pages[r.page].words[r.word];
    out.push_back(scan::PlacedBox{w.page, w.box});
  }
  return out;
}

std::vector<scan::PlacedBox> DeedTextForm::doubtfulWords() const {
  std::vector<scan::PlacedBox> out;
  if (!scan_) return out;
  for (const scan::WordRef& r : scan_->words) {
    if (!scan::doubtful(*scan_, r)) continue;
    const scan::ScanWord& w = scan_->pages[r.page].words[r.word];
    out.push_back(scan::PlacedBox{w.page, w.box});
  }
  return out;
}

int DeedTextForm::lineAtWord(int page, int x, int y) const {
  if (!scan_) return -1;
  for (const scan::WordRef& r : scan_->words) {
    const scan::ScanWord& w = scan_->pages[r.page].words[r.word];
    if (w.page != page || x < w.box.x || y < w.box.y || x >= w.box.x + w.box.width || y >= w.box.y + w.box.height) {
      continue;
    }
    if (r.end <= r.start) return -1;
    return lineAt(span(r.start, r.end).start);
  }
  return -1;
}

void DeedTextForm::rebuild() {
  // The text as the text box holds it: a byte order mark the decoding drops
  // is kept, so that every position matches the box's.
  std::u32string chars = decodeDeedText(text_);
  if (text_.rfind("\xEF\xBB\xBF", 0) == 0) chars.insert(chars.begin(), U'\xFEFF');
  if (scan_) {
    // The calls follow the text; the recognition's doubts about the words
    // the user left alone come with them.
    scan::rereadScannedDeed(*scan_, chars, scan_->words);
    reading_ = scan_->reading;
  } else {
    reading_ = readDeedText(chars);
  }
  checked_ = checkedDeedRows(reading_, unit_);
  rowsArea_ = reading_.statedArea ? rowsArea(checked_.rows, unit_) : std::nullopt;
  const bool lots = !reading_.calls.empty() && reading_.calls.back().lot > 0;
  lotAreas_ = lots && reading_.statedArea ? lotAreas(reading_, checked_.rows) : std::vector<std::optional<double>>{};

  utf16_ = positionsOf(reading_.text);

  // The rows each call made: from its first row to the row before the next
  // call's first.
  const deedtext::DeedRows& rows = checked_.rows;
  std::vector<int> lastRow(reading_.calls.size(), -1);
  int next = static_cast<int>(rows.rows.size());
  for (size_t k = reading_.calls.size(); k-- > 0;) {
    if (rows.firstRow[k] < 0) continue;
    lastRow[k] = next - 1;
    next = rows.firstRow[k];
  }

  lines_.clear();
  for (size_t k = 0; k < reading_.calls.size(); ++k) {
    const DeedCall& c = reading_.calls[k];
    DeedFormLine line;
    line.call = static_cast<int>(k);
    line.start = c.start;
    line.end = c.end;
    line.uncertain = c.uncertain;
    line.cells.assign(DeedColumnCount, "");
    line.cells[ColNumber] = std::to_string(k + 1);
    line.cells[ColRole] = roleText(c.role);
    if (c.kind == CallKind::Line) {
      if (c.bearing) line.cells[ColBearing] = bearingText(*c.bearing);
      line.cells[ColDistance] = lengthText(c.distance, unit_);
    } else {
      line.cells[ColBearing] = "curve";
      line.cells[ColDistance] = lengthText(c.arc, unit_);
      line.cells[ColCurve] = curveText(c, unit_);
    }
    line.cells[ColRows] = rowsText(rows.firstRow[k], lastRow[k]);
    std::string note;
    // A call the entry rules refuse leaves an empty row: its problem first.
    if (!checked_.refused[k].empty()) {
      line.uncertain = true;
      note = "not inserted: " + checked_.refused[k];
    }
    appendPart(note, checked_.notes[k]);
    if (c.uncertain) appendPart(note, c.reason);
    if (c.moreOrLess) appendPart(note, "more or less");
    if (c.endsAtPob) appendPart(note, "to the point of beginning");
    line.cells[ColNote] = note;
    lines_.push_back(std::move(line));
  }
  for (const Passage& p : reading_.unread) {
    DeedFormLine line;
    line.kind = DeedFormLine::Kind::Unread;
    line.start = p.start;
    line.end = p.end;
    line.uncertain = true;
    line.cells.assign(DeedColumnCount, "");
    line.cells[ColRole] = "Not read";
    line.cells[ColNote] = "\xE2\x80\x9C" + passageText(reading_, p) + "\xE2\x80\x9D";
    lines_.push_back(std::move(line));
  }
  // In the order of the text; a passage inside a call comes after the call.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const DeedFormLine& a, const DeedFormLine& b) { return a.start < b.start; });
}

// Positions past the text are pulled back to its end, and a start behind the end becomes the end,
// which gives an empty span instead of a read outside utf16_.
TextSpan DeedTextForm::span(size_t start, size_t end) const {
  const size_t n = utf16_.size() - 1;
  end = std::min(end, n);
  start = std::min(start, end);
  return TextSpan{utf16_[start], utf16_[end]};
}

// `line` is a place in the sorted lines, not a call number: the two differ once an unread passage
// comes before a call.
TextSpan DeedTextForm::highlight(int line) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return {};
  const DeedFormLine& l = lines_[static_cast<size_t>(line)];
  return span(l.start, l.end);
}

// Spans hold their start but not their end. With a call over 10 to 80 and a reference over 30 to
// 50, position 35 finds the reference and position 50 the call. Of equally wide lines the earlier
// one stays.
int DeedTextForm::lineAt(size_t position) const {
  // The narrowest line holding the position: a reference inside a call wins.
  int best = -1;
  size_t bestWidth = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TextSpan s = span(lines_[i].start, lines_[i].end);
    if (position < s.start || position >= s.end) continue;
    if (best < 0 || s.end - s.start < bestWidth) {
      best = static_cast<int>(i);
      bestWidth = s.end - s.start;
    }
  }
  return best;
}

std::vector<TextSpan> DeedTextForm::uncertainSpans() const {
  std::vector<TextSpan> out;
  for (const DeedCall& c : reading_.calls) {
    if (c.uncertain) out.push_back(span(c.start, c.end));
  }
  return out;
}

std::vector<TextSpan> DeedTextForm::unreadSpans() const {
  std::vector<TextSpan> out;
  for (const Passage& p : reading_.unread) out.push_back(span(p.start, p.end));
  return out;
}

std::string DeedTextForm::summary() const {
  size_t uncertain = 0;
  for (const DeedCall& c : reading_.calls) uncertain += c.uncertain ? 1 : 0;
  std::string s = plural(reading_.calls.size(), "call", "calls") + ", " + std::to_string(uncertain) + " uncertain, " +
                  plural(reading_.unread.size(), "passage", "passages") + " not read; " +
                  plural(checked_.rows.rows.size(), "row", "rows") + " to insert.";
  if (checked_.refusedCount > 0) {
    s += "\n" + plural(checked_.refusedCount, "call is", "calls are") +
         " left as an empty row, which the entry rules would refuse as read: see the notes.";
  }
  // A description of several lots states each lot's area: each beside the
  // area of its own lot's rows.
  if (!lotAreas_.empty()) {
    for (const deedtext::StatedArea& a : reading_.statedAreas) {
      const size_t l = static_cast<size_t>(a.lot);
      s += "\nLot " + std::to_string(l + 1) + ": " +
           areaComparison(a, l < lotAreas_.size() ? lotAreas_[l] : std::nullopt, unit_);
    }
  } else if (reading_.statedArea) {
    s += "\n" + areaComparison(reading_.statedArea, rowsArea_, unit_);
  }
  if (checked_.rows.truncated) {
    s += "\nThe table holds " + std::to_string(kTableRows) + " rows: the calls after those are left out.";
  }
  for (const std::string& note : reading_.notes) s += "\nNote: " + note;
  return s;
}

const std::string& DeedTextForm::refused(size_t call) const {
  static const std::string kNone;
  return call < checked_.refused.size() ? checked_.refused[call] : kNone;
}

std::string DeedTextForm::header() const { return utf8ToCp1252(firstLine(reading_)); }

}  // namespace quorvel
