// The erasing side of the raster surface: which tiles took ink, and painting
// them back in the background colour.
#include <algorithm>

#include "qt/raster_ink.h"

namespace quorvel {

void DirtyTiles::reset(int width, int height) {
  columns_ = (width + (1 << kShift) - 1) >> kShift;
  rows_ = (height + (1 << kShift) - 1) >> kShift;
  tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  all_ = false;
}

void DirtyTiles::markRect(int x0, int y0, int x1, int y1) {
  if (x1 < 0 || y1 < 0 || x0 > x1 || y0 > y1) return;
  const int c0 = std::max(0, x0) >> kShift, r0 = std::max(0, y0) >> kShift;
  const int c1 = std::min(x1 >> kShift, columns_ - 1), r1 = std::min(y1 >> kShift, rows_ - 1);
  if (c0 > c1 || r0 > r1) return;
  for (int r = r0; r <= r1; ++r)
    std::fill(tiles_.begin() + r * columns_ + c0, tiles_.begin() + r * columns_ + c1 + 1, uint8_t{1});
}

void DirtyTiles::clear(QImage& image, QRgb colour) { clearAround(image, colour, {}); }

bool DirtyTiles::clearAround(QImage& image, QRgb colour, const std::vector<QRect>& keep) {
  const int tile = 1 << kShift;
  bool kept = false;
  if (!all_) {
    for (const QRect& r : keep) {
      // The tiles wholly inside it.
      const int c0 = std::max(0, (r.left() + tile - 1) >> kShift), r0 = std::max(0, (r.top() + tile - 1) >> kShift);
      const int c1 = std::min(columns_, (r.right() + 1) >> kShift), r1 = std::min(rows_, (r.bottom() + 1) >> kShift);
      for (int y = r0; y < r1; ++y) {
        for (int x = c0; x < c1; ++x) tiles_[static_cast<size_t>(y * columns_ + x)] = 0;
      }
      kept = true;
    }
  }
  // Most of a busy picture marked: one fill is cheaper than many strips.
  const size_t marked = static_cast<size_t>(std::count(tiles_.begin(), tiles_.end(), uint8_t{1}));
  if (all_ || (!kept && marked * 2 > tiles_.size())) {
    image.fill(colour);
  } else if (marked > 0) {
    // The rows' addresses from one detached picture, not a call per row.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int r = 0; r < rows_; ++r) {
      const uint8_t* row = tiles_.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
      const int y0 = r * tile, y1 = std::min(image.height(), y0 + tile);
      for (int c = 0; c < columns_;) {
        if (!row[c]) {
          ++c;
          continue;
        }
        const int first = c;
        while (c < columns_ && row[c]) ++c;
        const int x0 = first * tile, x1 = std::min(image.width(), c * tile);
        for (int y = y0; y < y1; ++y) {
          QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
          std::fill(line + x0, line + x1, colour);
        }
      }
    }
  }
  std::fill(tiles_.begin(), tiles_.end(), uint8_t{0});
  all_ = false;
  return kept;
}

}  // namespace quorvel
