// The mouse gesture that asks for a capture: the left button pressed at one
// point and released at another, by any distance and after any time. A click
// or a double-click without movement is no gesture.
#pragma once

namespace lorvane {

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class SelectionGesture {
 public:
  void Press(ScreenPoint at) { pressedAt_ = at; }
  // True when this release ends a gesture.
  bool Release(ScreenPoint at) const { return at != pressedAt_; }

 private:
  ScreenPoint pressedAt_;  // (0, 0) until the first press, as the system starts
};

}  // namespace lorvane
