// DrawingSurface: the canvas the traverse and the renderer draw on.
//
// User units are twips (1/1440 inch); x grows to the right, y grows DOWNWARD
// (south). ScaleLeft/ScaleTop are the user coordinates of the surface's
// top-left corner. The current point is single precision and must hold exactly
// where the last line, arc setting or explicit setting left it: the traverse
// reads it back as the end of the last course.
//
// The public operations keep the state (current point, colour, fill style,
// origin) and hand the painting to the protected hooks, so every adapter —
// raster image, printer, PDF, recording fake — follows the same current-point
// rules. The operations are virtual only so that a test surface can log them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/rgb.h"

namespace quorvel {

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkBlue{0, 0, 128};  // palette index 1
inline constexpr Rgb kDarkRed{128, 0, 0};   // palette index 4

enum class FillStyle : int { Solid = 0, Transparent = 1 };

// A table of texts and rules that stands in a box of its own (the labelled
// map's line and curve tables): upright texts centred on their points, at a
// scale of the surface's font, and straight rules, nothing else inside its
// bounds.
struct SurfaceTable {
  struct Rule {
    double x1, y1, x2, y2;
  };
  struct Text {
    double cx, cy;
    std::string_view text;  // the caller's, for as long as the table is drawn
    double scale;
  };
  double left = 0, top = 0, right = 0, bottom = 0;  // what its rules and texts stay inside
  std::vector<Rule> rules;
  std::vector<Text> texts;
};

// How lines and arcs are stroked: solid (0), the map's own, or dashed (1),
// for the ties of the labelled map.
enum class DrawStyle : int { Solid = 0, Dash = 1 };

// The dash of DrawStyle::Dash along a line or an arc, in twips.
inline constexpr double kDashOn = 90;
inline constexpr double kDashOff = 60;

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Erases the surface; the current point becomes (0,0).
  virtual void cls();
  // A line from (x1,y1) to (x2,y2); the current point becomes (x2,y2).
  virtual void line(double x1, double y1, double x2, double y2);
  // A line from (x1,y1) to (x1+dx, y1+dy); the current point becomes its end.
  virtual void lineStep(double x1, double y1, double dx, double dy);
  // A full circle of radius r around (cx,cy), filled per FillStyle (black fill).
  // The current point becomes the centre.
  virtual void circle(double cx, double cy, double r);
  // Part of a circle from angle a1 to a2 (radians in [0, 2pi], from +x,
  // counterclockwise as seen on the surface, through 0 when a2 < a1). The
  // current point is not changed: the caller sets it after an arc.
  virtual void arc(double cx, double cy, double r, double a1, double a2);
  // Draws the text with its top-left corner at the current point, then moves to
  // x = 0 of the user coordinates and one text line down.
  virtual void print(const std::string& text);
  // Draws the text and leaves the current point at its end on the same line.
  virtual void printKeep(const std::string& text);
  // A label of the labelled map: the text in ForeColor at `scale` times the
  // current font, its box (TextWidth x TextHeight, times scale) centred on
  // (cx, cy) and turned by `angle` degrees counterclockwise as seen. The
  // current point is not changed.
  virtual void label(double cx, double cy, const std::string& text, double angle, double scale);

  float currentX() const { return currentX_; }
  float currentY() const {
    if (lineDownPending_) settleLineDown();
    return currentY_;
  }
  virtual void setCurrentX(double x) { currentX_ = static_cast<float>(x); }
  virtual void setCurrentY(double y) {
    lineDownPending_ = false;
    currentY_ = static_cast<float>(y);
  }

  Rgb foreColor() const { return foreColor_; }
  virtual void setForeColor(Rgb c) { foreColor_ = c; }
  virtual void setFillStyle(FillStyle s) { fillStyle_ = s; }
  DrawStyle drawStyle() const { return drawStyle_; }
  virtual void setDrawStyle(DrawStyle s) { drawStyle_ = s; }

