// The snow's screen reads the same pixels whichever way a step reads: a band
// copied in slices, or single GetPixel calls. A window over the whole screen
// shows a pattern in which every row and every column differ, so a slice copied
// one row off, or a row missed between two slices, reads wrong colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "snow/screen_dc.h"
#include "snow/screen_dpi.h"
#include "tests/wine/test_support.h"

namespace lorvane {
namespace {

using testing_support::PumpFor;

ColorRef PatternAt(int x, int y) { return RGB(y & 0xFF, ((y >> 8) & 0x0F) | ((x & 0x0F) << 4), (x >> 4) & 0xFF); }

// A topmost window over the whole screen painted with PatternAt.
class PatternWindow {
 public:
  PatternWindow()
      : left_(GetSystemMetrics(SM_XVIRTUALSCREEN)),
        top_(GetSystemMetrics(SM_YVIRTUALSCREEN)),
        width_(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
        height_(GetSystemMetrics(SM_CYVIRTUALSCREEN)),
        pixels_(static_cast<std::size_t>(width_) * height_) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const ColorRef c = PatternAt(x, y);  // 0x00BBGGRR to the DIB's 0x00RRGGBB
        pixels_[static_cast<std::size_t>(y) * width_ + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &PatternWindow::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LorvaneScreenPattern";
    RegisterClassW(&windowClass);
    window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, left_,
                                  top_, width_, height_, nullptr, nullptr, windowClass.hInstance, nullptr));
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    UpdateWindow(window_.get());
    PumpFor(300);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PatternWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_PAINT || !self) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = self->width_;
    info.bmiHeader.biHeight = -self->height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, self->width_, self->height_, 0, 0, 0, self->height_, self->pixels_.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
  }

  int left_, top_, width_, height_;
  std::vector<std::uint32_t> pixels_;
  UniqueWindow window_;
};

struct Band {
  const char* name;
  ScreenDc::Reads reads;
  int top, bottom;  // negative: counted from the screen's height
};

const Band kBands[] = {
    {"bands, the whole screen", ScreenDc::Reads::kBands, 0, -1},
    {"bands, an odd start and a short last slice", ScreenDc::Reads::kBands, 5, -8},
    {"bands, the rows where flakes start", ScreenDc::Reads::kBands, 0, 2},
    {"bands, one row", ScreenDc::Reads::kBands, 300, 300},
    {"single reads, the whole screen", ScreenDc::Reads::kSingles, 0, -1},
};

// Runs f on a thread that sees the screen in its own pixels, as the snow's does.
template <typename F>
void OnSnowThread(F f) {
  std::thread([&] {
    UseScreenPixelsOnThisThread();
    f();
  }).join();
}

TEST(SnowScreenReads, EveryWayReadsThePixelsOnTheScreen) {
  OnSnowThread([] {
    PatternWindow pattern;
    const ReleasedDc<&GetDC> reference(nullptr);
    for (const Band& band : kBands) {
      SCOPED_TRACE(band.name);
      ScreenDc screen(band.reads);
      const int width = screen.Width();
      const int height = screen.Height();
      const int top = band.top < 0 ? height + band.top : band.top;
      const int bottom = band.bottom < 0 ? height + band.bottom : band.bottom;
      const int columns[] = {0, 1, 15, 16, 17, width / 2 + 3, width - 2, width - 1};
      int mismatches = 0, shown = 0, pixels = 0;
      screen.BeginStep(top, bottom);
      // One row above and one below the band: read one by one.
      for (int y = std::max(0, top - 1); y <= std::min(height - 1, bottom + 1); ++y)
        for (int x : columns) {
          const ColorRef read = screen.GetPixel(x, y);
          ++pixels;
          mismatches += read != ::GetPixel(reference.get(), x, y);
          shown += read == PatternAt(x, y);
        }
      EXPECT_EQ(screen.GetPixel(-1, top), kInvalidColor);
      EXPECT_EQ(screen.GetPixel(width, top), kInvalidColor);
      screen.EndStep();
      EXPECT_EQ(mismatches, 0) << "of " << pixels << " pixels";
      // Something of the taskbar's may stay on top of the pattern window.
      EXPECT_GT(shown, pixels * 9 / 10) << "the pattern is not on the screen";
      if (band.reads == ScreenDc::Reads::kBands && bottom - top > 100) {
        EXPECT_LT(screen.lastStep().reads, pixels / 50) << "a band of " << bottom - top + 1 << " rows";
      }
    }
  });
}

TEST(SnowScreenReads, AStepReadsItsOwnWritesAndLeavesThemOnTheScreen) {
  OnSnowThread([] {
    PatternWindow pattern;
    const ReleasedDc<&GetDC> reference(nullptr);
    for (ScreenDc::Reads reads : {ScreenDc::Reads::kBands, ScreenDc::Reads::kSingles}) {
      ScreenDc screen(reads);
      const int x = 400, y = 200;
      const ColorRef before = PatternAt(x, y);
      screen.BeginStep(0, 400);
      ASSERT_EQ(screen.GetPixel(x, y), before);
      screen.SetPixel(x, y, kFallingFlakeColor);
      EXPECT_EQ(screen.GetPixel(x, y), kFallingFlakeColor) << "the step sees its own flake";
      screen.EndStep();
      EXPECT_EQ(::GetPixel(reference.get(), x, y), kFallingFlakeColor) << "the flake reached the screen";
      screen.BeginStep(0, 400);
      screen.SetPixel(x, y, before);
      screen.EndStep();
      EXPECT_EQ(::GetPixel(reference.get(), x, y), before);
    }
  });
}

}  // namespace
}  // namespace lorvane
