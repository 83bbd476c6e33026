// The DPI a window is shown at, for pictures and icons drawn per scale.
#pragma once
#include <windows.h>

namespace lorvane {

// GetDpiForWindow where Windows has it (10, version 1607 on); before that
// every window has the system DPI. 96 when nothing can tell.
unsigned WindowDpi(HWND window);

// The size of a small icon (the notification area's) at dpi:
// GetSystemMetricsForDpi(SM_CXSMICON) where Windows has it, otherwise the
// system DPI's size, which is all Windows 7 and 8 use.
int SmallIconSize(unsigned dpi);

}  // namespace lorvane
