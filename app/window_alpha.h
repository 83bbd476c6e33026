// The constant alpha of a layered window.
#pragma once
#include <windows.h>

namespace lorvane {

inline constexpr BYTE kOpaqueAlpha = 255;

inline void SetWindowAlpha(HWND window, BYTE alpha) { SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA); }

// The alpha last set; 255 for a window that is not layered.
inline BYTE WindowAlpha(HWND window) {
  BYTE alpha = 255;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return 255;
  return alpha;
}

}  // namespace lorvane
