#include "app/auto_hide.h"

#include <algorithm>

namespace lorvane {

namespace {

// All four bounds count as inside: the strip must catch the cursor
// standing on the screen's last column.
bool CursorInside(const WindowPlace& w, ScreenPos cursor) {
  return w.left <= cursor.x && cursor.x <= w.left + w.width && w.top <= cursor.y && cursor.y <= w.top + w.height;
}

bool Overlap(int start1, int end1, int start2, int end2) { return start1 < end2 && start2 < end1; }

// Which edges of the window's monitor are edges of the whole desktop beside
// the window: no other monitor continues the desktop there.
struct DesktopEdges {
  bool left = true;
  bool right = true;
  bool top = true;
};

DesktopEdges EdgesBeside(const WindowPlace& w, const DeskScreen& screen) {
  const ScreenRect& m = screen.monitor.area;
  DesktopEdges edges;
  for (const MonitorArea& other : screen.all) {
    const ScreenRect& n = other.area;
    if (n == m) continue;
    const bool besideRows = Overlap(n.top, n.bottom, w.top, w.top + w.height);
    const bool besideColumns = Overlap(n.left, n.right, w.left, w.left + w.width);
    if (besideRows && n.left < m.left && n.right >= m.left) edges.left = false;
    if (besideRows && n.right > m.right && n.left <= m.right) edges.right = false;
    if (besideColumns && n.top < m.top && n.bottom >= m.top) edges.top = false;
  }
  return edges;
}

std::optional<ScreenPos> Hide(const WindowPlace& w, const ScreenRect& work, DesktopEdges edges, int strip) {
  if (edges.left && w.left <= work.left) return ScreenPos{work.left + strip - w.width, w.top};
  if (edges.right && w.left + w.width >= work.right) return ScreenPos{work.right - strip, w.top};
  if (edges.top && w.top <= work.top) return ScreenPos{w.left, work.top + strip - w.height};
  return std::nullopt;
}

std::optional<ScreenPos> Show(const WindowPlace& w, const ScreenRect& work, DesktopEdges edges, int strip) {
  if (edges.left && w.left <= work.left) return ScreenPos{work.left, w.top};
  if (edges.right && w.left == work.right - strip) return ScreenPos{work.right - w.width, w.top};
  if (edges.top && w.top <= work.top) return ScreenPos{w.left, work.top};
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, const DeskScreen& screen) {
  const DesktopEdges edges = EdgesBeside(window, screen);
  const ScreenRect& work = screen.monitor.work;
  const int strip = std::max(1, screen.strip);
  const auto target =
      CursorInside(window, cursor) ? Show(window, work, edges, strip) : Hide(window, work, edges, strip);
  // A jump to where the window already is would only cost a repaint.
  if (target && target->x == window.left && target->y == window.top) return std::nullopt;
  return target;
}

std::optional<ScreenPos> AutoHideMove(const WindowPlace& window, ScreenPos cursor, int screenWidth) {
  // Tall enough for any window: the bottom edge plays no part.
  const ScreenRect whole{0, 0, screenWidth, 1 << 20};
  const MonitorArea only{whole, whole};
  return AutoHideMove(window, cursor, DeskScreen{only, std::span(&only, 1)});
}

}  // namespace lorvane
