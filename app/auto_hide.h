// Auto-hide at the screen edges: a window touching the left, right or top
// edge slips behind it when the cursor leaves, leaving a strip to bring it back.
#pragma once
#include <optional>

namespace lorvane {

inline constexpr int kHiddenStripWidth = 3;  // pixels of a hidden window left on screen
inline constexpr int kAutoHideTickMs = 200;
inline constexpr int kAutoHideFirstMs = 5000;
inline constexpr int kAutoHideAfterUnpinMs = 3000;

struct ScreenPos {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPos&) const = default;
};

struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where one auto-hide check moves the window (its new top-left corner), or
// nothing when it stays. The bottom edge never hides it.
std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, int screenWidth);

}  // namespace lorvane
