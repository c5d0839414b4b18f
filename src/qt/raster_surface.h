// The map box drawn on an off-screen image: the DrawingSurface adapter behind
// the window's map, its bitmap copy and the headless tool's PNG.
//
// 15 twips make one logical pixel (96 dots per inch). The image holds
// logical size x device pixel ratio pixels and carries that ratio, so a ratio
// of 2 gives a sharper picture of the same drawing. The user coordinates
// (ScaleLeft, ScaleTop) are those of the image's top-left corner. Lines,
// arcs and circle outlines are one logical pixel wide and antialiased; texts
// use a small sans font.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/units.h"
#include "qt/raster_ink.h"
#include "render/drawing_surface.h"

namespace quorvel {

class RasterSurface : public DrawingSurface {
 public:
  // A surface of widthTwips x heightTwips (rounded to whole logical pixels,
  // at least one), white.
  RasterSurface(double widthTwips, double heightTwips, qreal devicePixelRatio = 1.0);
  ~RasterSurface() override;
  RasterSurface(const RasterSurface&) = delete;
  RasterSurface& operator=(const RasterSurface&) = delete;

  // A new size in twips and, optionally, a new pixel ratio. The picture is
  // erased to the background colour; coordinates and current point stay.
  void resize(double widthTwips, double heightTwips);
  void setDevicePixelRatio(qreal ratio);
  qreal devicePixelRatio() const { return dpr_; }

  // Logical size in pixels (twips / 15).
  QSize logicalSize() const { return logical_; }

  // Colour of the picture after Cls (white unless the window says otherwise).
  void setBackColor(const QColor& c) {
    backColor_ = c;
    dirty_.markAll();
  }
  QColor backColor() const { return backColor_; }

  // The picture as drawn so far; its devicePixelRatio is that of the surface.
  const QImage& image() const;

  QFont font() const { return font_; }

  double width() const override { return logical_.width() * kTwipsPerPixel; }
  double height() const override { return logical_.height() * kTwipsPerPixel; }
  double textWidth(const std::string& text) const override;
  double textHeight(const std::string& text) const override;

  // Where a user coordinate lands, in logical pixels from the image's
  // top-left corner (pixel centres at .5).
  QPointF toPixels(double x, double y) const;

 protected:
  void paintClear() override;
  void paintLine(double x1, double y1, double x2, double y2) override;
  void paintCircle(double cx, double cy, double r) override;
  void paintArc(double cx, double cy, double r, double a1, double a2) override;
  void paintText(double x, double y, const std::string& text) override;
  void paintLabel(double cx, double cy, const std::string& text, double angle, double scale) override;
  bool paintTable(const SurfaceTable& table) override;
  bool fixedFont() const override { return true; }

 private:
  // A text waiting to be painted: where its top-left corner lies, in logical
  // pixels, and its colour; a label of the labelled map is turned by `angle`
  // degrees (counterclockwise) and scaled about its centre instead.
  struct PendingText {
    QPointF topLeft;
    QRgb colour;
    QString text;
    bool label = false;
    QPointF centre{};
    double angle = 0, scale = 1;
  };

  // A label's text drawn on its own, turned and scaled, with its centre on
  // a pixel or half-way past it: the ink of a few hundred labels, each
  // shaped and rasterized once, then only blended in as the map is panned
  // or zoomed. Keyed by what makes its pixels.
  struct SpriteKey {
    QString text;
    QRgb colour;
    double angle, scale;
    int halfX, halfY;
    bool operator<(const SpriteKey& o) const;
  };
  struct Sprite {
    QImage ink;     // premultiplied, cropped to the pixels that took ink
    QPoint offset;  // of its top-left pixel from the pixel of the label's centre
    // Per row of ink, the pixels from the first that took ink to the last
    // (a turned text crosses a row in a short stretch).
    std::vector<std::pair<int, int>> rows;
  };
  const Sprite& spriteFor(const SpriteKey& key) const;
  void paintSprite(const PendingText& label) const;

  void makeImage();
  QPainter& painter() const;
  // Paints the texts still waiting, then closes the painter.
  void endPainting() const;
  const QFontMetricsF& metrics() const;
  QRectF clipRect() const;
  // The blends of colour over the background, kept for the last few colours.
  const Shades& shadesFor(QRgb colour);

  QSize logical_;
  qreal dpr_ = 1.0;
  QColor backColor_ = Qt::white;
  QFont font_;
  mutable QImage image_;
  mutable DirtyTiles dirty_;
  std::array<Shades, 3> shades_;
  size_t nextShades_ = 0;
  // Texts go through a painter, and only when the picture is handed out or
  // more ink goes on it: a redraw's one text, the end marker, then costs no
  // font until the picture is shown, and an erased text none at all. Lines,
  // arcs and circles are inked straight into image_.
  mutable std::vector<PendingText> pendingTexts_;
  mutable std::unique_ptr<QPainter> painter_;
  // The font's metrics on this image, made once: looking a font up per text
  // costs more than drawing it.
  mutable std::unique_ptr<QFontMetricsF> metrics_;
  mutable double maxWidth_ = 0, textHeight_ = 0;  // of metrics_, asked once
  // The labels' sprites, and the bytes they hold (all go past a bound).
  mutable std::map<SpriteKey, Sprite> sprites_;
  mutable size_t spriteBytes_ = 0;
  // A table of the labelled map painted once on the background, whole, and
  // then copied as a pan or a zoom that keeps it moves it: keyed by what
  // makes its pixels (its texts and rules where they stand in it, its
  // colour, and where it falls on half a device pixel). Its box
  // holds nothing else, so the copy covers nothing of the map.
  struct TableSprite {
    QImage pixels;
    int left = 0, top = 0;  // of pixels' top-left corner from the table's own pixel
  };
  std::map<std::pair<uint64_t, int>, TableSprite> tableSprites_;
  // The tables copied since the last erase (device pixels). An erase leaves
  // the whole tiles inside them as they are (`stale_`, to become
  // `staleColour_`): a pan copies the same table a pixel off, over most of
  // them. What no copy covers is erased before anything else is drawn on
  // it, and before the picture is handed out.
  std::vector<QRect> tableCopies_;
  mutable std::vector<QRect> stale_;
  mutable QRect staleBounds_;  // of them all
  QRgb staleColour_ = 0;
  // Erases the stale parts that meet the device pixels from (x0, y0) to
  // (x1, y1), both included; all of them.
  void settleStale(int x0, int y0, int x1, int y1) const;
  void settleAllStale() const;
  void boundStale() const;
  // The same for a circle of `radius` logical pixels about `centre`.
  void settleAround(const QPointF& centre, double radius) const;
};

}  // namespace quorvel
