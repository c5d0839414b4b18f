#include "sheet/sheet_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "sheet/geos_library.h"

namespace quorvel::sheet {

namespace {

// The grid the polygon arithmetic rounds to: 2^-40 of the largest
// coordinate of the sheet (a micro-foot at a million feet), far above the
// rounding of the traverses, so that corners two deeds share meet exactly.
double gridFor(const SheetLayout& layout) {
  // A power of two, so that it changes only when the sheet doubles in size.
  double largest = 1;
  for (const PlacedDeed& d : layout.deeds) {
    if (!d.drawn || d.box.empty) continue;
    largest = std::max({largest, std::fabs(d.box.minEast), std::fabs(d.box.maxEast), std::fabs(d.box.minNorth),
                        std::fabs(d.box.maxNorth)});
  }
  return std::ldexp(1.0, std::ilogb(largest) + 1 - 40);
}

double ringLength(const std::vector<GroundPoint>& ring) {
  double sum = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const GroundPoint a = ring[i], b = ring[(i + 1) % ring.size()];
    sum += std::hypot(b.east - a.east, b.north - a.north);
  }
  return sum;
}

// A curve of a lot on the sheet: its circle and the chords it is densified
// into, equal steps of angle from its start.
struct LotArc {
  SegmentArc arc;
  std::vector<GroundPoint> chain;  // from its start to its end
  double startAngle = 0;           // radians, of the chain's first point about the centre
  Box box;
};

std::vector<LotArc> arcsOf(const PlacedLot& lot, Unit unit) {
  std::vector<LotArc> out;
  const double tolerance = densifyTolerance(unit == Unit::Meters);
  for (size_t i = 0; i < lot.ring.size(); ++i) {
    const FigureVertex& v = lot.ring[i];
    const GroundPoint to = lot.ring[(i + 1) % lot.ring.size()].at;
    const std::optional<SegmentArc> arc = arcOfSegment(v.at, to, v.bulge);
    if (!arc) continue;
    LotArc a;
    a.arc = *arc;
    appendDensified(v.at, to, v.bulge, tolerance, a.chain);
    a.chain.push_back(to);
    a.startAngle = std::atan2(v.at.north - arc->centre.north, v.at.east - arc->centre.east);
    for (GroundPoint p : a.chain) a.box.add(p);
    out.push_back(std::move(a));
  }
  return out;
}

// The area between the edge p-q and the arc it is a chord of, signed for a
// region on the edge's left (`regionLeft`) or right: positive when the arc
// bulges out of the region. Nothing when the edge lies on no chord.
double segmentCorrection(GroundPoint p, GroundPoint q, bool regionLeft, const std::vector<const LotArc*>& arcs,
                         double onChord) {
  for (const LotArc* a : arcs) {
    if (!a->box.contains(p, onChord) || !a->box.contains(q, onChord)) continue;
    const GroundPoint c = a->arc.centre;
    const size_t chords = a->chain.size() - 1;
    const double step = a->arc.delta / static_cast<double>(chords);
    // The chord whose angle p lies within, and its neighbours.
    double t = a->arc.turn * (std::atan2(p.north - c.north, p.east - c.east) - a->startAngle);
    t = std::fmod(t, 2 * kGroundPi);
    if (t < 0) t += 2 * kGroundPi;
    const long guess = static_cast<long>(std::floor(t / step));
    for (long k = guess - 1; k <= guess + 1; ++k) {
      if (k < 0 || k >= static_cast<long>(chords)) continue;
      const GroundPoint s = a->chain[static_cast<size_t>(k)], e = a->chain[static_cast<size_t>(k) + 1];
      if (segmentDistance(p, s, e) > onChord || segmentDistance(q, s, e) > onChord) continue;
      const double r = a->arc.radius;
      const double x = cross(c, p, q);
      const double dot = (p.east - c.east) * (q.east - c.east) + (p.north - c.north) * (q.north - c.north);
      const double angle = std::atan2(std::fabs(x), dot);
      const double between = r * r * angle / 2.0 - std::fabs(x) / 2.0;
      const bool centreLeft = cross(p, q, c) > 0;
      return centreLeft == regionLeft ? between : -between;
    }
  }
  return 0;
}

// The exact area of a piece: its chords', corrected by the segments of the
// arcs its edges lie on (within `onChord` of one of their chords).
double correctedArea(const Piece& piece, double chordArea, const std::vector<const LotArc*>& arcs, double onChord) {
  if (arcs.empty()) return chordArea;
  double area = chordArea;
  auto ring = [&](const std::vector<GroundPoint>& points, bool exterior) {
    const bool regionLeft = (signedArea(points) > 0) == exterior;
    for (size_t i = 0; i < points.size(); ++i)
      area += segmentCorrection(points[i], points[(i + 1) % points.size()], regionLeft, arcs, onChord);
  };
  ring(piece.outline, true);
  for (const auto& hole : piece.holes) ring(hole, false);
  return area;
}

class Arithmetic {
 public:
  Arithmetic(const GeosContext& context, double grid)
      : c_(context), api_(context.api()), h_(context.handle()), onChord_(std::max(1e-5, 16 * grid)) {}

