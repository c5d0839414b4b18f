// Keys and pointer moves sent through the X server's XTEST extension: the
// window gets them exactly as from a keyboard and a mouse, modifier presses
// and all, delivered to whichever window the server gives the input focus.
#pragma once

#include <QPoint>
#include <string>

namespace quorvel::test {

class XInput {
 public:
  XInput();  // connects to $DISPLAY
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  bool connected() const { return display_ != nullptr; }
  // Presses and releases the key of an X key symbol name ("e", "4",
  // "Return", "F8"), with the keys `modifiers` ("Alt_L", "Control_L",
  // "Control_L+Shift_L") held down around it, then lets the window handle
  // the events.
  void tap(const std::string& keysym, const std::string& modifiers = "");
  // Taps each character of `text` (lower-case letters, digits, '.'; '\r' is Return).
  void type(const std::string& text);
  // Moves the pointer to a point of the screen.
  void moveTo(const QPoint& global);
  // Moves the pointer there and clicks the left button.
  void click(const QPoint& global);
  // Hands the keyboard to whichever window is under the pointer, the way an
  // X server without a window manager does by default.
  void focusFollowsPointer();

 private:
  void send(const std::string& keysym, bool down);
  void settle();
  void* display_ = nullptr;
};

}  // namespace quorvel::test
