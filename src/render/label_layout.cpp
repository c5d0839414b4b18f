#include "render/label_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

double segmentDistance(const LabelTarget& t, double x, double y) {
  const double dx = t.bx - t.ax, dy = t.by - t.ay;
  const double len2 = dx * dx + dy * dy;
  double s = len2 > 0 ? ((x - t.ax) * dx + (y - t.ay) * dy) / len2 : 0;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(x - (t.ax + s * dx), y - (t.ay + s * dy));
}

// The part of the segment within the rectangle (Liang-Barsky); false when
// none is.
bool clipped(Segment& s, const BoxRect& r) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - r.left, r.right - s.x1, s.y1 - r.top, r.bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  s = {s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
  return true;
}

constexpr int kMostPieces = 4096;  // of one stroke, as the grid files it

}  // namespace

LabelPlacer::LabelPlacer(const BoxRect& box, const LabelObstacles& obstacles, double clearance, size_t expected,
                         double spacing)
    : box_(box), clearance_(clearance), spacing_(spacing) {
  // The grid reaches a clearance and a twip beyond the box: a candidate
  // grown by its clearance, and the rounding insideBox allows, stay on it.
  const double margin = clearance + 1;
  grid_ = {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
  const double w = grid_.right - grid_.left, h = grid_.bottom - grid_.top;
  if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
    // About as many cells as labels and strokes, none smaller than a label
    // is tall.
    const size_t things = expected + obstacles.boxes.size() + obstacles.lines.size() + obstacles.arcs.size();
    const double side = std::max(std::sqrt(w * h / std::max(static_cast<double>(things), 1.0)), 150.0);
    columns_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, 256.0));
    rows_ = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, 256.0));
    cellW_ = w / columns_;
    cellH_ = h / rows_;
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  }
  for (const LabelBox& b : obstacles.boxes) addBox(OrientedBox(b));

  const double piece = std::min(cellW_, cellH_);
  for (const Segment& s : obstacles.lines) {
    const int index = static_cast<int>(lines_.size());
    lines_.push_back(s);
    Segment in = s;
    if (cells_.empty() || !clipped(in, grid_)) continue;
    // Filed piece by piece, each no longer than a cell: a piece's upright
    // rectangle holds it and reaches at most the cells around it.
    const double length = std::hypot(in.x2 - in.x1, in.y2 - in.y1);
    const int n = static_cast<int>(std::clamp(std::ceil(length / piece), 1.0, static_cast<double>(kMostPieces)));
    for (int k = 0; k < n; ++k) {
      const double t0 = static_cast<double>(k) / n, t1 = static_cast<double>(k + 1) / n;
      const Segment p{in.x1 + (in.x2 - in.x1) * t0, in.y1 + (in.y2 - in.y1) * t0, in.x1 + (in.x2 - in.x1) * t1,
                      in.y1 + (in.y2 - in.y1) * t1};
      int c0, c1, r0, r1;
      cellRange(boundsOf(p), c0, c1, r0, r1);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          auto& list = cells_[static_cast<size_t>(r * columns_ + c)].lines;
          if (list.empty() || list.back() != index) list.push_back(index);
        }
    }
  }
  for (const ArcStroke& a : obstacles.arcs) {
    const int index = static_cast<int>(arcs_.size());
    arcs_.push_back(a);
    if (cells_.empty()) continue;
    const double length = a.sweep * a.r;
    const int n = std::isfinite(length)
                      ? static_cast<int>(std::clamp(std::ceil(length / piece), 1.0, static_cast<double>(kMostPieces)))
                      : kMostPieces;
    for (int k = 0; k < n; ++k) {
      const ArcStroke p{a.cx, a.cy, a.r, a.start + a.sweep * k / n, a.sweep / n};
      const BoxRect b = boundsOf(p);
      if (b.right < grid_.left || b.left > grid_.right || b.bottom < grid_.top || b.top > grid_.bottom) continue;
      int c0, c1, r0, r1;
      cellRange(b, c0, c1, r0, r1);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          auto& list = cells_[static_cast<size_t>(r * columns_ + c)].arcs;
          if (list.empty() || list.back() != index) list.push_back(index);
        }
    }
  }
  boxSeen_.assign(boxes_.size(), 0);
  lineSeen_.assign(lines_.size(), 0);
  arcSeen_.assign(arcs_.size(), 0);
}