  GeosContext::Geometry polygon(const std::vector<GroundPoint>& closed) const {
    std::vector<double> xy;
    xy.reserve(closed.size() * 2);
    for (GroundPoint p : closed) {
      xy.push_back(p.east);
      xy.push_back(p.north);
    }
    GEOSCoordSequence* seq =
        api_.GEOSCoordSeq_copyFromBuffer_r(h_, xy.data(), static_cast<unsigned>(closed.size()), 0, 0);
    if (!seq) return c_.own(nullptr);
    GEOSGeometry* ring = api_.GEOSGeom_createLinearRing_r(h_, seq);
    if (!ring) return c_.own(nullptr);
    GeosContext::Geometry poly = c_.own(api_.GEOSGeom_createPolygon_r(h_, ring, nullptr, 0));
    if (!poly || api_.GEOSisValid_r(h_, poly.get()) == 1) return poly;
    // A figure that crosses itself (a deed with a blunder): its valid form,
    // polygons only.
    GeosContext::Geometry valid = c_.own(api_.GEOSMakeValid_r(h_, poly.get()));
    if (!valid) return c_.own(nullptr);
    return polygonsOf(valid.get());
  }

  // The polygons of a geometry as one multipolygon (lines and points of a
  // collection dropped).
  GeosContext::Geometry polygonsOf(const GEOSGeometry* g) const {
    std::vector<const GEOSGeometry*> parts;
    collect(g, parts);
    std::vector<GEOSGeometry*> clones;
    for (const GEOSGeometry* p : parts) clones.push_back(api_.GEOSGeom_clone_r(h_, p));
    return c_.own(
        api_.GEOSGeom_createCollection_r(h_, GEOS_MULTIPOLYGON, clones.data(), static_cast<unsigned>(clones.size())));
  }

  void collect(const GEOSGeometry* g, std::vector<const GEOSGeometry*>& out) const {
    const int type = api_.GEOSGeomTypeId_r(h_, g);
    if (type == GEOS_POLYGON) {
      if (api_.GEOSisEmpty_r(h_, g) == 0) out.push_back(g);
    } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
      const int n = api_.GEOSGetNumGeometries_r(h_, g);
      for (int i = 0; i < n; ++i) collect(api_.GEOSGetGeometryN_r(h_, g, i), out);
    }
  }

  std::vector<GroundPoint> points(const GEOSGeometry* ring) const {
    const GEOSCoordSequence* seq = api_.GEOSGeom_getCoordSeq_r(h_, ring);
    unsigned size = 0;
    if (!seq || api_.GEOSCoordSeq_getSize_r(h_, seq, &size) == 0 || size == 0) return {};
    std::vector<double> xy(static_cast<size_t>(size) * 2);
    api_.GEOSCoordSeq_copyToBuffer_r(h_, seq, xy.data(), 0, 0);
    std::vector<GroundPoint> out;
    out.reserve(size);
    for (unsigned i = 0; i + 1 < size; ++i) out.push_back({xy[2 * i], xy[2 * i + 1]});  // not closed
    return out;
  }

