#include "sheet/sheet_document.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace quorvel::sheet {

namespace {

using Json = nlohmann::ordered_json;

// A value of a description that could not be read: what the note says.
struct Unreadable {
  std::string what;
};

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

double numberOf(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>()))
    throw Unreadable{std::string("\"") + key + "\" must be a number"};
  return it->get<double>();
}

int wholeNumberOf(const Json& j, const char* key, int least, int fallback, bool required) {
  const auto it = j.find(key);
  if (it == j.end()) {
    if (required) throw Unreadable{std::string("\"") + key + "\" is missing"};
    return fallback;
  }
  if (!it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > 1000000)
    throw Unreadable{std::string("\"") + key + "\" must be a whole number from " + std::to_string(least)};
  return static_cast<int>(it->get<long long>());
}

std::string fileOf(const Json& j) {
  const auto it = j.find("file");
  if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
    throw Unreadable{"\"file\" must name a description"};
  return it->get<std::string>();
}

const Json& objectOf(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) throw Unreadable{std::string("\"") + key + "\" must be an object"};
  return *it;
}

CornerRef cornerOf(const Json& j) {
  return CornerRef{wholeNumberOf(j, "lot", 1, 1, false), wholeNumberOf(j, "corner", 0, 0, true)};
}

Tie tieOf(const Json& j) {
  if (!j.is_object()) throw Unreadable{"a tie must be an object"};
  Tie t;
  t.own = cornerOf(j);
  const Json& to = objectOf(j, "to");
  t.file = fileOf(to);
  t.other = cornerOf(to);
  return t;
}

Alignment alignmentOf(const Json& j) {
  Alignment a;
  a.row = wholeNumberOf(j, "row", 0, 0, true);
  const Json& to = objectOf(j, "to");
  a.file = fileOf(to);
  a.otherRow = wholeNumberOf(to, "row", 0, 0, true);
  return a;
}

Json cornerJson(const CornerRef& c) {
  Json j = Json::object();
  if (c.lot != 1) j["lot"] = c.lot;
  j["corner"] = c.corner;
  return j;
}

// The parts of "1°30'15\"", "1d30m15s", "1:30:15" or "1 30 15".
bool isSeparator(std::string_view rest, size_t& length) {
  static const char* const kMarks[] = {"\xC2\xB0",     "\xB0",        "d", "D", "'", "m", "M", "\"", "s", "S", ":", " ",
                                       "\xE2\x80\xB2", "\xE2\x80\xB3"};
  for (const char* mark : kMarks) {
    const std::string_view m(mark);
    if (rest.substr(0, m.size()) == m) {
      length = m.size();
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<double> readAngleText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double sign = 1;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (text.front() == '-') sign = -1;
    text.remove_prefix(1);
  }
  double parts[3] = {0, 0, 0};
  int count = 0;
  bool fraction = false;
  while (!text.empty()) {
    if (count == 3 || fraction) return std::nullopt;
    // Digits with at most one decimal point.
    size_t n = 0;
    bool point = false;
    while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || (text[n] == '.' && !point))) {
      if (text[n] == '.') point = true;
      ++n;
    }
    if (n == 0 || (n == 1 && point)) return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + n, value);
    if (r.ec != std::errc() || r.ptr != text.data() + n) return std::nullopt;
    parts[count++] = value;
    fraction = point;
    text.remove_prefix(n);
    // Its mark, and blanks after it.
    size_t length = 0;
    bool marked = false;
    while (!text.empty() && isSeparator(text, length)) {
      text.remove_prefix(length);
      marked = true;
    }
    if (!marked && !text.empty()) return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  if (count > 1 && (parts[1] >= 60 || parts[2] >= 60)) return std::nullopt;
  const double degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  // A turn of more than a whole turn is no basis of bearings.
  if (!(degrees <= 360)) return std::nullopt;
  return sign * degrees;
}

