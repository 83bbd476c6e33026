// The gadget moved to a monitor of another scale: WM_DPICHANGED as the
// system sends it, with its suggested rectangle, and every design length of
// the windows and their controls scaled from it.
#include <gtest/gtest.h>

#include "tests/wine/test_support.h"
#include "toolkit/design_scale.h"

namespace lorvane {
namespace {

using testing_support::StartedGadget;

// A child's bounds in its parent's client area.
RECT ChildRect(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  // A RECT is laid out as two points, hence the count of 2; the null source window means screen
  // coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// What the system sends when a window's monitor changes: the window's rect
// at the new scale, top-left corner kept unless it moved.
void SendDpiChanged(HWND window, int dpi, POINT at, SIZE oldSize, int oldDpi) {
  // MulDiv rounds to the nearest whole number: a width of 251 going from 96 to 144 is 376.5 and
  // becomes 377.
  RECT suggested{at.x, at.y, at.x + MulDiv(oldSize.cx, dpi, oldDpi), at.y + MulDiv(oldSize.cy, dpi, oldDpi)};
  // Sent, not posted: the rectangle is a local and has to live until the handler is done with it.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// For child windows only, since the position is measured in the parent's client area. The label
// and the scale go into each message because callers run this for many controls and scales.
void ExpectRect(HWND window, const DesignRect& design, const DesignScale& scale, const char* what) {
  const RECT rect = ChildRect(window);
  const DesignRect pixels = scale.Rect(design);
  EXPECT_EQ(rect.left, pixels.x) << what << " at " << scale.dpi;
  EXPECT_EQ(rect.top, pixels.y) << what << " at " << scale.dpi;
  EXPECT_EQ(rect.right - rect.left, pixels.width) << what << " at " << scale.dpi;
  EXPECT_EQ(rect.bottom - rect.top, pixels.height) << what << " at " << scale.dpi;
}

// A control without a font of its own leaves the structure zeroed, so the result is 0 and the
// comparison fails.
int FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font.lfHeight;
}

TEST(DpiChange, TheMainWindowInItsCornerStaysThereAtEachScaleAndBack) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  MainControls& ui = started.ui();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int dpi = kDesignDpi;
  // Goes up, down and back to 96 twice. Sizes are compared with the design each time, so rounding
  // carried over from one scale to the next would show.
  for (int next : {144, 96, 120, 192, 96}) {
    const RECT before = WindowRect(window);
    // The suggested place keeps the old top-left corner, which would push the larger window off
    // the screen. At 144 the left edge has to move from 250 to 375 pixels before the screen's
    // right side.
    SendDpiChanged(window, next, {before.left, before.top}, {before.right - before.left, before.bottom - before.top},
                   dpi);
    dpi = next;
    const DesignScale scale{dpi};
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, scale.Px(251)) << dpi;
    EXPECT_EQ(rect.bottom - rect.top, scale.Px(168)) << dpi;
    EXPECT_EQ(rect.left, screenWidth - scale.Px(250)) << dpi;
    EXPECT_EQ(rect.top, screenHeight - scale.Px(200)) << dpi;

    ExpectRect(ui.背景图片.Handle(), {0, 0, 251, 171}, scale, "main panel");
    ExpectRect(ui.按钮2.Handle(), {221, 2, 39, 20}, scale, "close button");
    ExpectRect(ui.选择框1.Handle(), {17, 55, 80, 16}, scale, "check box on the settings panel");
    for (int k : {1, 12, 23}) ExpectRect(ui.spectrumBars[k - 1]->Handle(), {10 * k, 118, 13, 24}, scale, "bar");
    EXPECT_EQ(FontHeight(ui.选择框1.Handle()), scale.FontHeight(-12)) << dpi;

    // GetWindowRgn copies into a region that must already exist, and the copy belongs to the test,
    // which deletes it after each pass.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    RECT box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, scale.Px(251)) << dpi;
    EXPECT_EQ(box.bottom, scale.Px(168)) << dpi;
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << dpi;
    // The corner's curve grows with the scale: inside at 100 %, cut at 200 %.
    if (dpi == 96) {
      EXPECT_TRUE(PtInRegion(region, 2, 2));
    }
    if (dpi == 192) {
      EXPECT_FALSE(PtInRegion(region, 1, 1));
    }
    DeleteObject(region);
  }
}

TEST(DpiChange, AWindowOutOfItsCornerTakesTheSuggestedPlace) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  // Away from the corner there is no place to hold on to, so the system's rectangle is taken as it
  // is.
  SetWindowPos(window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Dragged onto a 150 % monitor whose left edge it crossed at x = 1000.
  SendDpiChanged(window, 144, {1000, 150}, {251, 168}, kDesignDpi);
  const RECT rect = WindowRect(window);
  EXPECT_EQ(rect.left, 1000);
  EXPECT_EQ(rect.top, 150);
  // 251 × 1.5 is 376.5, rounded to 377; the height is 168 × 1.5 = 252.
  EXPECT_EQ(rect.right - rect.left, 377);
  EXPECT_EQ(rect.bottom - rect.top, 252);
}

TEST(DpiChange, TheSpectrumsTravelScalesWithTheBars) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  SendDpiChanged(window, 144, {0, 0}, {251, 168}, kDesignDpi);
  // Both clocks are stopped so that the bars move only by the steps called below.
  started.ui().平静时钟.SetInterval(0);
  started.ui().超出时钟.SetInterval(0);
  started.parts().spectrum.ApplyPatternNow(Pattern::Backspace);
  // Bar 23 is lifted by 80 from its rest at 118: its design top is 38.
  Label& bar = *started.ui().spectrumBars[22];
  // Top() stays in design units while the real window is in pixels: 38 × 1.5 = 57.
  EXPECT_EQ(bar.Top(), 38);
  EXPECT_EQ(ChildRect(bar.Handle()).top, 57);
  started.parts().spectrum.ClampStep();
  EXPECT_EQ(ChildRect(bar.Handle()).top, 57);
  // More steps than the bar needs, which also shows that it stops at its rest and does not sink
  // past it.
  for (int i = 0; i < 100; ++i) started.parts().spectrum.CalmStep();
  EXPECT_EQ(ChildRect(bar.Handle()).top, 177) << "rest at 118 × 1.5";
}

// The popup is a window of its own and gets its own message. At 120 its width is 245 × 1.25 =
// 306.25, rounded to 306, and its height 84 × 1.25 = 105.
TEST(DpiChange, ThePopupTakesItsSizeAndRegionAtTheNewScale) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  TranslateWindow* popup = started.parts().translate.window();
  ASSERT_NE(popup, nullptr);
  SendDpiChanged(popup->Handle(), 120, {10, 20}, {245, 84}, kDesignDpi);
  const RECT rect = WindowRect(popup->Handle());
  EXPECT_EQ(rect.right - rect.left, 306);
  EXPECT_EQ(rect.bottom - rect.top, 105);
  const DesignScale scale{120};
  ExpectRect(popup->form().Get<EditBox>("编辑框1").Handle(), {10, 11, 161, 24}, scale, "edit box");
  // This strip starts left of the popup's edge, so a negative length is scaled too: -8 becomes
  // -10.
  ExpectRect(popup->form().Get<PictureBox>("图片框4").Handle(), {-8, 38, 256, 48}, scale, "lower strip");
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(popup->Handle(), region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  // The region has to grow with the window, or the old one would cut off the popup's right side.
  EXPECT_EQ(box.right, 306);
  DeleteObject(region);
}

}  // namespace
}  // namespace lorvane