  // The pieces of a polygonal geometry, thin ones left out.
  std::vector<Piece> pieces(const GEOSGeometry* g, double thinnest, const std::vector<const LotArc*>& arcs) const {
    std::vector<const GEOSGeometry*> parts;
    collect(g, parts);
    std::vector<Piece> out;
    for (const GEOSGeometry* poly : parts) {
      Piece piece;
      piece.outline = points(api_.GEOSGetExteriorRing_r(h_, poly));
      if (piece.outline.size() < 3) continue;
      if (signedArea(piece.outline) < 0) std::reverse(piece.outline.begin(), piece.outline.end());
      double chordArea = std::fabs(signedArea(piece.outline));
      double perimeter = ringLength(piece.outline);
      const int holes = api_.GEOSGetNumInteriorRings_r(h_, poly);
      for (int i = 0; i < holes; ++i) {
        std::vector<GroundPoint> hole = points(api_.GEOSGetInteriorRingN_r(h_, poly, i));
        if (hole.size() < 3) continue;
        if (signedArea(hole) > 0) std::reverse(hole.begin(), hole.end());
        chordArea -= std::fabs(signedArea(hole));
        perimeter += ringLength(hole);
        piece.holes.push_back(std::move(hole));
      }
      if (!(perimeter > 0) || 2.0 * chordArea / perimeter < thinnest) continue;
      for (GroundPoint p : piece.outline) piece.box.add(p);
      piece.area = correctedArea(piece, chordArea, arcs, onChord_);
      out.push_back(std::move(piece));
    }
    return out;
  }

  // How near a chord a point counts as on it: a few grid steps.
  double onChord() const { return onChord_; }

 private:
  const GeosContext& c_;
  const GeosApi& api_;
  GEOSContextHandle_t h_;
  double onChord_;
};

bool byPlace(const Piece& a, const Piece& b) {
  if (a.box.minNorth != b.box.minNorth) return a.box.minNorth > b.box.minNorth;
  return a.box.minEast < b.box.minEast;
}

}  // namespace

// What the last report worked out, kept for the next: the polygon of each
// lot, the overlap of each pair, and the union of the lots that did not
// move lately.
struct ReportCache::Impl {
  struct Slot {
    LotRef ref;
    std::vector<GroundPoint> outline;
    unsigned version = 0;  // a new one whenever the outline changes
    GeosContext::Geometry geometry;
    std::vector<LotArc> arcs;
    Box box;
  };
  const GeosApi* api = nullptr;
  std::string failure;  // GEOS cannot be loaded
  std::unique_ptr<GeosContext> context;
  double grid = 0;
  Unit unit = Unit::Feet;
  unsigned nextVersion = 1;
  std::vector<Slot> slots;
  std::map<std::array<unsigned, 2>, std::vector<Piece>> pairs;  // by the two slots' versions
  // The union of every slot not in `moving`, and the slots that moved in a
  // recent report.
  GeosContext::Geometry still;
  std::vector<Piece> stillHoles;
  std::vector<bool> moving;
  bool stillKnown = false;
  std::vector<SheetGap> gaps;
  bool gapsKnown = false;
  std::string gapsFailure;

  void run(const SheetLayout& layout, SheetReport& out);
  std::vector<bool> takeSlots(const SheetLayout& layout, const Arithmetic& geos);
  void workOutGaps(const std::vector<bool>& changed, const Arithmetic& geos, double thinnest);
  // The holes of a union as gaps: thin ones left out, areas exact.
  std::vector<Piece> holesOf(const GEOSGeometry* united, const Arithmetic& geos, double thinnest,
                             const std::vector<const LotArc*>& arcs) const;
  // The union of the geometries, which it takes over; null when it fails.
  GeosContext::Geometry united(std::vector<GEOSGeometry*> parts) const;
};

std::vector<bool> ReportCache::Impl::takeSlots(const SheetLayout& layout, const Arithmetic& geos) {
  std::vector<Slot> next;
  for (size_t d = 0; d < layout.deeds.size(); ++d) {
    const PlacedDeed& deed = layout.deeds[d];
    if (!deed.drawn) continue;
    for (const PlacedLot& lot : deed.lots) {
      if (lot.outline.size() < 4) continue;
      Slot slot;
      slot.ref = LotRef{static_cast<int>(d), lot.number};
      slot.outline = lot.outline;
      slot.box = lot.box;
      next.push_back(std::move(slot));
    }
  }
  std::vector<bool> changed(next.size(), true);
  for (size_t k = 0; k < next.size(); ++k) {
    Slot& s = next[k];
    if (k < slots.size() && slots[k].ref == s.ref && slots[k].outline == s.outline && slots[k].geometry) {
      s.version = slots[k].version;
      s.geometry = std::move(slots[k].geometry);
      s.arcs = std::move(slots[k].arcs);
      changed[k] = false;
      continue;
    }
    s.version = nextVersion++;
    s.geometry = geos.polygon(s.outline);
    s.arcs = arcsOf(*std::find_if(layout.deeds[static_cast<size_t>(s.ref.deed)].lots.begin(),
                                  layout.deeds[static_cast<size_t>(s.ref.deed)].lots.end(),
                                  [&](const PlacedLot& l) { return l.number == s.ref.lot; }),
                    layout.unit);
  }
  if (next.size() != slots.size()) {
    stillKnown = false;
    gapsKnown = false;
  }
  slots = std::move(next);
  return changed;
}

