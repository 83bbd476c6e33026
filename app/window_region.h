// The rounded outline of a window without a frame.
#pragma once
#include <windows.h>

namespace lorvane {

// Rounded-rectangle window region with an ellipse × ellipse corner.
inline void ApplyRoundedRegion(HWND window, int ellipse) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  HRGN region =
      CreateRoundRectRgn(0, 0, bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1, ellipse, ellipse);
  // The window owns the region from here on.
  if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

}  // namespace lorvane
