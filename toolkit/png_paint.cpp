#include "toolkit/png_paint.h"

#include <functional>
#include <optional>

#include "toolkit/button_face.h"
#include "toolkit/design_scale.h"
#include "toolkit/face_composer.h"
#include "toolkit/gdiplus_owners.h"
#include "toolkit/image_store.h"
#include "toolkit/png_control.h"

namespace lorvane {

namespace {

using namespace Gdiplus::DllExports;

ButtonMessage Classify(UINT message) {
  switch (message) {
    case WM_PAINT: return ButtonMessage::Paint;
    case WM_ERASEBKGND: return ButtonMessage::EraseBackground;
    case WM_NCPAINT: return ButtonMessage::NcPaint;
    case WM_MOUSEMOVE: return ButtonMessage::MouseMove;
    case WM_MOUSELEAVE: return ButtonMessage::MouseLeave;
    case WM_LBUTTONDOWN: return ButtonMessage::LeftButtonDown;
    case WM_LBUTTONUP: return ButtonMessage::LeftButtonUp;
    case BM_SETSTATE: return ButtonMessage::SetState;
    case WM_SETFOCUS: return ButtonMessage::SetFocus;
    case WM_KILLFOCUS: return ButtonMessage::KillFocus;
    case WM_ENABLE: return ButtonMessage::Enable;
    default: return ButtonMessage::Other;
  }
}

ButtonStatus ReadStatus(HWND window) {
  // Absent properties read as 0, so a new button starts in state 0 without focus.
  return {static_cast<int>(GetPropValue(window, kDrawStateProp)), GetPropValue(window, kFocusProp) != 0};
}

// The images StateImage may pick for the state: the state's own slot and the
// normal one. The others stay 0 unread (each read is a server round trip
// under Wine, and a face is composed at every paint).
StateImages ReadImages(HWND window, int state) {
  auto read = [window](const char* name) { return static_cast<std::uintptr_t>(GetPropValue(window, name)); };
  StateImages images;
  images.normal = read(kNormalImageProp);
  if (state == kStateHover) images.hover = read(kHoverImageProp);
  if (state == kStatePressed) images.pressed = read(kPressedImageProp);
  if (state == kStateDisabled) images.disabled = read(kDisabledImageProp);
  return images;
}

SIZE WindowSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Takes the cache bitmap out of the window's property, to be deleted by its owner.
UniqueBitmap TakeCache(HWND window) {
  // Removing the property as the handle is taken leaves one owner, so the bitmap cannot be deleted
  // twice.
  return UniqueBitmap(static_cast<HBITMAP>(RemovePropA(window, kCacheBitmapProp)));
}

// The window is going: everything the toolkit kept for it goes too.
void ForgetControl(HWND window) {
  TakeCache(window).reset();
  ReleaseImagesHeldBy(window);
  ForgetSavedProc(window);
  for (const char* name : {kTypeProp, kNormalImageProp, kHoverImageProp, kPressedImageProp, kDisabledImageProp,
                           kBackTypeProp, kDrawStateProp, kFocusProp, kTextColorProp, kToolTipsProp})
    RemovePropA(window, name);
}

void DrawFace(HDC memory, HWND window, HBITMAP cache, SIZE size) {
  Gdiplus::GpGraphics* rawGraphics = nullptr;
  GdipCreateFromHDC(memory, &rawGraphics);
  GpGraphicsOwner graphics(rawGraphics);
  if (!graphics) return;
  Gdiplus::GpBitmap* rawBackground = nullptr;
  GdipCreateBitmapFromHBITMAP(cache, nullptr, &rawBackground);
  GpImageOwner background(rawBackground);
  const auto width = static_cast<Gdiplus::REAL>(size.cx), height = static_cast<Gdiplus::REAL>(size.cy);
  if (background) GdipDrawImageRect(graphics.get(), background.get(), 0, 0, width, height);

  const auto state = static_cast<int>(GetPropValue(window, kDrawStateProp));
  auto* image = reinterpret_cast<Gdiplus::GpImage*>(StateImage(ReadImages(window, state), state));
  if (!image) return;
  Gdiplus::REAL imageWidth = 0, imageHeight = 0;
  GdipGetImageDimension(image, &imageWidth, &imageHeight);
  // Images drawn for 96 DPI, shown at their size for the window's scale.
  if (const auto dpi = static_cast<int>(GetPropValue(window, kImageDpiProp)); dpi > 0) {
    const DesignScale scale{dpi};
    imageWidth = static_cast<Gdiplus::REAL>(scale.Px(static_cast<int>(imageWidth)));
    imageHeight = static_cast<Gdiplus::REAL>(scale.Px(static_cast<int>(imageHeight)));
  }
  const PlacedImage placed =
      PlaceImage(static_cast<int>(GetPropValue(window, kBackTypeProp)), imageWidth, imageHeight, size.cx, size.cy);
  GdipDrawImageRect(graphics.get(), image, placed.x, placed.y, placed.width, placed.height);
}

}  // namespace

void SetDrawState(HWND window, int state, bool force) {
  const bool changed = GetPropValue(window, kDrawStateProp) != state;
  // Stored before composing, because DrawFace picks the image by this property.
  if (changed) SetPropValue(window, kDrawStateProp, state);
  if (changed || force) ComposeButton(window);
}

namespace {

bool HasSize(HBITMAP bitmap, SIZE size) {
  BITMAP info{};
  return GetObjectW(bitmap, sizeof(info), &info) == sizeof(info) && info.bmWidth == size.cx && info.bmHeight == size.cy;
}

enum class Capture { Replace, Reuse };

// Keeps what paintBehind draws (into a memory DC whose origin is the
// window's top-left corner) as the window's background: in a new bitmap
// that replaces the last one, as each paint of the window does, or in the
// last one while the size holds (a property taken and set again is two
// server round trips under Wine, and the parent recaptures at every bar
// step under the close button).
HBITMAP KeepBackground(HWND window, HDC like, Capture capture, const std::function<void(HDC)>& paintBehind) {
  const SIZE size = WindowSize(window);
  HBITMAP cache = capture == Capture::Reuse ? static_cast<HBITMAP>(GetPropA(window, kCacheBitmapProp)) : nullptr;
  UniqueBitmap fresh;
  if (!cache || !HasSize(cache, size)) {
    TakeCache(window).reset();
    fresh = CreateFaceBitmap(like, size.cx, size.cy);
    cache = fresh.get();
  }
  UniqueMemoryDc memory(CreateCompatibleDC(like));
  if (!memory || !cache) return nullptr;
  {
    SelectedObject selected(memory.get(), cache);
    paintBehind(memory.get());
  }
  // From here the property owns a new bitmap, until the next capture that
  // replaces it or the window's destruction.
  if (fresh) {
    if (!SetPropA(window, kCacheBitmapProp, cache)) return nullptr;
    fresh.release();
  }
  return cache;
}

void ComposeFace(HWND window, HDC dc, HBITMAP cache) {
  if (!cache) return;
  const SIZE size = WindowSize(window);
  ComposeOffscreen(dc, size.cx, size.cy, [&](HDC memory) { DrawFace(memory, window, cache, size); });
}

}  // namespace

void CaptureBackground(HWND window, HDC dc) {
  KeepBackground(window, dc, Capture::Replace, [window, dc](HDC memory) {
    // What the parent paints under the window, asked of the parent itself:
    // the screen there may still show this button's last face, and a face
    // composed over that would differ from one composed over the panel.
    // A parent that cannot print itself leaves what the screen shows.
    const SIZE size = WindowSize(window);
    BitBlt(memory, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
    if (HWND parent = GetParent(window)) {
      RECT rect{};
      GetWindowRect(window, &rect);
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
      POINT before{};
      SetViewportOrgEx(memory, -rect.left, -rect.top, &before);
      SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
      SetViewportOrgEx(memory, before.x, before.y, nullptr);
    }
  });
}

void ComposeOnParent(HWND window, HDC parentDc, POINT at, const std::function<void(HDC)>& paintParent) {
  const HBITMAP cache = KeepBackground(window, parentDc, Capture::Reuse, [&](HDC memory) {
    POINT before{};
    SetViewportOrgEx(memory, -at.x, -at.y, &before);
    paintParent(memory);
    SetViewportOrgEx(memory, before.x, before.y, nullptr);
  });
  POINT before{};
  OffsetViewportOrgEx(parentDc, at.x, at.y, &before);
  ComposeFace(window, parentDc, cache);
  SetViewportOrgEx(parentDc, before.x, before.y, nullptr);
}

void ComposeButton(HWND window, HDC dc) {
  auto cache = static_cast<HBITMAP>(GetPropA(window, kCacheBitmapProp));
  if (!cache) return;
  std::optional<WholeWindowDc> own;
  if (!dc) dc = own.emplace(window).get();
  ComposeFace(window, dc, cache);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    // The saved procedure runs before the clean-up, which removes the property that CallSavedProc
    // looks it up by.
    const LRESULT result = CallSavedProc(window, message, wParam, lParam);
    ForgetControl(window);
    return result;
  }
  const ButtonMessage kind = Classify(message);
  if (kind == ButtonMessage::Other) return CallSavedProc(window, message, wParam, lParam);

  // The saved procedure may change the state itself (a push button sends
  // itself BM_SETSTATE), so the status is read after it ran.
  LRESULT result = 0;
  if (DrawStateMachine::SavedProcFirst(kind)) result = CallSavedProc(window, message, wParam, lParam);
  DrawStateMachine machine(ReadStatus(window));
  const DrawStep step = machine.Feed(kind, static_cast<std::uintptr_t>(wParam));
  // The saved procedure's answer stands when it ran first; otherwise the state machine supplies
  // the result.
  if (!step.savedFirst) result = step.result;

  if (step.paint) {
    PaintScope paint(window);
    // The capture comes before the composition, which draws over the cache it has just made.
    CaptureBackground(window, paint.dc());
    ComposeButton(window, paint.dc());
  }
  if (step.storeFocus) SetPropValue(window, kFocusProp, machine.status().focused ? 1 : 0);
  if (step.trackLeave) {
    // Windows sends one WM_MOUSELEAVE per request and then stops tracking, so tracking has to be
    // requested again after the mouse comes back.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
  }
  // Must precede the repaint below, which would otherwise show the image of the previous state.
  if (step.storeState) SetPropValue(window, kDrawStateProp, machine.status().state);
  if (step.repaint) ComposeButton(window);
  return result;
}

}  // namespace lorvane
