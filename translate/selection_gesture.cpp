#include "translate/selection_gesture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace lorvane {
namespace {

// Windows whose client area is not text to select.
constexpr std::string_view kNotText[] = {
    "ScrollBar",          // a scroll bar control
    "#32768",             // a menu
    "msctls_trackbar32",  // a slider
    "msctls_updown32",    // spin buttons
};

// Top-level windows of the shell: the desktop with its icons and the taskbars.
constexpr std::string_view kShellWindows[] = {
    "Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd", "NotifyIconOverflowWindow",
};

bool IsIn(std::string_view name, const auto& table) { return std::ranges::find(table, name) != std::end(table); }

}  // namespace

PressTarget ClassifyPress(long hitTest, std::string_view windowClass, std::string_view topLevelClass) {
  if (hitTest != kHitClient || IsIn(windowClass, kNotText) || IsIn(topLevelClass, kShellWindows))
    return PressTarget::Other;
  return PressTarget::Text;
}

unsigned SelectionGesture::Press(ScreenPoint at, DragDistance distance) {
  phase_ = Phase::Pressed;
  pressedAt_ = at;
  distance_ = distance;
  target_ = PressTarget::Unknown;
  return ++number_;
}

bool SelectionGesture::Release(ScreenPoint at, std::int64_t nowMs) {
  if (phase_ != Phase::Pressed) return false;
  phase_ = Phase::Idle;
  const bool far = std::abs(at.x - pressedAt_.x) >= distance_.x || std::abs(at.y - pressedAt_.y) >= distance_.y;
  if (!far) return false;
  if (target_ == PressTarget::Unknown) {
    phase_ = Phase::Released;
    releasedAt_ = nowMs;
  }
  return target_ == PressTarget::Text;
}

bool SelectionGesture::Landed(unsigned number, PressTarget target, std::int64_t nowMs) {
  if (number != number_) return false;
  if (phase_ == Phase::Pressed) target_ = target;
  if (phase_ != Phase::Released) return false;
  phase_ = Phase::Idle;
  return target == PressTarget::Text && nowMs - releasedAt_ <= kLateAnswerMs;
}

}  // namespace lorvane
