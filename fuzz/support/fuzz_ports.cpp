#include "support/fuzz_ports.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorvel::fuzz {

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

void NullSurface::check(const char* what, double v) {
  if (!std::isfinite(v)) fail(std::string(what) + " is not finite");
}

void NullSurface::paintLine(double x1, double y1, double x2, double y2) {
  check("line x1", x1);
  check("line y1", y1);
  check("line x2", x2);
  check("line y2", y2);
  ++paintCalls;
}

void NullSurface::paintCircle(double cx, double cy, double r) {
  check("circle x", cx);
  check("circle y", cy);
  check("circle radius", r);
  // The finiteness check has to come first: NaN < 0 is false, so this test alone would let a NaN
  // radius through.
  if (r < 0) fail("negative circle radius");
  ++paintCalls;
}

void NullSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  check("arc x", cx);
  check("arc y", cy);
  check("arc radius", r);
  check("arc start", a1);
  check("arc end", a2);
  if (r < 0) fail("negative arc radius");
  ++paintCalls;
}

void NullSurface::paintText(double x, double y, const std::string&) {
  check("text x", x);
  check("text y", y);
  ++paintCalls;
}

Answer AnsweringDialogs::messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) {
  if (text.empty()) fail("an empty message box");
  ++messages;
  // Without a No button the answer is OK, whatever other buttons the box has.
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::OK;
}

std::string AnsweringDialogs::inputBox(const std::string& prompt, const std::string&, const std::string&) {
  if (prompt.empty()) fail("an input box without a prompt");
  ++messages;
  // TypedDialogs calls this for the prompt check and the count, then returns its own answer
  // instead.
  return "";
}

}  // namespace quorvel::fuzz