void LabelPlacer::cellRange(const BoxRect& r, int& c0, int& c1, int& r0, int& r1) const {
  c0 = r0 = 0;
  c1 = r1 = -1;
  if (cells_.empty()) return;
  const double x0 = (r.left - grid_.left) / cellW_, x1 = (r.right - grid_.left) / cellW_;
  const double y0 = (r.top - grid_.top) / cellH_, y1 = (r.bottom - grid_.top) / cellH_;
  if (!(x1 >= 0 && y1 >= 0 && x0 < columns_ && y0 < rows_)) return;
  c0 = static_cast<int>(std::max(x0, 0.0));
  r0 = static_cast<int>(std::max(y0, 0.0));
  c1 = static_cast<int>(std::min(x1, columns_ - 1.0));
  r1 = static_cast<int>(std::min(y1, rows_ - 1.0));
}

void LabelPlacer::addBox(const OrientedBox& o) {
  const int index = static_cast<int>(boxes_.size());
  boxes_.push_back(o);
  boxSeen_.push_back(0);
  int c0, c1, r0, r1;
  cellRange(boundsOf(o.box), c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) cells_[static_cast<size_t>(r * columns_ + c)].boxes.push_back(index);
}

bool LabelPlacer::clear(const OrientedBox& o) const {
  const OrientedBox g(grown(o.box, clearance_), o);
  if (cells_.empty()) {
    for (const OrientedBox& b : boxes_)
      if (g.meets(b)) return false;
    for (const Segment& s : lines_)
      if (g.meets(s)) return false;
    for (const ArcStroke& a : arcs_)
      if (g.meets(a)) return false;
    return true;
  }
  if (++stamp_ == 0) {
    // The stamps went round: none may be taken for this one's.
    std::fill(boxSeen_.begin(), boxSeen_.end(), 0);
    std::fill(lineSeen_.begin(), lineSeen_.end(), 0);
    std::fill(arcSeen_.begin(), arcSeen_.end(), 0);
    stamp_ = 1;
  }
  int c0, c1, r0, r1;
  cellRange(boundsOf(g.box), c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const Cell& cell = cells_[static_cast<size_t>(r * columns_ + c)];
      for (int i : cell.boxes) {
        if (boxSeen_[static_cast<size_t>(i)] == stamp_) continue;
        boxSeen_[static_cast<size_t>(i)] = stamp_;
        if (g.meets(boxes_[static_cast<size_t>(i)])) return false;
      }
      for (int i : cell.lines) {
        if (lineSeen_[static_cast<size_t>(i)] == stamp_) continue;
        lineSeen_[static_cast<size_t>(i)] = stamp_;
        if (g.meets(lines_[static_cast<size_t>(i)])) return false;
      }
      for (int i : cell.arcs) {
        if (arcSeen_[static_cast<size_t>(i)] == stamp_) continue;
        arcSeen_[static_cast<size_t>(i)] = stamp_;
        if (g.meets(arcs_[static_cast<size_t>(i)])) return false;
      }
    }
  }
  return true;
}

bool LabelPlacer::isFree(const LabelBox& b) const {
  const OrientedBox o(b);
  return insideBox(o, box_) && clear(o);
}

void LabelPlacer::take(const LabelBox& b) { addBox(OrientedBox(b)); }

std::optional<PlacedLabel> LabelPlacer::place(const std::string& text, double w, double h, double scale,
                                              const std::vector<LabelSpot>& spots, double gap) {
  if (!(w > 0 && h > 0)) return std::nullopt;
  // The axes of the last angle tried: a course's spots mostly share one.
  std::optional<OrientedBox> turned;
  for (const LabelSpot& s : spots) {
    LabelBox b;
    b.halfW = w / 2;
    b.halfH = h / 2;
    b.angle = s.angle;
    if (!turned || turned->box.angle != s.angle) turned.emplace(b);
    OrientedBox o(b, *turned);
    // Off the anchor by the gap plus the rectangle's own reach that way.
    const double off = (s.awayX != 0 || s.awayY != 0) ? gap + o.reachAlong(s.awayX, s.awayY) : 0;
    o.box.cx = s.x + s.awayX * off;
    o.box.cy = s.y + s.awayY * off;
    if (!insideBox(o, box_) || !clear(o)) continue;
    addBox(spacing_ > 0 ? OrientedBox(grown(o.box, spacing_), o) : o);
    return PlacedLabel{text, o.box, scale, s.x, s.y};
  }
  return std::nullopt;
}

