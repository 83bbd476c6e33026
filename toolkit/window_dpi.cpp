#include "toolkit/window_dpi.h"

#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

GetDpiForWindowProc DpiForWindowProc() {
  // Looked up once: Windows 7 and 8 have no such function.
  static const auto proc = [] {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<GetDpiForWindowProc>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                  : nullptr;
  }();
  return proc;
}

int ScreenDpi() {
  WindowDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int WindowDpi(HWND window) {
  if (const GetDpiForWindowProc proc = DpiForWindowProc(); proc && window)
    if (const UINT dpi = proc(window); dpi > 0) return static_cast<int>(dpi);
  return ScreenDpi();
}

}  // namespace lorvane
