// Preparing windows as image buttons: subclassing, styles, properties, the
// parent's procedure, tooltips and bounds.
#include "toolkit/png_control.h"

#include <gtest/gtest.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "resources/resource_ids.h"
#include "tests/wine/skin_host.h"
#include "toolkit/embedded.h"
#include "toolkit/image_store.h"
#include "toolkit/png_paint.h"

namespace lorvane {
namespace {

using testing_support::SkinHost;

// Windows may return a call-through handle instead of an address when the call and the procedure
// differ in character set, so the W form used here matters to the comparisons.
WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }
// The procedure a window had before it was subclassed, or null when the property is absent.
WNDPROC SavedOf(HWND window) { return reinterpret_cast<WNDPROC>(GetPropA(window, kWndProcProp)); }

// The second call names another procedure on purpose: had it taken effect, the current procedure
// would be ContainerProc and the saved one ControlProc.
TEST(SubclassOnce, NeverSubclassesTwice) {
  SkinHost host;
  HWND button = host.AddButton(0, 0, 20, 20);
  const WNDPROC original = ProcOf(button);
  SubclassOnce(button, ControlProc);
  SubclassOnce(button, ContainerProc);
  EXPECT_EQ(ProcOf(button), &ControlProc);
  EXPECT_EQ(SavedOf(button), original);
}

TEST(MakeImageButton, PreparesControlAndParentOnceForTwoControls) {
  SkinHost host;
  HWND first = host.AddButton(0, 0, 20, 20), second = host.AddButton(30, 0, 20, 20);
  PngControl a, b;
  a.MakeImageButton(first);
  b.MakeImageButton(second);
  a.MakeImageButton(first);  // again: the same subclassing, type 3 again
  EXPECT_EQ(ProcOf(host.window()), &ContainerProc);
  // Three calls have reached the same parent by now. Had a later one saved ContainerProc as the
  // earlier procedure, passing a message on would lead back into itself without end.
  EXPECT_EQ(SavedOf(host.window()), &SkinHost::HostProc);
  for (HWND control : {first, second}) {
    EXPECT_EQ(ProcOf(control), &ControlProc);
    EXPECT_NE(SavedOf(control), &ControlProc);
    EXPECT_EQ(GetPropValue(control, kTypeProp), kTypeImageButton);
    const auto style = GetWindowLongPtrA(control, GWL_STYLE);
    // One comparison checks two things: the owner-draw type is set, and WS_CLIPSIBLINGS, being in
    // the mask but not in the expected value, is cleared.
    EXPECT_EQ(style & (BS_OWNERDRAW | WS_CLIPSIBLINGS), BS_OWNERDRAW);
    EXPECT_TRUE(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  }
  // Without WS_CLIPCHILDREN the parent's painting also covers the area beneath its children, which
  // see-through controls rely on.
  EXPECT_FALSE(GetWindowLongPtrA(host.window(), GWL_STYLE) & WS_CLIPCHILDREN);
  EXPECT_EQ(a.Handle(), first);
}

TEST(MakeImageButton, LeavesAParentThatIsItselfAToolkitControlAlone) {
  SkinHost host;
  HWND outer = host.AddButton(0, 0, 60, 40);
  // The temporary is gone after this statement, yet the window stays prepared: the procedure and
  // the properties live on the window and not in the PngControl.
  PngControl().MakeImageButton(outer);
  HWND inner = host.AddButton(2, 2, 10, 10, outer);
  PngControl().MakeImageButton(inner);
  EXPECT_EQ(ProcOf(outer), &ControlProc);
}

// The number 0x1234 stands for a handle that names no window. After DestroyWindow, IsValid turns
// false without any call that tells the control.
TEST(PngControl, RefusesWhatIsNoWindowAndKnowsWhenItsWindowIsGone) {
  PngControl control;
  EXPECT_FALSE(control.AttachWindow(reinterpret_cast<HWND>(0x1234)));
  EXPECT_FALSE(control.IsValid());
  EXPECT_EQ(control.CreateButton(reinterpret_cast<HWND>(0x1234), 0, 0, 10, 10), nullptr);
  SkinHost host;
  HWND button = control.CreateButton(host.window(), 0, 0, 10, 10, L"x");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(control.IsValid());
  DestroyWindow(button);
  EXPECT_FALSE(control.IsValid());
}

TEST(SetImagesFromBytes, LeavesOmittedImagesAndStoresNothingForAFailedLoad) {
  SkinHost host;
  PngControl control;
  control.MakeImageButton(host.AddButton(0, 0, 39, 20));
  // Empty bytes mean an omitted image, whose property is left as it is.
  control.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_NORMAL), .hover = {}, .pressed = {}, .disabled = {}});
  const auto normal = control.GetProperty(kNormalImageProp);
  ASSERT_NE(normal, 0);
  const std::uint8_t text[] = "text";
  // Covers the four outcomes at once: normal is omitted and keeps its image, hover loads, pressed
  // was never given, and disabled holds text that fails to load and so leaves its property at 0.
  control.SetImagesFromBytes({.normal = {}, .hover = EmbeddedFile(IDR_CLOSE_HOVER), .pressed = {}, .disabled = text});
  EXPECT_EQ(control.GetProperty(kNormalImageProp), normal);
  EXPECT_NE(control.GetProperty(kHoverImageProp), 0);
  EXPECT_EQ(control.GetProperty(kPressedImageProp), 0);
  EXPECT_EQ(control.GetProperty(kDisabledImageProp), 0);
}