std::optional<BoxRect> LabelPlacer::freeRect(double w, double h) {
  const double W = box_.right - box_.left, H = box_.bottom - box_.top;
  if (!(w > 0 && h > 0) || w > W || h > H) return std::nullopt;
  // Positions on a lattice over the box, fine enough to find a gap about
  // as wide as the rectangle's smaller side, and no more than a few
  // thousand of them.
  const double step = std::max({std::min(w, h) / 4, std::sqrt((W - w + 1) * (H - h + 1) / 4000.0), 15.0});
  const int nx = static_cast<int>((W - w) / step) + 1, ny = static_cast<int>((H - h) / step) + 1;
  struct Position {
    double left, top, distance;
  };
  std::vector<Position> positions;
  positions.reserve(static_cast<size_t>(nx) * static_cast<size_t>(ny) + 4);
  auto add = [&](double left, double top) {
    const double l = left - box_.left, t = top - box_.top;
    const double r = W - (l + w), b = H - (t + h);
    // How far the rectangle lies from the nearest corner, the corners in
    // their order of preference.
    const double d[4] = {std::hypot(l, t), std::hypot(l, b), std::hypot(r, t), std::hypot(r, b)};
    double best = d[0];
    for (int k = 1; k < 4; ++k) best = std::min(best, d[k] + 1e-6 * k);
    positions.push_back({left, top, best});
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) add(box_.left + i * step, box_.top + j * step);
  // The corners themselves, which the lattice may miss by a fraction.
  add(box_.right - w, box_.top);
  add(box_.left, box_.bottom - h);
  add(box_.right - w, box_.bottom - h);
  std::stable_sort(positions.begin(), positions.end(),
                   [](const Position& a, const Position& b) { return a.distance < b.distance; });
  for (const Position& p : positions) {
    const LabelBox b{p.left + w / 2, p.top + h / 2, w / 2, h / 2, 0};
    if (!isFree(b)) continue;
    take(b);
    return BoxRect{p.left, p.top, p.left + w, p.top + h};
  }
  return std::nullopt;
}

LabelLayout layoutLabels(const std::vector<LabelRequest>& requests, const BoxRect& box, const TextMeasure& measure,
                         double gap, const LabelObstacles& obstacles, double clearance) {
  LabelLayout out;
  LabelPlacer placer(box, obstacles, clearance, requests.size());
  for (const LabelRequest& r : requests) {
    double w = 0, h = 0;
    measure(r.text, r.size, w, h);
    if (auto p = placer.place(r.text, w, h, r.size, r.spots, gap))
      out.placed.push_back(std::move(*p));
    else
      out.dropped.push_back({r.text, r.target});
  }
  return out;
}

