#include "qt/raster_surface.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "qt/cp1252.h"
#include "qt/raster_ink.h"

namespace quorvel {

namespace {

// 96 / 0.0254 is 3779.5, rounded to the whole number QImage takes.
constexpr int kDotsPerMeter96Dpi = 3780;  // 96 dots per inch: 15 twips a pixel

// 100 twips are 6.67 pixels and give 7; zero and negative sizes give 1, and infinity gives 32767.
int pixelsFor(double twips) {
  const double px = std::round(twips / kTwipsPerPixel);
  if (!(px >= 1)) return 1;  // also catches NaN
  return static_cast<int>(std::min(px, 32767.0));
}

QRgb toQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

RasterSurface::RasterSurface(double widthTwips, double heightTwips, qreal devicePixelRatio)
    : logical_(pixelsFor(widthTwips), pixelsFor(heightTwips)), dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {
  font_.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSizeF(8);
  makeImage();
}

RasterSurface::~RasterSurface() {
  pendingTexts_.clear();
  endPainting();
}

void RasterSurface::makeImage() {
  pendingTexts_.clear();
  endPainting();
  sprites_.clear();
  spriteBytes_ = 0;
  tableSprites_.clear();
  tableCopies_.clear();
  stale_.clear();
  staleBounds_ = QRect();
  const QSize device(std::max(1, static_cast<int>(std::lround(logical_.width() * dpr_))),
                     std::max(1, static_cast<int>(std::lround(logical_.height() * dpr_))));
  image_ = QImage(device, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr_);
  // Fonts are sized by the image's logical resolution; the pixel ratio scales
  // the painting on top of that.
  image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
  image_.fill(backColor_);
  dirty_.reset(device.width(), device.height());
  metrics_.reset();
}

void RasterSurface::resize(double widthTwips, double heightTwips) {
  logical_ = QSize(pixelsFor(widthTwips), pixelsFor(heightTwips));
  makeImage();
}

void RasterSurface::setDevicePixelRatio(qreal ratio) {
  // Zero, negative and NaN ratios fall back to 1.
  dpr_ = ratio > 0 ? ratio : 1.0;
  makeImage();
}

const QImage& RasterSurface::image() const {
  endPainting();
  settleAllStale();
  return image_;
}

void RasterSurface::settleStale(int x0, int y0, int x1, int y1) const {
  if (stale_.empty()) return;
  const QRect reach(QPoint(x0, y0), QPoint(x1, y1));
  // Most strokes pass the tables by: one test against their bounds.
  if (!reach.intersects(staleBounds_)) return;
  for (size_t i = 0; i < stale_.size();) {
    if (!stale_[i].intersects(reach)) {
      ++i;
      continue;
    }
    const QRect r = stale_[i];
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(line + r.left(), line + r.right() + 1, staleColour_);
    }
    stale_.erase(stale_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  boundStale();
}

void RasterSurface::boundStale() const {
  staleBounds_ = QRect();
  for (const QRect& r : stale_) staleBounds_ = staleBounds_.united(r);
}

void RasterSurface::settleAllStale() const {
  if (!stale_.empty()) settleStale(0, 0, image_.width(), image_.height());
}

// Opened on first use and kept until endPainting. It applies the image's pixel ratio itself, so
// its callers pass logical pixels.
QPainter& RasterSurface::painter() const {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  }
  return *painter_;
}

void RasterSurface::endPainting() const {
  if (!pendingTexts_.empty()) {
    const QFontMetricsF& fm = metrics();
    // Every tile a glyph may reach, with room for overhangs and antialiasing.
    const double reach = textHeight_;
    for (const PendingText& t : pendingTexts_) {
      if (t.label) {
        // Blended in by hand: no painter on the picture meanwhile.
        if (painter_) {
          painter_->end();
          painter_.reset();
        }
        paintSprite(t);
        continue;
      }
      const double right = t.topLeft.x() + fm.horizontalAdvance(t.text) + reach;
      const double left = t.topLeft.x() - reach, top = t.topLeft.y() - reach, bottom = t.topLeft.y() + 2 * reach;
      auto device = [this](double v) { return static_cast<int>(std::clamp(v * dpr_, -1e6, 1e6)); };
      settleStale(device(left) - 1, device(top) - 1, device(right) + 1, device(bottom) + 1);
      QPainter& p = painter();
      p.setFont(font_);
      p.setPen(QColor(t.colour));
      p.drawText(QPointF(t.topLeft.x(), t.topLeft.y() + fm.ascent()), t.text);
      dirty_.markRect(device(left) - 1, device(top) - 1, device(right) + 1, device(bottom) + 1);
    }
    pendingTexts_.clear();
  }
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

bool RasterSurface::SpriteKey::operator<(const SpriteKey& o) const {
  // The numbers first: labels along different courses differ in their
  // angle, and comparing them costs less than comparing their texts.
  if (std::tie(angle, colour, scale, halfX, halfY) != std::tie(o.angle, o.colour, o.scale, o.halfX, o.halfY))
    return std::tie(angle, colour, scale, halfX, halfY) < std::tie(o.angle, o.colour, o.scale, o.halfX, o.halfY);
  return text < o.text;
}

const RasterSurface::Sprite& RasterSurface::spriteFor(const SpriteKey& key) const {
  if (const auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  // Room for the turned text, its overhangs and its antialiasing, around a
  // centre that lies key.half / 2 of a device pixel past a pixel's corner.
  const QFontMetricsF& fm = metrics();
  const double w = fm.horizontalAdvance(key.text), h = fm.height();
  const int reach = static_cast<int>(std::ceil((std::hypot(w, h) / 2 * key.scale + h) * dpr_)) + 2;
  QImage canvas(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  canvas.setDevicePixelRatio(dpr_);
  canvas.setDotsPerMeterX(kDotsPerMeter96Dpi);
  canvas.setDotsPerMeterY(kDotsPerMeter96Dpi);
  {
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(QColor(key.colour));
    // Scaled by the painter, the text keeps its measured proportions: its
    // box is exactly the one the labels were placed by.
    p.translate(QPointF(reach + key.halfX / 2.0, reach + key.halfY / 2.0) / dpr_);
    p.rotate(-key.angle);
    p.scale(key.scale, key.scale);
    p.drawText(QPointF(-w / 2, -h / 2 + fm.ascent()), key.text);
  }
  // Cropped to its ink.
  int x0 = canvas.width(), y0 = canvas.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = y;
    }
  }
  Sprite sprite;
  if (x1 >= 0) {
    sprite.ink = canvas.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    sprite.ink.setDevicePixelRatio(1);
    sprite.offset = QPoint(x0 - reach, y0 - reach);
    for (int y = 0; y < sprite.ink.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(sprite.ink.constScanLine(y));
      int first = sprite.ink.width(), last = -1;
      for (int x = 0; x < sprite.ink.width(); ++x) {
        if (qAlpha(row[x]) == 0) continue;
        first = std::min(first, x);
        last = x;
      }
      sprite.rows.emplace_back(first, last + 1);
    }
  }
  // Far more sprites than a map shows: all go, and the map's come back.
  constexpr size_t kSpriteBytes = size_t{16} << 20;
  spriteBytes_ += static_cast<size_t>(sprite.ink.sizeInBytes());
  if (spriteBytes_ > kSpriteBytes) {
    sprites_.clear();
    spriteBytes_ = static_cast<size_t>(sprite.ink.sizeInBytes());
  }
  return sprites_.emplace(key, std::move(sprite)).first->second;
}

void RasterSurface::paintSprite(const PendingText& t) const {
  // The centre in device pixels, to half a pixel: a label looks the same a
  // quarter of a pixel off, and its sprite then serves the label at any
  // scale of the map that puts it on the same half.
  const double cx = std::round(t.centre.x() * dpr_ * 2), cy = std::round(t.centre.y() * dpr_ * 2);
  if (!(std::fabs(cx) < 2e9 && std::fabs(cy) < 2e9)) return;
  const long long hx = static_cast<long long>(cx), hy = static_cast<long long>(cy);
  const long long px = hx >> 1, py = hy >> 1;  // the pixel, rounded down
  const SpriteKey key{t.text, t.colour, t.angle, t.scale, static_cast<int>(hx & 1), static_cast<int>(hy & 1)};
  // Off the picture: nothing to rasterize (told without shaping the text).
  const double far = (static_cast<double>(t.text.size()) * maxWidth_ * t.scale + textHeight_ * 2) * dpr_ + 4;
  const double atX = static_cast<double>(px), atY = static_cast<double>(py);
  if (atX + far < 0 || atY + far < 0 || atX - far >= image_.width() || atY - far >= image_.height()) return;
  const Sprite& sprite = spriteFor(key);
  if (sprite.ink.isNull()) return;
  const long long left = px + sprite.offset.x(), top = py + sprite.offset.y();
  const int x0 = static_cast<int>(std::max<long long>(0, left));
  const int y0 = static_cast<int>(std::max<long long>(0, top));
  const int x1 = static_cast<int>(std::min<long long>(image_.width(), left + sprite.ink.width()));
  const int y1 = static_cast<int>(std::min<long long>(image_.height(), top + sprite.ink.height()));
  if (x0 >= x1 || y0 >= y1) return;
  settleStale(x0, y0, x1 - 1, y1 - 1);
  // Premultiplied ink over the opaque picture: ink + picture * (255 - a) /
  // 255 per channel, rounded, two channels at a time.
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    const int row = static_cast<int>(y - top);
    const auto [first, end] = sprite.rows[static_cast<size_t>(row)];
    const int from = std::max(x0, static_cast<int>(left + first)), to = std::min(x1, static_cast<int>(left + end));
    if (from >= to) continue;
    // A turned text dirties the tiles along its slant, not its whole box.
    dirty_.markRow(y, from, to - 1);
    const QRgb* src = reinterpret_cast<const QRgb*>(sprite.ink.constScanLine(row));
    QRgb* dst = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int x = from; x < to; ++x) {
      const QRgb ink = src[x - left];
      const uint a = static_cast<uint>(qAlpha(ink));
      if (a == 0) continue;
      if (a == 255) {
        dst[x] = ink;
        continue;
      }
      const uint b = 255 - a, old = dst[x];
      uint lo = (old & 0xff00ff) * b;
      lo = ((lo + ((lo >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
      uint hi = ((old >> 8) & 0xff00ff) * b;
      hi = (hi + ((hi >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
      dst[x] = ink + (hi | lo);
    }
  }
}

bool RasterSurface::paintTable(const SurfaceTable& t) {
  if (!(t.right > t.left && t.bottom > t.top)) return true;
  // The table's top-left corner in device pixels, to half a pixel (as a
  // label's centre): its pixel, and whether it lies half-way past it.
  const QPointF corner = toPixels(t.left, t.top) * dpr_;
  if (!(std::fabs(corner.x()) < 1e9 && std::fabs(corner.y()) < 1e9)) return true;
  const double hx = std::round(corner.x() * 2), hy = std::round(corner.y() * 2);
  const double px = std::floor(hx / 2), py = std::floor(hy / 2);
  const int qx = static_cast<int>(hx - 2 * px), qy = static_cast<int>(hy - 2 * py);
  const long long atX = static_cast<long long>(px), atY = static_cast<long long>(py);
  const double wide = (t.right - t.left) / kTwipsPerPixel * dpr_, high = (t.bottom - t.top) / kTwipsPerPixel * dpr_;
  if (px + wide + 4 < 0 || py + high + 4 < 0 || px - 4 >= image_.width() || py - 4 >= image_.height()) return true;

  // What makes its pixels, hashed a word at a time (a repaint hashes the
  // whole table again to find its copy: hundreds of texts).
  uint64_t h = 14695981039346656037ull;
  auto word = [&h](uint64_t v) {
    h = (h ^ v) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  };
  auto bytes = [&](const char* data, size_t n) {
    for (; n >= 8; data += 8, n -= 8) {
      uint64_t v;
      std::memcpy(&v, data, 8);
      word(v);
    }
    uint64_t last = 0;
    std::memcpy(&last, data, n);
    word(last ^ (uint64_t{n} << 59));
  };
  auto mixAt = [&](double x, double y) {
    // To a sixteenth of a twip, from the table's corner.
    word(static_cast<uint64_t>(std::llround((x - t.left) * 16)));
    word(static_cast<uint64_t>(std::llround((y - t.top) * 16)));
  };
  const QRgb colour = toQRgb(foreColor());
  word(static_cast<uint64_t>(std::llround(wide * 16)));
  word(static_cast<uint64_t>(std::llround(high * 16)));
  word(colour);
  word(t.rules.size());
  for (const SurfaceTable::Rule& r : t.rules) {
    mixAt(r.x1, r.y1);
    mixAt(r.x2, r.y2);
  }
  for (const SurfaceTable::Text& x : t.texts) {
    mixAt(x.cx, x.cy);
    uint64_t scaleBits;
    std::memcpy(&scaleBits, &x.scale, sizeof scaleBits);
    word(scaleBits);
    bytes(x.text.data(), x.text.size());
  }
  const std::pair<uint64_t, int> key{h, qx * 2 + qy};

  auto it = tableSprites_.find(key);
  if (it == tableSprites_.end()) {
    // A margin of two pixels for the antialiasing of its rules.
    constexpr int kMargin = 2;
    TableSprite sprite;
    sprite.left = sprite.top = -kMargin;
    sprite.pixels = QImage(static_cast<int>(std::ceil(wide)) + 2 * kMargin + 1,
                           static_cast<int>(std::ceil(high)) + 2 * kMargin + 1, image_.format());
    sprite.pixels.fill(backColor_);
    sprite.pixels.setDevicePixelRatio(dpr_);
    sprite.pixels.setDotsPerMeterX(kDotsPerMeter96Dpi);
    sprite.pixels.setDotsPerMeterY(kDotsPerMeter96Dpi);
    {
      QPainter p(&sprite.pixels);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      // Logical pixels from the table's corner, which lies (kMargin + q / 2)
      // device pixels into the picture.
      p.translate((kMargin + qx / 2.0) / dpr_, (kMargin + qy / 2.0) / dpr_);
      const double s = 1.0 / kTwipsPerPixel;
      p.setPen(QPen(QColor(colour), 1.0));
      for (const SurfaceTable::Rule& r : t.rules)
        p.drawLine(QPointF((r.x1 - t.left) * s, (r.y1 - t.top) * s), QPointF((r.x2 - t.left) * s, (r.y2 - t.top) * s));
      p.setFont(font_);
      const QFontMetricsF& fm = metrics();
      for (const SurfaceTable::Text& x : t.texts) {
        const QString text = fromCp1252(std::string(x.text));
        const double w = fm.horizontalAdvance(text), th = fm.height();
        p.save();
        p.translate((x.cx - t.left) * s, (x.cy - t.top) * s);
        p.scale(x.scale, x.scale);
        p.drawText(QPointF(-w / 2, -th / 2 + fm.ascent()), text);
        p.restore();
      }
    }
    // A map shows two tables, each at four places on its pixel.
    if (tableSprites_.size() >= 16) tableSprites_.clear();
    it = tableSprites_.emplace(key, std::move(sprite)).first;
  }
  const TableSprite& sprite = it->second;
  const long long left = atX + sprite.left, top = atY + sprite.top;
  const int x0 = static_cast<int>(std::max<long long>(0, left));
  const int y0 = static_cast<int>(std::max<long long>(0, top));
  const int x1 = static_cast<int>(std::min<long long>(image_.width(), left + sprite.pixels.width()));
  const int y1 = static_cast<int>(std::min<long long>(image_.height(), top + sprite.pixels.height()));
  if (x0 >= x1 || y0 >= y1) return true;
  // Texts before it are painted first, as they came.
  endPainting();
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    const uchar* src = sprite.pixels.constScanLine(static_cast<int>(y - top)) + (x0 - left) * 4;
    std::memcpy(bits + y * stride + x0 * 4, src, static_cast<size_t>(x1 - x0) * 4);
  }
  dirty_.markRect(x0, y0, x1 - 1, y1 - 1);
  // What it covers of the stale parts is no longer stale.
  const QRect copied(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
  for (size_t i = 0; i < stale_.size();) {
    const QRect r = stale_[i];
    if (!r.intersects(copied)) {
      ++i;
      continue;
    }
    stale_.erase(stale_.begin() + static_cast<std::ptrdiff_t>(i));
    const QRect in = r.intersected(copied);
    const QRect pieces[] = {QRect(QPoint(r.left(), r.top()), QPoint(r.right(), in.top() - 1)),
                            QRect(QPoint(r.left(), in.bottom() + 1), QPoint(r.right(), r.bottom())),
                            QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                            QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom()))};
    for (const QRect& p : pieces) {
      if (p.isValid()) stale_.insert(stale_.begin() + static_cast<std::ptrdiff_t>(i++), p);
    }
  }
  boundStale();
  tableCopies_.push_back(copied);
  return true;
}

QPointF RasterSurface::toPixels(double x, double y) const {
  // Twip t of the image's top-left corner lands in the middle of pixel 0, so
  // one-pixel lines at whole-pixel positions stay crisp.
  return QPointF((x - scaleLeft()) / kTwipsPerPixel + 0.5, (y - scaleTop()) / kTwipsPerPixel + 0.5);
}

const QFontMetricsF& RasterSurface::metrics() const {
  if (!metrics_) {
    metrics_ = std::make_unique<QFontMetricsF>(font_, &image_);
    maxWidth_ = metrics_->maxWidth();
    textHeight_ = metrics_->height();
  }
  return *metrics_;
}

double RasterSurface::textWidth(const std::string& text) const {
  return metrics().horizontalAdvance(fromCp1252(text)) * kTwipsPerPixel;
}

double RasterSurface::textHeight(const std::string&) const {
  metrics();
  return textHeight_ * kTwipsPerPixel;
}

void RasterSurface::paintClear() {
  // Texts not yet painted would be erased at once.
  pendingTexts_.clear();
  endPainting();
  settleAllStale();
  // The whole tiles under the tables copied since the last erase stay for
  // the next copies to cover.
  constexpr int kTile = 1 << DirtyTiles::kShift;
  for (const QRect& c : tableCopies_) {
    const int x0 = (c.left() + kTile - 1) / kTile * kTile, y0 = (c.top() + kTile - 1) / kTile * kTile;
    const int x1 = (c.right() + 1) / kTile * kTile, y1 = (c.bottom() + 1) / kTile * kTile;
    if (x1 > x0 && y1 > y0) stale_.push_back(QRect(x0, y0, x1 - x0, y1 - y0));
  }
  tableCopies_.clear();
  staleColour_ = backColor_.rgb();
  if (!dirty_.clearAround(image_, staleColour_, stale_)) stale_.clear();
  boundStale();
}

// A new colour overwrites the slots in turn, so the fourth replaces the first. The background
// takes part in the match, so a changed one needs no flush here. The reference points into the
// array and a later call may overwrite what it shows.
const Shades& RasterSurface::shadesFor(QRgb colour) {
  const QRgb ground = backColor_.rgb();
  for (const Shades& s : shades_) {
    if (s.fits(colour, ground)) return s;
  }
  Shades& s = shades_[nextShades_];
  nextShades_ = (nextShades_ + 1) % shades_.size();
  s = Shades(colour, ground);
  return s;
}

void RasterSurface::settleAround(const QPointF& centre, double radius) const {
  if (stale_.empty()) return;
  // The circle's box on the picture, with the pen's width (clipped: a circle
  // may be far larger than the picture).
  const double reach = (radius + 2) * dpr_ + 2;
  auto device = [](double v) { return std::clamp(v, -1e6, 1e6); };
  settleStale(static_cast<int>(device(std::floor(centre.x() * dpr_ - reach))),
              static_cast<int>(device(std::floor(centre.y() * dpr_ - reach))),
              static_cast<int>(device(std::ceil(centre.x() * dpr_ + reach))),
              static_cast<int>(device(std::ceil(centre.y() * dpr_ + reach))));
}

// Four logical pixels wider than the picture on each side, so the cut ends of a clipped line fall
// out of sight.
QRectF RasterSurface::clipRect() const { return QRectF(-4, -4, logical_.width() + 8, logical_.height() + 8); }

void RasterSurface::paintLine(double x1, double y1, double x2, double y2) {
  QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  if (!finite(a) || !finite(b)) return;
  if (!clipSegment(a, b, clipRect())) return;
  endPainting();
  if (!stale_.empty()) {
    const double reach = 2 * dpr_ + 2;
    settleStale(static_cast<int>(std::floor(std::min(a.x(), b.x()) * dpr_ - reach)),
                static_cast<int>(std::floor(std::min(a.y(), b.y()) * dpr_ - reach)),
                static_cast<int>(std::ceil(std::max(a.x(), b.x()) * dpr_ + reach)),
                static_cast<int>(std::ceil(std::max(a.y(), b.y()) * dpr_ + reach)));
  }
  Ink ink(image_, shadesFor(toQRgb(foreColor())), dirty_);
  inkSegment(ink, a.x() * dpr_, a.y() * dpr_, b.x() * dpr_, b.y() * dpr_, penFor(dpr_));
}

void RasterSurface::paintCircle(double cx, double cy, double r) {
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr)) return;
  if (!QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr).intersects(clipRect())) return;
  endPainting();
  settleAround(c, pr);
  if (fillStyle() == FillStyle::Solid) {
    Ink fill(image_, shadesFor(qRgb(0, 0, 0)), dirty_);
    inkDisk(fill, c.x() * dpr_, c.y() * dpr_, pr * dpr_);
  }
  Ink ink(image_, shadesFor(toQRgb(foreColor())), dirty_);
  inkArc(ink, c.x() * dpr_, c.y() * dpr_, pr * dpr_, 0, kTwoPiExact, penFor(dpr_));
}

void RasterSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  // Counterclockwise on screen from a1 to a2, through angle 0 when a2 < a1.
  double span = a2 - a1;
  if (span < 0) span += kTwoPiExact;
  span = std::min(span, kTwoPiExact);
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr) || !std::isfinite(a1) || !std::isfinite(span)) return;
  const QRectF clip = clipRect();
  if (!QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr).intersects(clip)) return;
  // A circle that passes the picture by can still have its box around it.
  const double nearX = std::clamp(c.x(), clip.left(), clip.right()) - c.x();
  const double nearY = std::clamp(c.y(), clip.top(), clip.bottom()) - c.y();
  const double farX = std::max(std::fabs(clip.left() - c.x()), std::fabs(clip.right() - c.x()));
  const double farY = std::max(std::fabs(clip.top() - c.y()), std::fabs(clip.bottom() - c.y()));
  if (std::hypot(nearX, nearY) > pr + 2 || std::hypot(farX, farY) < pr - 2) return;
  endPainting();
  settleAround(c, pr);
  Ink ink(image_, shadesFor(toQRgb(foreColor())), dirty_);
  inkArc(ink, c.x() * dpr_, c.y() * dpr_, pr * dpr_, a1, span, penFor(dpr_));
}

void RasterSurface::paintLabel(double cx, double cy, const std::string& text, double angle, double scale) {
  const QPointF centre = toPixels(cx, cy) - QPointF(0.5, 0.5);
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !(scale > 0)) return;
  PendingText t{{}, toQRgb(foreColor()), fromCp1252(text)};
  t.label = true;
  t.centre = centre;
  t.angle = angle;
  t.scale = scale;
  pendingTexts_.push_back(std::move(t));
}

void RasterSurface::paintText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  const QPointF topLeft((x - scaleLeft()) / kTwipsPerPixel, (y - scaleTop()) / kTwipsPerPixel);
  pendingTexts_.push_back({topLeft, toQRgb(foreColor()), fromCp1252(text)});
}

}  // namespace quorvel
