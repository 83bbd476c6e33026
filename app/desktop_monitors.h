// The monitors of the desktop as the system reports them, in this thread's
// coordinates: each one's whole area and its work area.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "app/desk_geometry.h"

namespace lorvane {

std::vector<MonitorArea> AllMonitors();
MonitorArea PrimaryMonitor();
// The monitor the window is on, or nearest to it (its monitor went away).
MonitorArea MonitorOfWindow(HWND window);
WindowPlace PlaceOf(HWND window);
void MoveWindowTo(HWND window, ScreenPos at);

// For tests: the monitors to report instead of the system's (the first one is
// the primary), or the system's again with nothing.
void UseMonitorsForTesting(std::optional<std::vector<MonitorArea>> monitors);

}  // namespace lorvane
