// The DPI a window is shown at, and what it makes of the designs' lengths and
// of the small icons.
#pragma once
#include <windows.h>

#include "toolkit/design_scale.h"

namespace lorvane {

// GetDpiForWindow where the system has it (Windows 10 1607 on); before that,
// the DPI of the screen, which every window there shares.
int WindowDpi(HWND window);
inline DesignScale ScaleOfWindow(HWND window) { return DesignScale{WindowDpi(window)}; }

// The size of a small icon (the notification area's) at dpi:
// GetSystemMetricsForDpi(SM_CXSMICON) where Windows has it, otherwise the
// system DPI's size, which is all Windows 7 and 8 use.
int SmallIconSize(int dpi);

}  // namespace lorvane