std::string writeAngleText(double degrees) {
  // Whole turns make no difference to a rotation.
  if (!std::isfinite(degrees)) degrees = 0;
  if (std::fabs(degrees) > 360) degrees = std::remainder(degrees, 360.0);
  const double hundredths = std::round(std::fabs(degrees) * 360000.0);
  const long long h = static_cast<long long>(hundredths);
  const long long seconds = h / 100, rest = h % 100;
  char buf[96];
  if (rest == 0) {
    std::snprintf(buf, sizeof buf, "%s%lld\xC2\xB0%02lld'%02lld\"", h != 0 && degrees < 0 ? "-" : "", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%s%lld\xC2\xB0%02lld'%02lld.%02lld\"", degrees < 0 ? "-" : "", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, rest);
  }
  return buf;
}

SheetRead readSheet(std::string_view bytes) {
  SheetRead out;
  const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    out.failure = "it is not a sheet (no JSON object)";
    return out;
  }
  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() || format->get<std::string>() != kSheetFormat) {
    out.failure = std::string("it is not a sheet (no \"format\": \"") + kSheetFormat + "\")";
    return out;
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<long long>() < 1) {
    out.failure = "it names no sheet version";
    return out;
  }
  if (version->get<long long>() > kSheetVersion) {
    out.failure = "it was written by a newer version of Quorvel (sheet version " +
                  std::to_string(version->get<long long>()) + "); this one reads sheet versions up to " +
                  std::to_string(kSheetVersion);
    return out;
  }
  Sheet sheet;
  if (const auto unit = root.find("unit"); unit != root.end()) {
    if (*unit == "meters" || *unit == "metres")
      sheet.unit = Unit::Meters;
    else if (*unit != "feet")
      out.notes.push_back("the unit " + unit->dump() + " is unknown: the sheet is in feet");
  }
  const auto list = root.find("descriptions");
  if (list == root.end() || !list->is_array()) {
    out.failure = "it has no list of \"descriptions\"";
    return out;
  }
  int number = 0;
  for (const Json& d : *list) {
    ++number;
    const std::string where = "description " + std::to_string(number);
    if (!d.is_object()) {
      out.notes.push_back(where + " is no object and was left out");
      continue;
    }
    SheetEntry e;
    try {
      e.file = fileOf(d);
    } catch (const Unreadable& u) {
      out.notes.push_back(where + " was left out: " + u.what);
      continue;
    }
    const std::string named = where + " (" + inQuotes(e.file) + ")";
    if (const auto at = d.find("at"); at != d.end()) {
      try {
        if (!at->is_object()) throw Unreadable{"it must be an object"};
        e.at = GroundPoint{numberOf(*at, "east"), numberOf(*at, "north")};
      } catch (const Unreadable& u) {
        out.notes.push_back(named + ": its position \"at\" was dropped: " + u.what);
      }
    }
    if (const auto ties = d.find("ties"); ties != d.end()) {
      if (!ties->is_array()) {
        out.notes.push_back(named + ": its \"ties\" were dropped: they must be a list");
      } else {
        for (const Json& t : *ties) {
          try {
            e.ties.push_back(tieOf(t));
          } catch (const Unreadable& u) {
            out.notes.push_back(named + ": a tie was dropped: " + u.what);
          }
        }
      }
    }
    if (const auto rotate = d.find("rotate"); rotate != d.end()) {
      std::optional<double> angle;
      if (rotate->is_string()) angle = readAngleText(rotate->get<std::string>());
      if (rotate->is_number()) angle = rotate->get<double>();
      if (angle && std::isfinite(*angle) && std::fabs(*angle) <= 360)
        e.rotation = *angle;
      else
        out.notes.push_back(named + ": its rotation " + rotate->dump() +
                            " was dropped: give degrees, minutes and seconds");
    }
    if (const auto align = d.find("align"); align != d.end()) {
      try {
        if (!align->is_object()) throw Unreadable{"it must be an object"};
        e.align = alignmentOf(*align);
      } catch (const Unreadable& u) {
        out.notes.push_back(named + ": its \"align\" was dropped: " + u.what);
      }
    }
    sheet.entries.push_back(std::move(e));
  }
  out.sheet = std::move(sheet);
  return out;
}

std::string writeSheet(const Sheet& sheet) {
  Json root;
  root["format"] = kSheetFormat;
  root["version"] = kSheetVersion;
  root["unit"] = sheet.unit == Unit::Meters ? "meters" : "feet";
  Json list = Json::array();
  for (const SheetEntry& e : sheet.entries) {
    Json d;
    d["file"] = e.file;
    if (e.at) d["at"] = {{"north", e.at->north}, {"east", e.at->east}};
    if (!e.ties.empty()) {
      Json ties = Json::array();
      for (const Tie& t : e.ties) {
        Json j = cornerJson(t.own);
        Json to = {{"file", t.file}};
        to.update(cornerJson(t.other));
        j["to"] = to;
        ties.push_back(j);
      }
      d["ties"] = ties;
    }
    if (e.rotation != 0) d["rotate"] = writeAngleText(e.rotation);
    if (e.align) d["align"] = {{"row", e.align->row}, {"to", {{"file", e.align->file}, {"row", e.align->otherRow}}}};
    list.push_back(d);
  }
  root["descriptions"] = list;
  // Full precision: a position reads back as the same double.
  return root.dump(2) + "\n";
}

std::string resolvedPath(const std::string& sheetFolder, const std::string& file) {
  const std::filesystem::path p(file);
  if (p.is_absolute() || sheetFolder.empty()) return file;
  return (std::filesystem::path(sheetFolder) / p).lexically_normal().string();
}

std::string pathFromSheet(const std::string& sheetFolder, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base =
      fs::absolute(sheetFolder.empty() ? fs::path(".") : fs::path(sheetFolder), ec).lexically_normal();
  if (ec) return path;
  const fs::path target = fs::absolute(fs::path(path), ec).lexically_normal();
  if (ec) return path;
  const fs::path relative = target.lexically_relative(base);
  if (relative.empty()) return target.string();
  return relative.string();
}

}  // namespace quorvel::sheet