  float scaleLeft() const { return scaleLeft_; }
  float scaleTop() const { return scaleTop_; }
  virtual void setScaleLeft(double v) { scaleLeft_ = static_cast<float>(v); }
  virtual void setScaleTop(double v) { scaleTop_ = static_cast<float>(v); }

  // Size of the surface in twips (the page's size on a printer).
  virtual double width() const = 0;
  virtual double height() const = 0;
  // Extent of a text in the current font, in twips.
  virtual double textWidth(const std::string& text) const = 0;
  virtual double textHeight(const std::string& text) const = 0;

 protected:
  // The fill of Circle, for the painting hooks.
  FillStyle fillStyle() const { return fillStyle_; }

  // Painting hooks, in user units; colour and fill come from the members.
  virtual void paintClear() {}
  virtual void paintLine(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
  virtual void paintCircle(double /*cx*/, double /*cy*/, double /*r*/) {}
  virtual void paintArc(double /*cx*/, double /*cy*/, double /*r*/, double /*a1*/, double /*a2*/) {}
  virtual void paintText(double /*x*/, double /*y*/, const std::string& /*text*/) {}
  virtual void paintLabel(double /*cx*/, double /*cy*/, const std::string& /*text*/, double /*angle*/,
                          double /*scale*/) {}
  // A surface that can paint a whole table at once does so and says true;
  // the default leaves it to Lines and Labels.
  virtual bool paintTable(const SurfaceTable& /*table*/) { return false; }
  friend void drawTable(DrawingSurface& surface, const SurfaceTable& table);

  // True for a surface whose text font never changes. Print's step one text
  // line down then asks for the text height only when the current point is
  // read: the map's end marker is printed and the point set anew straight
  // after, so a redraw needs no font at all until its picture is shown.
  virtual bool fixedFont() const { return false; }

 private:
  void settleLineDown() const;
  // Line and LineStep: the stroke in the draw style, then the current point
  // at its end.
  void stroke(double x1, double y1, double x2, double y2);
  // A dashed stroke as pieces of paintLine and paintArc.
  void dashedLine(double x1, double y1, double x2, double y2);
  void dashedArc(double cx, double cy, double r, double a1, double a2);

  float currentX_ = 0;
  mutable float currentY_ = 0;
  // Print on a fixed font left the point at lineDownFrom_, still to go one
  // text line down.
  mutable bool lineDownPending_ = false;
  double lineDownFrom_ = 0;
  Rgb foreColor_ = kBlack;
  FillStyle fillStyle_ = FillStyle::Solid;
  DrawStyle drawStyle_ = DrawStyle::Solid;
  float scaleLeft_ = 0, scaleTop_ = 0;
};

// The current point of `surface` set to (x, y), x first.
inline void setCurrent(DrawingSurface& surface, double x, double y) {
  surface.setCurrentX(x);
  surface.setCurrentY(y);
}

// A table in the surface's ForeColor: on a surface that paints it whole
// (paintTable), at once; else each rule as a Line and each text as a Label.
// The current point is not changed.
void drawTable(DrawingSurface& surface, const SurfaceTable& table);

// The printer flavour: fonts, page control and tab columns for the printouts.
class PrinterSurface : public DrawingSurface {
 public:
  virtual std::string fontName() const = 0;
  virtual void setFontName(const std::string& name) = 0;
  virtual double fontSize() const = 0;  // points, fractions allowed
  virtual void setFontSize(double points) = 0;
  virtual bool fontBold() const = 0;
  virtual void setFontBold(bool bold) = 0;
  // Starts a new page of the job; the current point becomes (0,0).
  virtual void newPage() = 0;
  // Finishes the job and hands it to the printer. The next output starts
  // the next job.
  virtual void endDoc() = 0;
  // Why the current job could not start (no printer, an output file that
  // cannot be created); "" while printing works.
  virtual std::string jobError() const { return {}; }
  // Moves the print position to tab column n (1-based, one character width of
  // the current font per column, column 1 at x = 0); when the position already
  // lies beyond it, to column n of the next line.
  virtual void tabTo(int column);
};

}  // namespace quorvel
