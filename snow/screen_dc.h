// The whole screen as the snow sees it: the device context of the entire
// screen (GetDC with no window) over every monitor, held from creation to
// destruction by the thread that made it.
#pragma once
#include <windows.h>

#include "snow/snow_screen.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class ScreenDc final : public SnowScreen {
 public:
  // The size of the whole desktop, every monitor, is read once, here. The
  // flakes count from its top-left corner, which lies left of or above the
  // primary screen's when a monitor stands there.
  ScreenDc()
      : dc_(nullptr), width_(GetSystemMetrics(SM_CXVIRTUALSCREEN)), height_(GetSystemMetrics(SM_CYVIRTUALSCREEN)) {
    SetViewportOrgEx(dc_.get(), GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), nullptr);
  }
  // Pixels still queued by this thread reach the screen before the stop's
  // repaint, or they would stay behind it. A read waits for every earlier
  // drawing call: GDI's batch on Windows, the display connection under Wine.
  ~ScreenDc() override { ::GetPixel(dc_.get(), 0, 0); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  ColorRef GetPixel(int x, int y) override { return ::GetPixel(dc_.get(), x, y); }
  void SetPixel(int x, int y, ColorRef color) override { ::SetPixel(dc_.get(), x, y, color); }

 private:
  WindowDc dc_;
  int width_;
  int height_;
};

}  // namespace lorvane