std::vector<Piece> ReportCache::Impl::holesOf(const GEOSGeometry* united, const Arithmetic& geos, double thinnest,
                                              const std::vector<const LotArc*>& arcs) const {
  std::vector<const GEOSGeometry*> polygons;
  geos.collect(united, polygons);
  // The outline of each polygon of the union: a polygon that lies in a hole
  // of another is an island of lots in that gap, no part of it.
  std::vector<std::vector<GroundPoint>> outlines;
  std::vector<Box> boxes;
  for (const GEOSGeometry* poly : polygons) {
    outlines.push_back(geos.points(api->GEOSGetExteriorRing_r(context->handle(), poly)));
    Box b;
    for (GroundPoint p : outlines.back()) b.add(p);
    boxes.push_back(b);
  }
  std::vector<Piece> found;
  for (size_t k = 0; k < polygons.size(); ++k) {
    const int holes = api->GEOSGetNumInteriorRings_r(context->handle(), polygons[k]);
    for (int i = 0; i < holes; ++i) {
      Piece piece;
      piece.outline = geos.points(api->GEOSGetInteriorRingN_r(context->handle(), polygons[k], i));
      if (piece.outline.size() < 3) continue;
      if (signedArea(piece.outline) < 0) std::reverse(piece.outline.begin(), piece.outline.end());
      for (GroundPoint p : piece.outline) piece.box.add(p);
      double chordArea = signedArea(piece.outline);
      double perimeter = ringLength(piece.outline);
      for (size_t j = 0; j < polygons.size(); ++j) {
        if (j == k || outlines[j].size() < 3 || !piece.box.overlaps(boxes[j])) continue;
        if (!ringContains(piece.outline, outlines[j].front())) continue;
        std::vector<GroundPoint> island = outlines[j];
        if (signedArea(island) > 0) std::reverse(island.begin(), island.end());
        chordArea -= std::fabs(signedArea(island));
        perimeter += ringLength(island);
        piece.holes.push_back(std::move(island));
      }
      if (!(perimeter > 0) || 2.0 * chordArea / perimeter < thinnest) continue;
      piece.area = correctedArea(piece, chordArea, arcs, geos.onChord());
      found.push_back(std::move(piece));
    }
  }
  return found;
}

GeosContext::Geometry ReportCache::Impl::united(std::vector<GEOSGeometry*> parts) const {
  if (parts.empty()) return context->own(nullptr);
  GeosContext::Geometry collection = context->own(api->GEOSGeom_createCollection_r(
      context->handle(), GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size())));
  if (!collection) return context->own(nullptr);
  return context->own(api->GEOSUnaryUnionPrec_r(context->handle(), collection.get(), grid));
}

