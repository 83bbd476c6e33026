// The whole screen as the snow sees it: the device context of the entire
// screen (GetDC with no window), held from creation to destruction by the
// thread that made it.
#pragma once
#include <windows.h>

#include "snow/snow_screen.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class ScreenDc final : public SnowScreen {
 public:
  // The primary screen's size is read once, here.
  ScreenDc() : dc_(nullptr), width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)) {}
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
