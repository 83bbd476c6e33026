#include "app/auto_hide.h"

namespace lorvane {

namespace {

// All four bounds count as inside: the 3-pixel strip must catch the cursor
// standing on the screen's last column.
bool CursorInside(const WindowPlace& w, ScreenPos cursor) {
  return w.left <= cursor.x && cursor.x <= w.left + w.width && w.top <= cursor.y && cursor.y <= w.top + w.height;
}

std::optional<ScreenPos> Hide(const WindowPlace& w, int screenWidth) {
  if (w.left <= 0) return ScreenPos{kHiddenStripWidth - w.width, w.top};
  if (w.left + w.width >= screenWidth) return ScreenPos{screenWidth - kHiddenStripWidth, w.top};
  if (w.top <= 0) return ScreenPos{w.left, kHiddenStripWidth - w.height};
  return std::nullopt;
}

std::optional<ScreenPos> Show(const WindowPlace& w, int screenWidth) {
  if (w.left <= 0) return ScreenPos{0, w.top};
  if (w.left == screenWidth - kHiddenStripWidth) return ScreenPos{screenWidth - w.width, w.top};
  if (w.top <= 0) return ScreenPos{w.left, 0};
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, int screenWidth) {
  const auto target = CursorInside(window, cursor) ? Show(window, screenWidth) : Hide(window, screenWidth);
  // A jump to where the window already is would only cost a repaint.
  if (target && target->x == window.left && target->y == window.top) return std::nullopt;
  return target;
}

}  // namespace lorvane
