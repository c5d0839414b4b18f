// The ports as the fuzz targets drive them: a drawing surface that paints
// nothing but insists on finite coordinates, dialogs that answer like the
// headless tool, labels that keep their texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "render/drawing_surface.h"
#include "render/map_labels.h"

namespace quorvel::fuzz {

// The fuzzer's bytes as single-byte text.
inline std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Stops the run with a message: libFuzzer keeps the input that got here.
[[noreturn]] void fail(const std::string& what);

// A surface (and printer) of a fixed size that paints nothing. Every painting
// call must carry finite coordinates and a finite, non-negative radius: a
// NaN or an infinity handed to a real surface is a picture (or a PDF) that
// cannot be drawn.
class NullSurface : public PrinterSurface {
 public:
  NullSurface(double width, double height) : width_(width), height_(height) {}

  double width() const override { return width_; }
  double height() const override { return height_; }
  // A fixed-pitch stand-in font, as the tests use.
  double textWidth(const std::string& text) const override { return 100.0 * static_cast<double>(text.size()); }
  double textHeight(const std::string&) const override { return 195.0; }

  std::string fontName() const override { return fontName_; }
  void setFontName(const std::string& n) override { fontName_ = n; }
  double fontSize() const override { return fontSize_; }
  void setFontSize(double s) override { fontSize_ = s; }
  bool fontBold() const override { return bold_; }
  void setFontBold(bool b) override { bold_ = b; }
  void newPage() override { setCurrent(*this, 0, 0); }
  void endDoc() override {}

  long paintCalls = 0;

 protected:
  void paintLine(double x1, double y1, double x2, double y2) override;
  void paintCircle(double cx, double cy, double r) override;
  void paintArc(double cx, double cy, double r, double a1, double a2) override;
  void paintText(double x, double y, const std::string& text) override;

 private:
  void check(const char* what, double v);
  double width_, height_;
  std::string fontName_ = "Default";
  double fontSize_ = 8.25;
  bool bold_ = false;
};

// Message boxes are answered OK (No where there is no OK), input boxes with
// nothing, as in quorvel-cli. Every text shown must be non-empty.
class AnsweringDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void beep() override {}
  int messages = 0;
};

class KeptLabels : public MapLabels {
 public:
  void setAcresbox(const std::string& text) override { Acresbox = text; }
  void setAutoscalebox(const std::string& text) override { Autoscalebox = text; }
  std::string Acresbox;
  std::string Autoscalebox;
};

}  // namespace quorvel::fuzz
