#include "sheet/sheet_layout.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace quorvel::sheet {

namespace {

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

std::string cornerName(const CornerRef& c) {
  std::string s = "corner " + std::to_string(c.corner);
  if (c.lot != 1) s += " of lot " + std::to_string(c.lot);
  return s;
}

std::string lengthText(double v, Unit unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %s", v, unit == Unit::Meters ? "m" : "ft");
  return buf;
}

// The corner, or why there is none.
const GroundPoint* cornerOf(const std::vector<DeedLot>& lots, const CornerRef& c, const std::string& file,
                            std::string& why) {
  if (c.lot < 1 || c.lot > static_cast<int>(lots.size())) {
    why = inQuotes(file) + " has no lot " + std::to_string(c.lot) + ": it has " + std::to_string(lots.size()) +
          (lots.size() == 1 ? " lot" : " lots");
    return nullptr;
  }
  const std::vector<GroundPoint>& corners = lots[static_cast<size_t>(c.lot - 1)].corners;
  if (c.corner < 0 || c.corner >= static_cast<int>(corners.size())) {
    why = inQuotes(file) + " has no " + cornerName(c) + ": its lot " + std::to_string(c.lot) + " has corners 0 to " +
          std::to_string(corners.size() - 1);
    return nullptr;
  }
  return &corners[static_cast<size_t>(c.corner)];
}

const GroundCourse* courseOfRow(const std::vector<DeedCourse>& courses, int row) {
  for (const DeedCourse& c : courses) {
    if (c.row == row) return &c.course;
  }
  return nullptr;
}

double normalizedHalfTurn(double degrees) {
  double a = std::fmod(degrees, 180.0);
  if (a > 90.0) a -= 180.0;
  if (a <= -90.0) a += 180.0;
  return a;
}

class Solver {
 public:
  Solver(const Sheet& sheet, const std::vector<LoadedDeed>& deeds, SheetLayout& out)
      : sheet_(sheet), deeds_(deeds), out_(out), state_(sheet.entries.size(), State::Waiting) {}

  void run() {
    const size_t n = sheet_.entries.size();
    out_.unit = sheet_.unit;
    out_.deeds.resize(n);
    for (size_t i = 0; i < n; ++i) {
      PlacedDeed& d = out_.deeds[i];
      d.file = sheet_.entries[i].file;
      const LoadedDeed* loaded = i < deeds_.size() ? &deeds_[i] : nullptr;
      d.drawn = loaded && loaded->shape;
      if (!loaded) {
        d.problems.push_back(inQuotes(d.file) + " was not read");
      } else if (!loaded->shape) {
        d.problems.push_back(inQuotes(d.file) + " cannot be drawn: " + loaded->failure);
      }
      if (loaded) {
        for (const std::string& note : loaded->notes) d.problems.push_back(inQuotes(d.file) + ": " + note);
      }
      const auto [at, fresh] = index_.emplace(d.file, static_cast<int>(i));
      if (!fresh) d.problems.push_back(inQuotes(d.file) + " is on the sheet twice: ties to it go to the first");
    }
    for (size_t i = 0; i < n; ++i) placeEntry(static_cast<int>(i));
  }

 private:
  enum class State { Waiting, Placing, Placed };

  // The description another refers to, placed first; null (with the
  // problem noted) when it cannot serve.
  const PlacedDeed* target(int self, const std::string& file, const char* how) {
    PlacedDeed& d = out_.deeds[static_cast<size_t>(self)];
    const auto it = index_.find(file);
    if (it == index_.end()) {
      d.problems.push_back(inQuotes(d.file) + " is " + how + " " + inQuotes(file) + ", which is not on the sheet");
      return nullptr;
    }
    const int j = it->second;
    if (j == self) {
      d.problems.push_back(inQuotes(d.file) + " is " + how + " itself");
      return nullptr;
    }
    if (state_[static_cast<size_t>(j)] == State::Placing) {
      d.problems.push_back(inQuotes(d.file) + " is " + how + " " + inQuotes(file) + ", which is placed by way of " +
                           inQuotes(d.file) + ": the ties go round in a circle");
      return nullptr;
    }
    placeEntry(j);
    const PlacedDeed& other = out_.deeds[static_cast<size_t>(j)];
    if (!other.drawn) {
      d.problems.push_back(inQuotes(d.file) + " is " + how + " " + inQuotes(file) + ", which cannot be drawn");
      return nullptr;
    }
    return &other;
  }

  const DeedShape& shapeOfEntry(int j) const { return *deeds_[static_cast<size_t>(j)].shape; }

