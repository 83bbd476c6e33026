// Auto-hide at the desktop's edges: a window touching the left, right or top
// edge of its monitor's work area, where that edge is an edge of the whole
// desktop, slips behind it when the cursor leaves, leaving a strip to bring
// it back. An edge shared with another monitor never hides the window.
#pragma once
#include <optional>
#include <span>

#include "app/desk_geometry.h"

namespace lorvane {

inline constexpr int kHiddenStripWidth = 3;  // design pixels of a hidden window left on screen

// The window's monitor and the desktop around it.
struct DeskScreen {
  MonitorArea monitor;
  std::span<const MonitorArea> all;  // every monitor, the window's included
  int strip = kHiddenStripWidth;     // pixels of a hidden window left on screen, at the window's scale
};

// Where one auto-hide check moves the window (its new top-left corner), or
// nothing when it stays. The bottom edge never hides it.
std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, const DeskScreen& screen);
// The same on one monitor without a taskbar at its left, right or top.
std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, int screenWidth);

}  // namespace lorvane
