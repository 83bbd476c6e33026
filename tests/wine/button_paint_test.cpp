// Image buttons at work: the draw state a real push button goes through, the
// faces they compose, and that composing leaks nothing.
#include <gtest/gtest.h>

#include <vector>

#include "resources/resource_ids.h"
#include "tests/wine/skin_host.h"
#include "tests/wine/test_support.h"
#include "toolkit/embedded.h"
#include "toolkit/png_control.h"
#include "toolkit/png_paint.h"

namespace lorvane {
namespace {

using testing_support::ComposedFace;
using testing_support::kHostColor;
using testing_support::kNothingDrawn;
using testing_support::MakeBmp;
using testing_support::SkinHost;

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// A host with one 39 × 20 image button wearing the close-button faces.
struct CloseButton {
  SkinHost host;
  PngControl control;
  CloseButton() {
    control.MakeImageButton(host.AddButton(10, 10, 39, 20));
    control.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_NORMAL),
                                .hover = EmbeddedFile(IDR_CLOSE_HOVER),
                                .pressed = EmbeddedFile(IDR_CLOSE_PRESSED),
                                .disabled = {}});
  }
  HWND button() const { return control.Handle(); }
  int state() const { return static_cast<int>(control.GetProperty(kDrawStateProp)); }
};

std::vector<int> recordedStates;
HWND recordedWindow = nullptr;
LRESULT CALLBACK RecordState(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call->hwnd == recordedWindow) {
    const int state = static_cast<int>(GetPropValue(recordedWindow, kDrawStateProp));
    if (recordedStates.empty() || recordedStates.back() != state) recordedStates.push_back(state);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(ImageButton, AClickOnARealPushButtonGoesHoverPressedHoverNormal) {
  CloseButton close;
  close.host.Paint();
  SetForegroundWindow(close.host.window());
  recordedStates = {0};
  recordedWindow = close.button();
  UniqueHook hook(SetWindowsHookExA(WH_CALLWNDPROCRET, RecordState, nullptr, GetCurrentThreadId()));
  ASSERT_TRUE(hook);
  const LPARAM inside = MAKELPARAM(5, 5);
  SendMessageA(close.button(), WM_MOUSEMOVE, 0, inside);
  SendMessageA(close.button(), WM_LBUTTONDOWN, MK_LBUTTON, inside);
  EXPECT_EQ(GetPropValue(close.button(), kFocusProp), 1);
  SendMessageA(close.button(), WM_LBUTTONUP, 0, inside);
  hook.reset();
  EXPECT_EQ(recordedStates, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST(ImageButton, AStateChangeBeforeTheFirstPaintDrawsNothing) {
  CloseButton close;
  SendMessageA(close.button(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(close.state(), 1);
  EXPECT_EQ(ComposedFace(close.button()).at(5, 10), kNothingDrawn);
  close.host.Paint();
  // The first paint shows the current state: the hover face's red pill.
  const COLORREF pill = ComposedFace(close.button()).at(3, 10);
  EXPECT_GT(GetRValue(pill), 180);
  EXPECT_LT(GetGValue(pill), 120);
}

TEST(ImageButton, DisabledShowsTheDisabledOrElseTheNormalFace) {
  for (bool withDisabledFace : {true, false}) {
    SCOPED_TRACE(withDisabledFace);
    SkinHost host;
    PngControl control;
    control.MakeImageButton(host.AddButton(0, 0, 20, 20));
    const auto red = MakeBmp(20, 20, 0xFFFF0000u), blue = MakeBmp(20, 20, 0xFF0000FFu);
    StateImageFiles files{.normal = red, .hover = {}, .pressed = {}, .disabled = {}};
    if (withDisabledFace) files.disabled = blue;
    control.SetImagesFromBytes(files);
    host.Paint();
    EnableWindow(control.Handle(), FALSE);
    EXPECT_EQ(ComposedFace(control.Handle()).at(10, 10), withDisabledFace ? kBlue : kRed);
    EnableWindow(control.Handle(), TRUE);
    EXPECT_EQ(control.GetProperty(kDrawStateProp), 0);
    EXPECT_EQ(ComposedFace(control.Handle()).at(10, 10), kRed);
  }
}

TEST(ImageButton, FacesAreBlendedOverTheCapturedBackground) {
  CloseButton close;
  close.host.Paint();
  const ComposedFace normal(close.button());
  // Past the 28-pixel image: the background the parent painted.
  EXPECT_EQ(normal.at(33, 10), kHostColor);
  // The normal face's pill is white at a third of full alpha over the green.
  const COLORREF pill = normal.at(4, 10);
  EXPECT_NEAR(GetRValue(pill), 0x55, 12);
  EXPECT_NEAR(GetGValue(pill), 160 + (255 - 160) * 0x55 / 255.0, 12);
  EXPECT_NEAR(GetBValue(pill), 0x55, 12);

  SendMessageA(close.button(), BM_SETSTATE, 1, 0);
  const COLORREF pressed = ComposedFace(close.button()).at(4, 10);
  SendMessageA(close.button(), BM_SETSTATE, 0, 0);
  SendMessageA(close.button(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  const COLORREF hover = ComposedFace(close.button()).at(4, 10);
  EXPECT_NE(hover, pill);
  EXPECT_NE(pressed, pill);
  EXPECT_NE(pressed, hover);
}

// Every face is composed over the panel, never over the face before it: when
// the button alone repaints while its hover face shows (as the system's push
// button does when the pointer comes and goes), the normal face that follows
// is the first one, pixel for pixel.
TEST(ImageButton, NormalAfterHoverIsTheFirstNormalFacePixelForPixel) {
  CloseButton close;
  close.host.Paint();
  const ComposedFace first(close.button());
  SendMessageA(close.button(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  RedrawWindow(close.button(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  SendMessageA(close.button(), WM_MOUSELEAVE, 0, 0);
  RedrawWindow(close.button(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const ComposedFace again(close.button());
  int differing = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 39; ++x) differing += first.at(x, y) != again.at(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0) << "of 780 pixels";
}

// Every hover, press and paint composes a face: none may leave a DC, bitmap
// or graphics object behind.
TEST(ImageButton, TenThousandStateChangesLeaveTheGdiCountAlone) {
  CloseButton close;
  close.host.Paint();
  auto cache = static_cast<HBITMAP>(GetPropA(close.button(), kCacheBitmapProp));
  ASSERT_EQ(GetObjectType(cache), static_cast<DWORD>(OBJ_BITMAP));
  const long before = liveGdiObjects.load();
  for (int k = 0; k < 10000; ++k)
    SendMessageA(close.button(), k % 2 ? WM_MOUSELEAVE : WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(liveGdiObjects.load(), before);
  EXPECT_EQ(GetPropA(close.button(), kCacheBitmapProp), cache);

  // A new paint replaces the cached background and deletes the old one.
  close.host.Paint();
  EXPECT_NE(GetPropA(close.button(), kCacheBitmapProp), cache);
  EXPECT_EQ(GetObjectType(cache), 0u);
  EXPECT_EQ(liveGdiObjects.load(), before);
}

}  // namespace
}  // namespace lorvane
