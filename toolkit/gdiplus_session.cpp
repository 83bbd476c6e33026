#include "toolkit/gdiplus_session.h"

#include <windows.h>
// after windows.h, which it needs
#include <gdiplus.h>

namespace lorvane {

namespace {
ULONG_PTR gdiplusToken = 0;
}

int StartGdiplus() {
  if (gdiplusToken != 0) return 0;
  Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
  return static_cast<int>(Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr));
}

}  // namespace lorvane
