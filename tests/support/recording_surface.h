// A DrawingSurface that records every operation with its arguments and keeps
// the current point exactly as the real surfaces do (the state logic is the
// base class's own).
#pragma once

#include <string>
#include <vector>

#include "render/drawing_surface.h"

namespace quorvel::test {

struct SurfaceOp {
  std::string name;          // "Cls", "Line", "LineStep", "Circle", "Arc", "Print", ...
  std::vector<double> args;  // arguments in call order
  std::string text;          // Print texts
  Rgb color;                 // ForeColor at the time of the call
  FillStyle fill;            // FillStyle at the time of the call
  float scaleLeft = 0, scaleTop = 0;
  std::string fontName;  // the font at the time of the call
  double fontSize = 0;
  bool fontBold = false;
  DrawStyle style = DrawStyle::Solid;  // the draw style at the time of the call
};

class RecordingSurface : public PrinterSurface {
 public:
  RecordingSurface(double width = 4095, double height = 4095) : width_(width), height_(height) {}

  std::vector<SurfaceOp> ops;

  void cls() override;
  void line(double x1, double y1, double x2, double y2) override;
  void lineStep(double x1, double y1, double dx, double dy) override;
  void circle(double cx, double cy, double r) override;
  void arc(double cx, double cy, double r, double a1, double a2) override;
  void print(const std::string& text) override;
  void printKeep(const std::string& text) override;
  // Logged with its centre, angle and scale.
  void label(double cx, double cy, const std::string& text, double angle, double scale) override;
  void setScaleLeft(double v) override;
  void setScaleTop(double v) override;

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setSize(double w, double h) {
    width_ = w;
    height_ = h;
  }
  // A fixed-pitch stand-in font: 100 twips a character, 195 twips a line,
  // whatever the font size; after followFontSize(w, h) a character is w and a
  // line h twips per point of the font size.
  double textWidth(const std::string& text) const override { return charWidth() * static_cast<double>(text.size()); }
  double textHeight(const std::string&) const override { return perPoint_ ? lineHeightPerPoint_ * fontSize_ : 195.0; }
  void followFontSize(double charWidthPerPoint, double lineHeightPerPoint) {
    perPoint_ = true;
    charWidthPerPoint_ = charWidthPerPoint;
    lineHeightPerPoint_ = lineHeightPerPoint;
  }

  std::string fontName() const override { return fontName_; }
  void setFontName(const std::string& n) override { fontName_ = n; }
  double fontSize() const override { return fontSize_; }
  void setFontSize(double s) override { fontSize_ = s; }
  bool fontBold() const override { return bold_; }
  void setFontBold(bool b) override { bold_ = b; }
  void newPage() override;
  void endDoc() override;
  std::string jobError() const override { return jobError_; }
  // From now on every job fails to start with this reason ("" works again).
  void failJobs(const std::string& reason) { jobError_ = reason; }

  // Helpers for assertions.
  std::vector<SurfaceOp> opsNamed(const std::string& name) const;
  // The operations between the start of the log (or the last "EndDoc") and
  // each "EndDoc": one entry per finished job.
  std::vector<std::vector<SurfaceOp>> jobs() const;
  std::vector<std::string> printedTexts() const;
  void clearLog() { ops.clear(); }

 private:
  void record(const std::string& name, std::vector<double> args, const std::string& text = "");
  double charWidth() const { return perPoint_ ? charWidthPerPoint_ * fontSize_ : 100.0; }
  double width_, height_;
  bool perPoint_ = false;
  double charWidthPerPoint_ = 0, lineHeightPerPoint_ = 0;
  std::string jobError_;
  std::string fontName_ = "Default";
  double fontSize_ = 8.25;
  bool bold_ = false;
};

}  // namespace quorvel::test
