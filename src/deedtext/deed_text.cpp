// The reader: its four stages in turn, the calls' positions taken back from
// the clean text to the decoded one, and the doubtful repairs made part of
// the reasons of the calls they touch.
#include "deedtext/deed_text.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "deedtext/assembly.h"
#include "deedtext/cleanup.h"
#include "deedtext/tokens.h"

namespace quorvel::deedtext {

namespace {

std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The doubtful repairs among the clean bytes [s, e).
void addRepairs(DeedCall& call, const CleanText& clean, size_t s, size_t e) {
  const std::vector<Repair>& repairs = clean.repairs;
  auto it =
      std::lower_bound(repairs.begin(), repairs.end(), s, [](const Repair& r, size_t p) { return r.cleanStart < p; });
  if (it != repairs.begin()) --it;
  for (; it != repairs.end() && it->cleanStart < e; ++it) {
    if (it->doubtful && it->cleanEnd > s) call.addDoubt(it->reason);
  }
}

// Positions of the clean text as positions of the decoded text.
void toRaw(Assembled& a, const CleanText& clean) {
  for (DeedCall& c : a.calls) {
    addRepairs(c, clean, c.start, c.end);
    std::tie(c.start, c.end) = clean.rawRange(c.start, c.end);
  }
  for (Passage& p : a.unread) std::tie(p.start, p.end) = clean.rawRange(p.start, p.end);
  if (a.statedArea)
    std::tie(a.statedArea->start, a.statedArea->end) = clean.rawRange(a.statedArea->start, a.statedArea->end);
  for (StatedArea& s : a.statedAreas) std::tie(s.start, s.end) = clean.rawRange(s.start, s.end);
}

DeedReading read(std::u32string text, const std::vector<Alternative>& offered) {
  Assembled a;
  std::vector<TextRepair> repairs;
  uint64_t work = 0;
  {
    const CleanText clean = cleanUp(text, offered);
    const Tokens tokens(clean);
    a = assemble(tokens);
    toRaw(a, clean);
    repairs.reserve(clean.repairs.size());
    for (const Repair& r : clean.repairs) repairs.push_back(TextRepair{r.start, r.end, r.doubtful, r.reason});
    work = text.size() + tokens.size();
  }
  DeedReading out;
  out.text = std::move(text);
  out.calls.reserve(a.calls.size());
  while (!a.calls.empty()) {
    out.calls.push_back(std::move(a.calls.front()));
    a.calls.pop_front();
  }
  out.unread = std::move(a.unread);
  out.notes = std::move(a.notes);
  out.statedArea = std::move(a.statedArea);
  out.statedAreas = std::move(a.statedAreas);
  out.repairs = std::move(repairs);
  out.work = work + a.work;
  return out;
}

}  // namespace

void DeedCall::addDoubt(const std::string& why) {
  uncertain = true;
  if (reason.find(why) != std::string::npos) return;
  if (!reason.empty()) reason += "; ";
  reason += why;
}

bool DeedReading::allCertain() const {
  if (!unread.empty()) return false;
  for (const DeedCall& c : calls) {
    if (c.uncertain) return false;
  }
  return true;
}

DeedReading readDeedText(std::u32string_view text) { return read(std::u32string(text), {}); }
DeedReading readDeedText(std::u32string&& text) { return read(std::move(text), {}); }
DeedReading readDeedText(std::u32string text, const std::vector<Alternative>& offered) {
  return read(std::move(text), offered);
}

std::string bearingText(const Bearing& b) {
  const std::string angle = fmt(b.angle.deg) + "\xC2\xB0" + fmt(b.angle.min) + "'" + fmt(b.angle.sec) + "\"";
  if (b.ns == '+') return "turn right " + angle;
  if (b.ns == '-') return "turn left " + angle;
  std::string s(1, b.ns);
  s += " " + angle;
  if (b.ew) s += std::string(" ") + b.ew;
  return s;
}

}  // namespace quorvel::deedtext
