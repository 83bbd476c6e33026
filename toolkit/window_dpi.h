// The DPI a window is shown at.
#pragma once
#include <windows.h>

#include "toolkit/design_scale.h"

namespace lorvane {

// GetDpiForWindow where the system has it (Windows 10 1607 on); before that,
// the DPI of the screen, which every window there shares.
int WindowDpi(HWND window);
inline DesignScale ScaleOfWindow(HWND window) { return DesignScale{WindowDpi(window)}; }

}  // namespace lorvane
