#include "app/desk_geometry.h"

#include <algorithm>

namespace lorvane {

namespace {

// One axis of FitIntoWorkArea: the window spans [start, start + size), the
// monitor [areaStart, areaEnd), the work area [workStart, workEnd).
int FitAxis(int start, int size, int areaStart, int areaEnd, int workStart, int workEnd) {
  int shownStart = std::max(start, areaStart);
  int shownEnd = std::min(start + size, areaEnd);
  // Off its monitor altogether (the monitor went away): the whole window counts.
  if (shownStart >= shownEnd) shownStart = start, shownEnd = start + size;
  if (size > workEnd - workStart) return workStart;
  if (shownEnd > workEnd) return workEnd - size;
  if (shownStart < workStart) return workStart;
  return start;
}

}  // namespace

ScreenPos FitIntoWorkArea(const WindowPlace& window, const MonitorArea& monitor) {
  const ScreenRect& area = monitor.area;
  const ScreenRect& work = monitor.work;
  return {FitAxis(window.left, window.width, area.left, area.right, work.left, work.right),
          FitAxis(window.top, window.height, area.top, area.bottom, work.top, work.bottom)};
}

ScreenPos CornerPlace(const MonitorArea& monitor, int width, int height, int rightInset, int bottomInset) {
  const WindowPlace designs{monitor.area.right - rightInset, monitor.area.bottom - bottomInset, width, height};
  return FitIntoWorkArea(designs, monitor);
}

ScreenPos TopRightPlace(const MonitorArea& monitor, int width, int height, int rightInset) {
  return FitIntoWorkArea({monitor.area.right - rightInset, monitor.area.top, width, height}, monitor);
}

MonitorArea MonitorNearest(const WindowPlace& window, std::span<const MonitorArea> monitors) {
  const MonitorArea* best = &monitors.front();
  long long bestOverlap = -1;
  long long bestDistance = -1;
  for (const MonitorArea& m : monitors) {
    const ScreenRect& a = m.area;
    const long long across = std::min(window.left + window.width, a.right) - std::max(window.left, a.left);
    const long long down = std::min(window.top + window.height, a.bottom) - std::max(window.top, a.top);
    const long long overlap = across > 0 && down > 0 ? across * down : 0;
    // How far the window's nearest point stays from the monitor, squared.
    const long long dx = std::max(0LL, -across);
    const long long dy = std::max(0LL, -down);
    const long long distance = dx * dx + dy * dy;
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      best = &m;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return *best;
}

}  // namespace lorvane