  void placeEntry(int i) {
    const size_t k = static_cast<size_t>(i);
    if (state_[k] != State::Waiting) return;
    state_[k] = State::Placing;
    PlacedDeed& d = out_.deeds[k];
    if (!d.drawn) {
      state_[k] = State::Placed;
      return;
    }
    const SheetEntry& e = sheet_.entries[k];
    const DeedShape& shape = shapeOfEntry(i);
    const Unit unit = sheet_.unit;

    double rotation = e.rotation;
    if (e.align) {
      if (const PlacedDeed* other = target(i, e.align->file, "aligned with")) {
        const GroundCourse* own = courseOfRow(shape.courses, e.align->row);
        const GroundCourse* theirs = nullptr;
        for (const PlacedCourse& c : other->courses) {
          if (c.row == e.align->otherRow) {
            theirs = &c.course;
            break;
          }
        }
        if (!own) {
          d.problems.push_back(inQuotes(d.file) + " has no course in row " + std::to_string(e.align->row) +
                               " to align");
        } else if (!theirs) {
          d.problems.push_back(inQuotes(e.align->file) + " has no course in row " + std::to_string(e.align->otherRow) +
                               " to align " + inQuotes(d.file) + " with");
        } else {
          // The same line is walked either way by two neighbours: the turn
          // is the smaller of the two that lay one course along the other.
          rotation = normalizedHalfTurn(theirs->azimuth - own->azimuth);
        }
      }
    }

    std::optional<Placement> placement;
    CornerRef placedBy;
    for (const Tie& t : e.ties) {
      const PlacedDeed* other = target(i, t.file, "tied to");
      if (!other) continue;
      std::string why;
      const GroundPoint* own = cornerOf(shape.lots, t.own, d.file, why);
      if (!own) {
        d.problems.push_back(why);
        continue;
      }
      const GroundPoint* theirs = cornerOf(shapeOfEntry(index_.at(t.file)).lots, t.other, t.file, why);
      if (!theirs) {
        d.problems.push_back(why);
        continue;
      }
      const Placement& op = other->placement;
      const GroundPoint onSheet = op.toSheet(*theirs);
      if (!placement) {
        placement = Placement{rotation, *own, onSheet};
        placedBy = t.own;
        continue;
      }
      const GroundPoint there = placement->toSheet(*own);
      const double miss = std::hypot(there.east - onSheet.east, there.north - onSheet.north);
      if (miss > tieTolerance(unit)) {
        d.problems.push_back("the ties of " + inQuotes(d.file) + " disagree: placed by its " + cornerName(placedBy) +
                             ", its " + cornerName(t.own) + " lies " + lengthText(miss, unit) + " from " +
                             cornerName(t.other) + " of " + inQuotes(t.file));
      }
    }
    if (placement && e.at) {
      d.problems.push_back(inQuotes(d.file) + " has a position and a tie: the tie places it");
    }
    if (!placement) placement = placementAt(shape, e.at.value_or(GroundPoint{}), rotation);
    place(d, shape, *placement);
    state_[k] = State::Placed;
  }

  const Sheet& sheet_;
  const std::vector<LoadedDeed>& deeds_;
  SheetLayout& out_;
  std::vector<State> state_;
  std::map<std::string, int> index_;
};

}  // namespace

GroundPoint Placement::toSheet(GroundPoint local) const {
  double s, c;
  sinCosDegrees(rotation, s, c);
  const double e = local.east - pivot.east, n = local.north - pivot.north;
  return {at.east + e * c + n * s, at.north - e * s + n * c};
}

GroundPoint Placement::toLocal(GroundPoint onSheet) const {
  double s, c;
  sinCosDegrees(rotation, s, c);
  const double e = onSheet.east - at.east, n = onSheet.north - at.north;
  return {pivot.east + e * c - n * s, pivot.north + e * s + n * c};
}

bool SheetLayout::hasProblems() const {
  for (const PlacedDeed& d : deeds) {
    if (!d.problems.empty()) return true;
  }
  return false;
}

int SheetLayout::find(const std::string& file) const {
  for (size_t i = 0; i < deeds.size(); ++i) {
    if (deeds[i].file == file) return static_cast<int>(i);
  }
  return -1;
}

double tieTolerance(Unit unit) { return unit == Unit::Meters ? 0.01 * kMetersPerFoot : 0.01; }

Placement placementAt(const DeedShape& shape, GroundPoint at, double rotation) {
  return Placement{rotation, shape.pointOfBeginning, at};
}

void place(PlacedDeed& deed, const DeedShape& shape, const Placement& placement) {
  deed.placement = placement;
  deed.lots.clear();
  deed.courses.clear();
  deed.box = Box{};
  for (const DeedLot& lot : shape.lots) {
    PlacedLot p;
    p.number = lot.number;
    p.area = lot.area;
    p.ring.reserve(lot.ring.size());
    for (const FigureVertex& v : lot.ring) p.ring.push_back({placement.toSheet(v.at), v.bulge});
    p.outline.reserve(lot.outline.size());
    for (GroundPoint q : lot.outline) {
      p.outline.push_back(placement.toSheet(q));
      p.box.add(p.outline.back());
    }
    for (GroundPoint q : lot.corners) {
      p.corners.push_back(placement.toSheet(q));
      p.box.add(p.corners.back());
    }
    deed.box.add(p.box);
    deed.lots.push_back(std::move(p));
  }
  for (const DeedCourse& c : shape.courses) {
    PlacedCourse p{c.row, c.lot, c.course};
    p.course.start = placement.toSheet(c.course.start);
    p.course.end = placement.toSheet(c.course.end);
    p.course.center = placement.toSheet(c.course.center);
    double az = std::fmod(c.course.azimuth + placement.rotation, 360.0);
    if (az < 0) az += 360.0;
    p.course.azimuth = az;
    deed.courses.push_back(p);
  }
}

std::vector<LoadedDeed> loadDeeds(const Sheet& sheet, const std::string& sheetFolder) {
  std::vector<LoadedDeed> out;
  out.reserve(sheet.entries.size());
  for (const SheetEntry& e : sheet.entries) out.push_back(loadDeed(resolvedPath(sheetFolder, e.file), sheet.unit));
  return out;
}

SheetLayout layOut(const Sheet& sheet, const std::vector<LoadedDeed>& deeds) {
  SheetLayout out;
  Solver(sheet, deeds, out).run();
  return out;
}

}  // namespace quorvel::sheet