void ReportCache::Impl::workOutGaps(const std::vector<bool>& changed, const Arithmetic& geos, double thinnest) {
  const bool anyChange = std::find(changed.begin(), changed.end(), true) != changed.end();
  if (gapsKnown && !anyChange) return;
  gapsKnown = false;
  gaps.clear();
  gapsFailure.clear();
  std::vector<const LotArc*> arcs;
  for (const Slot& slot : slots) {
    for (const LotArc& arc : slot.arcs) arcs.push_back(&arc);
  }
  auto clone = [&](const GEOSGeometry* g) { return api->GEOSGeom_clone_r(context->handle(), g); };
  auto failed = [&] { gapsFailure = "the gaps could not be worked out: " + context->lastError(); };

  // The slots that move now, if they are those that moved before (or most
  // of them), join the union of the others as it was; else that union is
  // made anew without them.
  bool within = stillKnown && moving.size() == changed.size();
  for (size_t k = 0; within && k < changed.size(); ++k) within = !changed[k] || moving[k];
  const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
  if (within && count(moving) > 2 * count(changed)) within = false;
  if (!within) {
    moving = changed;
    std::vector<GEOSGeometry*> others;
    for (size_t k = 0; k < slots.size(); ++k) {
      if (!moving[k] && slots[k].geometry) others.push_back(clone(slots[k].geometry.get()));
    }
    const bool none = others.empty();
    still = united(std::move(others));
    if (!still && !none) return failed();
    stillHoles = still ? holesOf(still.get(), geos, thinnest, arcs) : std::vector<Piece>{};
    stillKnown = true;
  }

  // Only the holes near the moving lots can change: the union is made anew
  // in a window about them, which every hole of the others that reaches
  // into it widens to hold whole.
  Box window;
  std::vector<GEOSGeometry*> near;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (!moving[k] || !slots[k].geometry) continue;
    window.add(slots[k].box);
    near.push_back(clone(slots[k].geometry.get()));
  }
  std::vector<Piece> found;
  if (!window.empty) {
    const double grow = 0.25 * std::max({window.maxEast - window.minEast, window.maxNorth - window.minNorth, 1.0});
    window.add(GroundPoint{window.minEast - grow, window.minNorth - grow});
    window.add(GroundPoint{window.maxEast + grow, window.maxNorth + grow});
    for (bool widened = true; widened;) {
      widened = false;
      for (const Piece& hole : stillHoles) {
        const bool inside = hole.box.minEast > window.minEast && hole.box.maxEast < window.maxEast &&
                            hole.box.minNorth > window.minNorth && hole.box.maxNorth < window.maxNorth;
        if (hole.box.overlaps(window) && !inside) {
          window.add(GroundPoint{hole.box.minEast - grow, hole.box.minNorth - grow});
          window.add(GroundPoint{hole.box.maxEast + grow, hole.box.maxNorth + grow});
          widened = true;
        }
      }
    }
    if (still) {
      GeosContext::Geometry clipped = context->own(api->GEOSClipByRect_r(
          context->handle(), still.get(), window.minEast, window.minNorth, window.maxEast, window.maxNorth));
      if (!clipped) {
        for (GEOSGeometry* g : near) api->GEOSGeom_destroy_r(context->handle(), g);
        return failed();
      }
      near.push_back(geos.polygonsOf(clipped.get()).release());
    }
    GeosContext::Geometry local = united(std::move(near));
    if (!local) return failed();
    found = holesOf(local.get(), geos, thinnest, arcs);
    // A hole on the window's edge is no hole of the whole: the whole is
    // made after all (never met in practice: the window holds what it
    // must).
    const double edge = 4 * grid;
    const bool onEdge = std::any_of(found.begin(), found.end(), [&](const Piece& h) {
      return h.box.minEast <= window.minEast + edge || h.box.maxEast >= window.maxEast - edge ||
             h.box.minNorth <= window.minNorth + edge || h.box.maxNorth >= window.maxNorth - edge;
    });
    if (onEdge) {
      std::vector<GEOSGeometry*> all;
      for (const Slot& slot : slots) {
        if (slot.geometry) all.push_back(clone(slot.geometry.get()));
      }
      GeosContext::Geometry whole = united(std::move(all));
      if (!whole) return failed();
      found = holesOf(whole.get(), geos, thinnest, arcs);
      window = Box{};
    }
  }
  for (const Piece& hole : stillHoles) {
    if (!hole.box.overlaps(window)) found.push_back(hole);
  }
  std::sort(found.begin(), found.end(), byPlace);
  for (Piece& piece : found) gaps.push_back(SheetGap{std::move(piece)});
  gapsKnown = true;
}

