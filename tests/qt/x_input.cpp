#include "x_input.h"

#include <QTest>
#include <vector>

// After Qt: the X headers define None, Bool, KeyPress and friends as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace quorvel::test {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
}  // namespace

XInput::XInput() : display_(XOpenDisplay(nullptr)) {}

XInput::~XInput() {
  if (display_) XCloseDisplay(dpy(display_));
}

void XInput::settle() {
  XSync(dpy(display_), False);
  QTest::qWait(30);
}

void XInput::send(const std::string& keysym, bool down) {
  const KeySym sym = XStringToKeysym(keysym.c_str());
  // A name without a key on the current keyboard layout gives code 0 and is skipped.
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy(display_), sym);
  if (!code) return;
  XTestFakeKeyEvent(dpy(display_), code, down ? True : False, 0);
  settle();
}

void XInput::tap(const std::string& keysym, const std::string& modifiers) {
  if (!display_) return;
  std::vector<std::string> held;
  for (size_t from = 0; from < modifiers.size();) {
    const size_t plus = modifiers.find('+', from);
    held.push_back(modifiers.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
    from = plus == std::string::npos ? modifiers.size() : plus + 1;
  }
  for (const std::string& m : held) send(m, true);
  send(keysym, true);
  send(keysym, false);
  for (auto m = held.rbegin(); m != held.rend(); ++m) send(*m, false);
  QTest::qWait(70);
}

void XInput::type(const std::string& text) {
  for (char c : text) {
    if (c == '\r') {
      tap("Return");
    } else if (c == '.') {
      tap("period");
    } else {
      tap(std::string(1, c));
    }
  }
}

void XInput::moveTo(const QPoint& global) {
  if (!display_) return;
  XTestFakeMotionEvent(dpy(display_), -1, global.x(), global.y(), 0);
  settle();
}

void XInput::click(const QPoint& global) {
  if (!display_) return;
  moveTo(global);
  XTestFakeButtonEvent(dpy(display_), 1, True, 0);
  settle();
  XTestFakeButtonEvent(dpy(display_), 1, False, 0);
  settle();
  QTest::qWait(70);
}

void XInput::focusFollowsPointer() {
  if (!display_) return;
  XSetInputFocus(dpy(display_), PointerRoot, RevertToPointerRoot, CurrentTime);
  settle();
}

}  // namespace quorvel::test
