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
  pressed_ = true;
  pressedAt_ = at;
  distance_ = distance;
  target_ = PressTarget::Unknown;
  return ++number_;
}

void SelectionGesture::Landed(unsigned number, PressTarget target) {
  if (pressed_ && number == number_) target_ = target;
}

bool SelectionGesture::Release(ScreenPoint at) {
  if (!pressed_) return false;
  pressed_ = false;
  const bool far = std::abs(at.x - pressedAt_.x) >= distance_.x || std::abs(at.y - pressedAt_.y) >= distance_.y;
  return far && target_ == PressTarget::Text;
}

}  // namespace lorvane
