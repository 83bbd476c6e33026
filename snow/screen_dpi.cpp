#include "snow/screen_dpi.h"

#include <windows.h>

#include <initializer_list>

#include "snow/screen_dc.h"

namespace lorvane {

void UseScreenPixelsOnThisThread() {
  // Looked up by name: the function and its contexts came with Windows 10
  // version 1607 (per-monitor v2 with 1703); the gadget still starts without.
  using SetContext = HANDLE(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto set = user32 ? reinterpret_cast<SetContext>(
                          reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")))
                    : nullptr;
  if (!set) return;
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, _PER_MONITOR_AWARE, _SYSTEM_AWARE.
  for (INT_PTR context : {-4, -3, -2})
    if (set(reinterpret_cast<HANDLE>(context))) return;
}

std::unique_ptr<SnowScreen> OpenScreenInItsPixels() {
  UseScreenPixelsOnThisThread();
  return std::make_unique<ScreenDc>();
}

}  // namespace lorvane
