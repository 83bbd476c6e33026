// Where the gadget stands on a desktop of one or more monitors: its corner
// place inside the work area of its monitor, and keeping it clear of the
// taskbar when the work area changes.
#pragma once
#include <span>

namespace lorvane {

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

// Right and bottom are exclusive, as in a Windows RECT.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ScreenRect&) const = default;
};

struct MonitorArea {
  ScreenRect area;  // the whole monitor
  ScreenRect work;  // the monitor less the taskbar and docked bars
};

// Shifts the window as little as needed so that the part of it on its
// monitor lies inside the monitor's work area. A window larger than the work
// area keeps its top-left corner in it.
ScreenPos FitIntoWorkArea(const WindowPlace& window, const MonitorArea& monitor);

// The designs' corner on the monitor (left = right edge − rightInset, top =
// bottom edge − bottomInset), then fitted into the work area.
ScreenPos CornerPlace(const MonitorArea& monitor, int width, int height, int rightInset, int bottomInset);

// The designs' top-right place (left = right edge − rightInset, top = top
// edge), then fitted into the work area: below a taskbar at the top, left of
// one at the right.
ScreenPos TopRightPlace(const MonitorArea& monitor, int width, int height, int rightInset);

// The monitor a window is on as Windows decides it (MonitorFromWindow): the
// one it overlaps most, else the nearest one. monitors must not be empty.
MonitorArea MonitorNearest(const WindowPlace& window, std::span<const MonitorArea> monitors);

}  // namespace lorvane
