/*
 * Reports monitors and window places in the geometry types, taken from Win32 or, once
 * UseMonitorsForTesting has set a list, from that list. PlaceOf and MoveWindowTo act on the real
 * window in both cases.
 */
#include "app/desktop_monitors.h"

#include <utility>

namespace lorvane {

namespace {

// Unset means the system is asked. A list that is set must not be empty, since its front is taken
// as the primary monitor.
std::optional<std::vector<MonitorArea>> testMonitors;

ScreenRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

MonitorArea AreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in first.
  info.cbSize = sizeof(info);
  if (monitor && GetMonitorInfoW(monitor, &info)) return {FromRect(info.rcMonitor), FromRect(info.rcWork)};
  // No monitor information: the primary screen without a taskbar.
  const ScreenRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return {screen, screen};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(AreaOf(monitor));
  // TRUE keeps the enumeration going to the next monitor.
  return TRUE;
}

}  // namespace

std::vector<MonitorArea> AllMonitors() {
  if (testMonitors) return *testMonitors;
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  // Keeps the system's list from being empty, as MonitorNearest requires.
  if (monitors.empty()) monitors.push_back(PrimaryMonitor());
  return monitors;
}

MonitorArea PrimaryMonitor() {
  if (testMonitors) return testMonitors->front();
  return AreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

MonitorArea MonitorOfWindow(HWND window) {
  if (testMonitors) return MonitorNearest(PlaceOf(window), *testMonitors);
  return AreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

WindowPlace PlaceOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void UseMonitorsForTesting(std::optional<std::vector<MonitorArea>> monitors) { testMonitors = std::move(monitors); }

void MoveWindowTo(HWND window, ScreenPos at) {
  // SWP_NOSIZE makes the two zeros ignored, and SWP_NOACTIVATE lets the window move without taking
  // activation.
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace lorvane
