#include <algorithm>
#include <cmath>
#include <map>

#include "core/number_format.h"
#include "sheet/sheet_editor.h"
#include "sheet/sheet_texts.h"

namespace quorvel::sheet {

SheetScene SheetEditor::scene() const {
  SheetScene s;
  auto ring = [&](const std::vector<GroundPoint>& points) {
    std::vector<ScreenPoint> out;
    out.reserve(points.size());
    for (GroundPoint p : points) out.push_back(viewport_.toScreen(p));
    return out;
  };
  for (size_t i = 0; i < layout_.deeds.size(); ++i) {
    const PlacedDeed& d = layout_.deeds[i];
    if (!d.drawn) continue;
    const bool selected = static_cast<int>(i) == selected_;
    for (const PlacedLot& lot : d.lots) {
      if (lot.outline.size() < 4) continue;
      ScenePolygon p;
      p.points = ring(lot.outline);
      p.stroke = deedColour(static_cast<int>(i));
      p.width = selected ? 2.5 : 1.5;
      p.fill = FillKind::Tint;
      p.emphasised = selected;
      s.polygons.push_back(std::move(p));
    }
    s.texts.push_back({viewport_.toScreen(d.box.centre()), fileBaseName(d.file), deedColour(static_cast<int>(i))});
  }
  auto piece = [&](const Piece& pc, Rgb colour, FillKind fill, bool emphasised) {
    ScenePolygon p;
    p.points = ring(pc.outline);
    for (const auto& hole : pc.holes) p.holes.push_back(ring(hole));
    p.stroke = colour;
    p.width = emphasised ? 2.5 : 1;
    p.fill = fill;
    p.emphasised = emphasised;
    s.polygons.push_back(std::move(p));
    if (pieceThickness(pc) * viewport_.pixelsPerUnit() < kThinPixels)
      s.markers.push_back({viewport_.toScreen(pieceLabelPoint(pc)), MarkerKind::Flag, colour});
  };
  for (size_t k = 0; k < report_.overlaps.size(); ++k)
    piece(report_.overlaps[k].piece, kOverlapColour, FillKind::HatchRed,
          shown_ == ReportItem{ReportKind::Overlap, static_cast<int>(k)});
  for (size_t k = 0; k < report_.gaps.size(); ++k)
    piece(report_.gaps[k].piece, kGapColour, FillKind::HatchBlue,
          shown_ == ReportItem{ReportKind::Gap, static_cast<int>(k)});
  if (shown_ && shown_->kind == ReportKind::CommonLine) {
    const CommonLine& l = report_.commonLines[static_cast<size_t>(shown_->index)];
    s.lines.push_back({viewport_.toScreen(l.from), viewport_.toScreen(l.to), kCommonLineColour, 4});
  }
  if (selected_ >= 0 && static_cast<size_t>(selected_) < layout_.deeds.size()) {
    const PlacedDeed& d = layout_.deeds[static_cast<size_t>(selected_)];
    for (const PlacedLot& lot : d.lots) {
      for (GroundPoint c : lot.corners)
        s.markers.push_back({viewport_.toScreen(c), MarkerKind::Corner, deedColour(selected_)});
    }
    if (const std::optional<ScreenPoint> h = handle()) {
      s.lines.push_back({{h->x, h->y + kHandlePixels}, *h, deedColour(selected_), 1});
      s.markers.push_back({*h, MarkerKind::Handle, deedColour(selected_)});
    }
  }
  if (drag_.snap) s.markers.push_back({viewport_.toScreen(drag_.snap->at), MarkerKind::SnapTarget, kCommonLineColour});
  addScaleAndNorth(s);
  if (std::none_of(layout_.deeds.begin(), layout_.deeds.end(), [](const PlacedDeed& d) { return d.drawn; }))
    s.texts.push_back({{viewport_.width() / 2, viewport_.height() / 2}, kEmptySheetHint, Rgb{120, 120, 120}});
  return s;
}

void SheetEditor::addScaleAndNorth(SheetScene& s) const {
  const Rgb ink{60, 60, 60};
  // A scale bar of a round length, about 120 pixels long, at the bottom
  // left.
  const double ppu = viewport_.pixelsPerUnit();
  const double target = 120 / ppu;
  const double power = std::pow(10.0, std::floor(std::log10(target)));
  double length = power;
  for (double step : {2.0, 5.0, 10.0}) {
    if (step * power <= target) length = step * power;
  }
  const double px = length * ppu, x0 = 16, y0 = viewport_.height() - 18;
  s.lines.push_back({{x0, y0}, {x0 + px, y0}, ink, 1.5});
  s.lines.push_back({{x0, y0 - 4}, {x0, y0 + 4}, ink, 1.5});
  s.lines.push_back({{x0 + px, y0 - 4}, {x0 + px, y0 + 4}, ink, 1.5});
  s.texts.push_back(
      {{x0 + px / 2, y0 - 10}, formatGeneral(length) + (layout_.unit == Unit::Meters ? " m" : " ft"), ink});
  // North up, at the top right.
  const double xn = viewport_.width() - 20;
  s.lines.push_back({{xn, 44}, {xn, 18}, ink, 1.5});
  s.lines.push_back({{xn, 18}, {xn - 5, 26}, ink, 1.5});
  s.lines.push_back({{xn, 18}, {xn + 5, 26}, ink, 1.5});
  s.texts.push_back({{xn, 54}, "N", ink});
}

}  // namespace quorvel::sheet