PlacedTable arrangeTable(const TextTable& table, const TextMeasure& measure, double scale, double left, double top) {
  PlacedTable out;
  const size_t columns = table.heading.size();
  double textH = 0;
  // Every text measured once, in the order placed below: the title, the
  // heading, the rows.
  std::vector<std::pair<double, double>> sizes;
  auto width = [&](const std::string& text) {
    double w = 0, h = 0;
    measure(text, scale, w, h);
    textH = std::max(textH, h);
    sizes.emplace_back(w, h);
    return w;
  };
  const double titleW = width(table.title);
  std::vector<double> widths(columns, 0);
  for (size_t c = 0; c < columns; ++c) widths[c] = width(table.heading[c]);
  for (const auto& row : table.rows)
    for (size_t c = 0; c < columns && c < row.size(); ++c) widths[c] = std::max(widths[c], width(row[c]));
  if (!(textH > 0)) textH = 1;
  // A blank of about a character each side of a cell; a tenth of the text
  // height above and below it.
  const double padX = 0.4 * textH, padY = 0.1 * textH, rowH = textH + 2 * padY;
  double total = 0;
  for (double& w : widths) total += (w += 2 * padX);
  if (columns > 0 && titleW + 2 * padX > total) {
    // A title wider than the columns widens each of them alike.
    const double extra = (titleW + 2 * padX - total) / static_cast<double>(columns);
    for (double& w : widths) w += extra;
    total = titleW + 2 * padX;
  }
  if (columns == 0) total = titleW + 2 * padX;
  const double rowsH = rowH * static_cast<double>(2 + table.rows.size());
  out.bounds = {left, top, left + total, top + rowsH};

  size_t next = 0;
  auto text = [&](const std::string& t, double cx, double cy) {
    const auto [w, h] = sizes[next++];
    out.texts.push_back({t, {cx, cy, w / 2, h / 2, 0}, scale, cx, cy});
  };
  text(table.title, left + total / 2, top + rowH / 2);
  double x = left;
  std::vector<double> centres;
  for (double w : widths) {
    centres.push_back(x + w / 2);
    x += w;
  }
  for (size_t c = 0; c < columns; ++c) text(table.heading[c], centres[c], top + rowH * 1.5);
  for (size_t r = 0; r < table.rows.size(); ++r)
    for (size_t c = 0; c < columns && c < table.rows[r].size(); ++c)
      text(table.rows[r][c], centres[c], top + rowH * (2.5 + static_cast<double>(r)));

  const double right = left + total, bottom = top + rowsH;
  out.rules = {
      {left, top, right, top},   {right, top, right, bottom},           {right, bottom, left, bottom},
      {left, bottom, left, top}, {left, top + rowH, right, top + rowH}, {left, top + 2 * rowH, right, top + 2 * rowH}};
  x = left;
  for (size_t c = 0; c + 1 < columns; ++c) {
    x += widths[c];
    out.rules.push_back({x, top + rowH, x, bottom});
  }
  return out;
}

double spreadLimit(const LabelLayout& layout) {
  double farthest = 0;
  for (const PlacedLabel& p : layout.placed)
    farthest = std::max(farthest, std::hypot(p.box.cx - p.anchorX, p.box.cy - p.anchorY));
  double limit = farthest > 0 ? 1 + kLabelDrift / farthest : HUGE_VAL;
  for (const PlacedTable& t : layout.tablesOnMap) {
    // The map under a table's edges moves against it by the factor less 1
    // times its distance from the table's centre.
    const double reach = std::hypot(t.bounds.right - t.bounds.left, t.bounds.bottom - t.bounds.top) / 2 + kTableDrift;
    limit = std::min(limit, 1 + kTableDrift / reach);
  }
  return limit;
}

LabelLayout spread(const LabelLayout& layout, double factor) {
  LabelLayout out = layout;
  for (PlacedLabel& p : out.placed) {
    p.box.cx *= factor;
    p.box.cy *= factor;
    p.anchorX *= factor;
    p.anchorY *= factor;
  }
  for (DroppedLabel& d : out.dropped) {
    d.target.ax *= factor;
    d.target.ay *= factor;
    d.target.bx *= factor;
    d.target.by *= factor;
  }
  for (PlacedTable& t : out.tablesOnMap) {
    const double dx = (t.bounds.left + t.bounds.right) / 2 * (factor - 1);
    const double dy = (t.bounds.top + t.bounds.bottom) / 2 * (factor - 1);
    t.bounds = {t.bounds.left + dx, t.bounds.top + dy, t.bounds.right + dx, t.bounds.bottom + dy};
    for (PlacedLabel& p : t.texts) {
      p.box.cx += dx;
      p.box.cy += dy;
      p.anchorX += dx;
      p.anchorY += dy;
    }
    for (Segment& s : t.rules) s = {s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy};
  }
  return out;
}

const DroppedLabel* droppedLabelAt(const LabelLayout& layout, double x, double y, double reachTwips) {
  const DroppedLabel* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const DroppedLabel& d : layout.dropped) {
    const double distance = segmentDistance(d.target, x, y);
    if (distance <= reachTwips && distance < bestDistance) {
      best = &d;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace quorvel