// The images a control loaded go with the last window that holds them, and
// not before.
TEST(SetImagesFromBytes, ImagesGoWithTheLastWindowHoldingThem) {
  // The count covers the whole process, so the test compares with its value at the start.
  const std::size_t before = ToolkitImageCount();
  SkinHost host;
  HWND first = host.AddButton(0, 0, 20, 20), second = host.AddButton(30, 0, 20, 20);
  PngControl a, b;
  a.MakeImageButton(first);
  b.MakeImageButton(second);
  a.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_NORMAL), .hover = {}, .pressed = {}, .disabled = {}});
  a.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_HOVER), .hover = {}, .pressed = {}, .disabled = {}});
  auto* shared = reinterpret_cast<Gdiplus::GpImage*>(a.GetProperty(kNormalImageProp));
  b.SetImages({.normal = shared, .hover = {}, .pressed = {}, .disabled = {}});
  // The first window has loaded two images, and the second window shares the later one, which adds
  // none. Destroying the first window drops only the replaced image, giving before + 1; the shared
  // one goes with the second window.
  EXPECT_EQ(ToolkitImageCount(), before + 2);  // the replaced one stays while its window lives
  DestroyWindow(first);
  EXPECT_EQ(ToolkitImageCount(), before + 1);
  EXPECT_EQ(GetPropA(first, kTypeProp), nullptr);
  DestroyWindow(second);
  EXPECT_EQ(ToolkitImageCount(), before);
}

TEST(SetToolTip, TwiceRegistersOneToolAndReplacesItsText) {
  SkinHost host;
  PngControl control;
  control.MakeImageButton(host.AddButton(0, 0, 20, 20));
  // There may be no tooltip window before the first SetToolTip, and that counts as no tools.
  const LRESULT toolsBefore = ToolTipWindow() ? SendMessageA(ToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0) : 0;
  control.SetToolTip(L"关闭");
  control.SetToolTip(L"隐藏到托盘", false);
  ASSERT_NE(ToolTipWindow(), nullptr);
  EXPECT_EQ(SendMessageA(ToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), toolsBefore + 1);
  wchar_t text[64] = {};
  TOOLINFOW tool{};
  // The shorter structure size is accepted by older common controls too, which refuse the full
  // one. A tool is found by hwnd and uId together; uId stays 0 here, so the tool must be
  // registered under that pair.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = control.Handle();
  tool.lpszText = text;
  SendMessageW(ToolTipWindow(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"隐藏到托盘");
  ASSERT_TRUE(SendMessageW(ToolTipWindow(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(tool.uFlags & TTF_CENTERTIP, 0u);  // placed as the first call said
}

TEST(SetBounds, OmittedValuesKeepTheCurrentOnes) {
  struct Case {
    const char* what;
    std::optional<int> x, y, width, height;
    // Left, top, right and bottom in the host's client area, not a width and height. With only the
    // width set to 50, the right edge is 10 + 50 = 60; with only x set to 3, it is 3 + 30 = 33.
    RECT expected;
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}, {}, {10, 20, 40, 35}},
      {"width", {}, {}, 50, {}, {10, 20, 60, 35}},
      {"x", 3, {}, {}, {}, {3, 20, 33, 35}},
      {"height", {}, {}, {}, 5, {10, 20, 40, 25}},
      {"all", 1, 2, 3, 4, {1, 2, 4, 6}},
  };
  SkinHost host;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PngControl control;
    HWND button = host.AddButton(10, 20, 30, 15);
    control.AttachWindow(button);
    control.SetBounds(c.x, c.y, c.width, c.height);
    RECT rect;
    GetWindowRect(button, &rect);
    // The rectangle is passed as two points, so both corners move from screen to host coordinates.
    MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    DestroyWindow(button);
  }
}

TEST(ContainerProc, ColoursOnlyToolkitChildren) {
  SkinHost host;
  HWND foreign = host.AddButton(0, 0, 20, 20), skinned = host.AddButton(30, 0, 20, 20);
  PngControl().MakeImageButton(skinned);
  WindowDc dc(host.window());
  for (UINT message : {WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORSCROLLBAR}) {
    SCOPED_TRACE(message);
    // The default procedure's answer for a foreign child is the yardstick for both kinds of
    // children.
    const LRESULT usual =
        DefWindowProcA(host.window(), message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(foreign));
    EXPECT_EQ(
        SendMessageA(host.window(), message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(foreign)),
        usual);
    const LRESULT toolkit =
        SendMessageA(host.window(), message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(skinned));
    // Scroll bars keep the default answer even for a toolkit child; only the static and button
    // messages get the hollow brush and transparent text background.
    if (message == WM_CTLCOLORSCROLLBAR) {
      EXPECT_EQ(toolkit, usual);
    } else {
      EXPECT_EQ(toolkit, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
      EXPECT_EQ(GetBkMode(dc.get()), TRANSPARENT);
    }
    // Put back so that the next message cannot pass the TRANSPARENT check on a mode left over from
    // this one.
    SetBkMode(dc.get(), OPAQUE);
  }
}

}  // namespace
}  // namespace lorvane
