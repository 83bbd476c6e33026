/*
 * Puts push buttons on a window filled with one known colour, and captures what a button composes
 * in a memory bitmap. HostProc supplies the colour whether it is asked to paint or to print into a
 * given DC. ComposedFace calls ComposeButton itself, so its pixels do not depend on what the
 * screen shows.
 */
#include "tests/wine/skin_host.h"

#include <optional>

#include "toolkit/png_paint.h"

namespace lorvane::testing_support {

namespace {
// Unicode windows, as every window of the gadget.
constexpr wchar_t kHostClass[] = L"LorvaneSkinHost";
}  // namespace

LRESULT CALLBACK SkinHost::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT || message == WM_PRINTCLIENT) {
    std::optional<PaintScope> paint;
    // WM_PRINTCLIENT brings its DC in wParam, so no PaintScope is made; for WM_PAINT the optional
    // keeps the scope alive until after FillRect.
    const HDC dc = message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : paint.emplace(window).dc();
    UniqueBrush fill(CreateSolidBrush(kHostColor));
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, fill.get());
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

SkinHost::SkinHost() {
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(GetModuleHandleA(nullptr), kHostClass, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    RegisterClassExW(&wc);
  }
  window_.reset(CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_CLIPCHILDREN, 100, 100, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
}

HWND SkinHost::AddButton(int x, int y, int width, int height, HWND parent) const {
  return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, y, width, height,
                         parent ? parent : window_.get(), reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr),
                         nullptr);
}

void SkinHost::Paint() const {
  ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
  // RDW_UPDATENOW sends the WM_PAINTs before the call returns, so pixels can be read without
  // pumping messages.
  RedrawWindow(window_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

ComposedFace::ComposedFace(HWND button) {
  WindowDc screen(nullptr);
  RECT rect;
  GetWindowRect(button, &rect);
  dc_.reset(CreateCompatibleDC(screen.get()));
  // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with that would lose the colours.
  bitmap_.reset(CreateCompatibleBitmap(screen.get(), rect.right - rect.left, rect.bottom - rect.top));
  SelectObject(dc_.get(), bitmap_.get());  // stays selected; the DC goes first
  UniqueBrush magenta(CreateSolidBrush(kNothingDrawn));
  RECT all{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  FillRect(dc_.get(), &all, magenta.get());
  ComposeButton(button, dc_.get());
}

}  // namespace lorvane::testing_support