void ReportCache::Impl::run(const SheetLayout& layout, SheetReport& out) {
  if (!api && failure.empty()) {
    std::string why;
    api = geosApi(why);
    if (!api) failure = why;
    if (api) context = std::make_unique<GeosContext>(*api);
  }
  if (!api) {
    out.failure = failure;
    return;
  }
  // Everything anew when the grid or the unit changes.
  const double g = gridFor(layout);
  if (g != grid || layout.unit != unit) {
    slots.clear();
    pairs.clear();
    still.reset();
    stillHoles.clear();
    stillKnown = false;
    gapsKnown = false;
    grid = g;
    unit = layout.unit;
  }
  const Arithmetic geos(*context, grid);
  const double thinnest = kThinnestFeet * unitFeet(layout.unit);
  const std::vector<bool> changed = takeSlots(layout, geos);

  std::map<std::array<unsigned, 2>, std::vector<Piece>> kept;
  for (size_t i = 0; i < slots.size(); ++i) {
    for (size_t j = i + 1; j < slots.size(); ++j) {
      const Slot& a = slots[i];
      const Slot& b = slots[j];
      if (a.ref.deed == b.ref.deed || !a.box.overlaps(b.box) || !a.geometry || !b.geometry) continue;
      const std::array<unsigned, 2> key{a.version, b.version};
      auto found = pairs.find(key);
      std::vector<Piece> pieces;
      if (found != pairs.end()) {
        pieces = std::move(found->second);
      } else {
        GeosContext::Geometry common =
            context->own(api->GEOSIntersectionPrec_r(context->handle(), a.geometry.get(), b.geometry.get(), grid));
        if (!common) {
          out.failure = "the overlaps could not be worked out: " + context->lastError();
          continue;
        }
        std::vector<const LotArc*> arcs;
        for (const LotArc& arc : a.arcs) arcs.push_back(&arc);
        for (const LotArc& arc : b.arcs) arcs.push_back(&arc);
        pieces = geos.pieces(common.get(), thinnest, arcs);
        std::sort(pieces.begin(), pieces.end(), byPlace);
      }
      for (const Piece& piece : pieces) out.overlaps.push_back(Overlap{a.ref, b.ref, piece});
      kept[key] = std::move(pieces);
    }
  }
  pairs = std::move(kept);

  workOutGaps(changed, geos, thinnest);
  out.gaps = gaps;
  if (!gapsFailure.empty()) out.failure = gapsFailure;
}

ReportCache::ReportCache() : impl_(std::make_unique<Impl>()) {}
ReportCache::~ReportCache() = default;

SheetReport ReportCache::report(const SheetLayout& layout) {
  SheetReport out;
  impl_->run(layout, out);
  out.commonLines = commonLines(layout);
  return out;
}

double unitFeet(Unit unit) { return unit == Unit::Meters ? kMetersPerFoot : 1.0; }

double cross(GroundPoint o, GroundPoint a, GroundPoint b) {
  return (a.east - o.east) * (b.north - o.north) - (a.north - o.north) * (b.east - o.east);
}

double signedArea(const std::vector<GroundPoint>& ring) {
  double sum = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const GroundPoint a = ring[i], b = ring[(i + 1) % n];
    sum += a.east * b.north - b.east * a.north;
  }
  return sum / 2.0;
}

bool ringContains(const std::vector<GroundPoint>& ring, GroundPoint p) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const GroundPoint a = ring[i], b = ring[j];
    if ((a.north > p.north) != (b.north > p.north) &&
        p.east < (b.east - a.east) * (p.north - a.north) / (b.north - a.north) + a.east)
      in = !in;
  }
  return in;
}

bool pieceContains(const Piece& piece, GroundPoint p) {
  if (!piece.box.contains(p) || !ringContains(piece.outline, p)) return false;
  for (const auto& hole : piece.holes) {
    if (ringContains(hole, p)) return false;
  }
  return true;
}

double segmentDistance(GroundPoint p, GroundPoint a, GroundPoint b) {
  const double dx = b.east - a.east, dy = b.north - a.north;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.east - a.east) * dx + (p.north - a.north) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.east - (a.east + t * dx), p.north - (a.north + t * dy));
}

GroundPoint pieceLabelPoint(const Piece& piece) {
  const GroundPoint middle = piece.box.centre();
  if (pieceContains(piece, middle)) return middle;
  const auto& o = piece.outline;
  for (size_t i = 0; i < o.size(); ++i) {
    for (size_t j = i + 2; j < o.size(); ++j) {
      const GroundPoint m{(o[i].east + o[j].east) / 2, (o[i].north + o[j].north) / 2};
      if (pieceContains(piece, m)) return m;
    }
  }
  return o.empty() ? middle : o.front();
}

double pieceThickness(const Piece& piece) {
  double perimeter = ringLength(piece.outline);
  for (const auto& hole : piece.holes) perimeter += ringLength(hole);
  return perimeter > 0 ? 2.0 * std::fabs(piece.area) / perimeter : 0.0;
}

SheetReport reportSheet(const SheetLayout& layout) { return ReportCache().report(layout); }

}  // namespace quorvel::sheet
