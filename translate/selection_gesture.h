// The mouse gesture that asks for a capture: the left button pressed on text
// and released at least the system's drag distance away. A click, a jittery
// click, or a press on a title bar, a border, a scroll bar, a menu, the
// desktop's icons or the taskbar is no gesture: a Ctrl+C there would copy
// nothing, or interrupt what runs in a terminal.
#pragma once
#include <string_view>

namespace lorvane {

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// SM_CXDRAG and SM_CYDRAG: how far the mouse must go before a press is a drag.
struct DragDistance {
  int x = 4, y = 4;
};

// What a press landed on, as the window under it answers its hit test.
enum class PressTarget {
  Unknown,  // no answer yet (a window that is slow or hung)
  Text,     // the client area of an ordinary window
  Other,
};

// WM_NCHITTEST's answer for a client area.
inline constexpr long kHitClient = 1;

// The press's target from the hit test's answer, the class of the window
// under the press and the class of its top-level window.
PressTarget ClassifyPress(long hitTest, std::string_view windowClass, std::string_view topLevelClass);

class SelectionGesture {
 public:
  // A new press; its number comes back with the answer of its hit test.
  unsigned Press(ScreenPoint at, DragDistance distance);
  // The hit test's answer for press `number`; an answer for an earlier press
  // comes too late and changes nothing.
  void Landed(unsigned number, PressTarget target);
  // True when this release ends a gesture. A release ends its press.
  bool Release(ScreenPoint at);

 private:
  bool pressed_ = false;
  unsigned number_ = 0;
  ScreenPoint pressedAt_;
  DragDistance distance_;
  PressTarget target_ = PressTarget::Unknown;
};

}  // namespace lorvane
