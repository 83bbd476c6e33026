#include "toolkit/edit_box.h"

namespace lorvane {

std::string EditBox::Text() const {
  const int length = GetWindowTextLengthA(window_);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void EditBox::Subclass() {
  if (!window_ || systemProc_) return;
  systemProc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditBox::Proc)));
}

void EditBox::Detach() {
  if (window_ && systemProc_ && IsWindow(window_))
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  Control::Detach();
}

LRESULT CALLBACK EditBox::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = static_cast<EditBox*>(Control::FromHandle(window));
  if (!box || !box->systemProc_) return DefWindowProcA(window, message, wParam, lParam);
  const WNDPROC system = box->systemProc_;
  if (message == WM_MOUSEWHEEL && box->events.mouseWheel) {
    box->events.mouseWheel();
    return 0;
  }
  const LRESULT result = CallWindowProcA(system, window, message, wParam, lParam);
  // After the edit control has selected the word under the cursor.
  if (message == WM_LBUTTONDBLCLK && box->events.doubleClick) box->events.doubleClick();
  return result;
}

void EditBox::SetText(const std::string& text) { SetWindowTextA(window_, text.c_str()); }

HBRUSH EditBox::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  if (design_.backColor == kNoColor) return nullptr;
  if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
  SetBkColor(dc, ToColorRef(design_.backColor));
  return ownBrush_.get();
}

}  // namespace lorvane
