// The snow's screen above 96 DPI: opened on a thread that is not DPI-aware,
// as every thread of the gadget is on Windows, it still measures and reaches
// the whole screen. At 96 DPI nothing is scaled and the test has nothing to
// show; the end-to-end tests run it with 144 DPI in the prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "snow/screen_dpi.h"

namespace lorvane {
namespace {

using SetContext = HANDLE(WINAPI*)(HANDLE);
const auto kUnaware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));     // DPI_AWARENESS_CONTEXT_UNAWARE
const auto kPerMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));  // _PER_MONITOR_AWARE

SetContext SetThreadContext() {
  return reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
}

// Runs f on a thread of its own in the given DPI context.
template <typename F>
void OnThreadIn(HANDLE context, F f) {
  std::thread([&] {
    SetThreadContext()(context);
    f();
  }).join();
}

TEST(SnowScreenDpi, AnUnawareThreadStillOpensTheWholeScreen) {
  ASSERT_TRUE(SetThreadContext()) << "no per-thread DPI context on this system";
  int physicalWidth = 0;
  int physicalHeight = 0;
  OnThreadIn(kPerMonitor, [&] {
    physicalWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    physicalHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  });

  int scaledWidth = 0;
  int width = 0;
  int height = 0;
  ColorRef corner = kInvalidColor;
  ColorRef beyond = 0;
  OnThreadIn(kUnaware, [&] {
    scaledWidth = GetSystemMetrics(SM_CXSCREEN);
    const std::unique_ptr<SnowScreen> screen = OpenScreenInItsPixels();
    width = screen->Width();
    height = screen->Height();
    corner = screen->GetPixel(width - 1, height - 1);
    beyond = screen->GetPixel(width, height - 1);
  });
  if (scaledWidth == physicalWidth) GTEST_SKIP() << "96 DPI: an unaware thread sees the screen as it is";

  EXPECT_EQ(width, physicalWidth) << "an unaware thread is told " << scaledWidth;
  EXPECT_EQ(height, physicalHeight);
  EXPECT_NE(corner, kInvalidColor) << "the last pixel of the screen is reached";
  EXPECT_EQ(beyond, kInvalidColor);
}

}  // namespace
}  // namespace lorvane
