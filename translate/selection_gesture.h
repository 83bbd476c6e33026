// The mouse gesture that asks for a capture: the left button pressed on text
// and released at least the system's drag distance away. A click, a jittery
// click, or a press on a title bar, a border, a scroll bar, a menu, the
// desktop's icons or the taskbar is no gesture: a Ctrl+C there would copy
// nothing, or interrupt what runs in a terminal.
#pragma once
#include <cstdint>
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

// How long after a release the hit test's answer may still come: a window
// answers in a few milliseconds unless it is busy; a quick drag can be over
// before then.
inline constexpr int kLateAnswerMs = 200;

class SelectionGesture {
 public:
  // A new press; its number comes back with the answer of its hit test.
  unsigned Press(ScreenPoint at, DragDistance distance);
  // True when this release ends a gesture now. A release far enough from a
  // press whose answer has not come yet waits for it.
  bool Release(ScreenPoint at, std::int64_t nowMs);
  // The hit test's answer for press `number`; true when it ends a gesture
  // whose release came first, at most kLateAnswerMs before. An answer for an
  // earlier press changes nothing.
  bool Landed(unsigned number, PressTarget target, std::int64_t nowMs);

 private:
  enum class Phase {
    Idle,
    Pressed,
    Released,  // far from the press, waiting for the answer
  };
  Phase phase_ = Phase::Idle;
  unsigned number_ = 0;
  ScreenPoint pressedAt_;
  DragDistance distance_;
  PressTarget target_ = PressTarget::Unknown;
  std::int64_t releasedAt_ = 0;
};

}  // namespace lorvane
