/*
 * Wraps a standard edit field: text access, the design's colours, and a window subclass that turns
 * mouse messages into event calls. ListenToMouse installs MouseProc with this object's address,
 * and Detach has to remove it before the object goes away.
 */
#include "toolkit/edit_box.h"

#include <commctrl.h>

namespace lorvane {

std::wstring EditBox::Text() const {
  const int length = GetWindowTextLengthW(window_);
  if (length <= 0) return {};
  // One extra character leaves room for the terminator; the resize below cuts the string to what
  // was really copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void EditBox::SetText(const std::wstring& text) { SetWindowTextW(window_, text.c_str()); }

HBRUSH EditBox::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  if (design_.backColor == kNoColor) return nullptr;
  // Created on first use and kept, because the field still paints with the brush after this
  // returns.
  if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
  SetBkColor(dc, ToColorRef(design_.backColor));
  return ownBrush_.get();
}

void EditBox::ListenToMouse() {
  if (subclassed_ || !window_) return;
  subclassed_ = SetWindowSubclass(window_, MouseProc, 0, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void EditBox::Detach() {
  if (subclassed_ && IsWindow(window_)) RemoveWindowSubclass(window_, MouseProc, 0);
  subclassed_ = false;
  Control::Detach();
}

LRESULT CALLBACK EditBox::MouseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* edit = reinterpret_cast<EditBox*>(self);
  // A handled wheel message stops here; without a handler the field gets it as usual.
  if (message == WM_MOUSEWHEEL && edit->events.mouseWheel) {
    edit->events.mouseWheel();
    return 0;
  }
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_LBUTTONDBLCLK && edit->events.doubleClick) edit->events.doubleClick();
  return result;
}

}  // namespace lorvane
