#include "toolkit/control.h"

#include "toolkit/control_classes.h"
#include "toolkit/picture_box.h"

namespace lorvane {

namespace {

constexpr wchar_t kControlProp[] = L"Lorvane.Control";

// Controls draw what lies behind them, so pixels copied from the old spot
// would be wrong at the new one: a moved control always repaints. No
// control answers WM_WINDOWPOSCHANGING or erases its background, so neither
// is asked for: a bar's move is a few messages fewer (about 15 % of a
// pattern's moves under Wine).
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOSENDCHANGING |
                            SWP_NOOWNERZORDER | SWP_DEFERERASE;

}  // namespace

Control* Control::FromHandle(HWND window) {
  if (!window) return nullptr;
  // Asked at every message to a control: our own classes answer from the
  // window's extra bytes, without the property's server round trip.
  if (IsControlClassWindow(window)) return reinterpret_cast<Control*>(GetWindowLongPtrW(window, kControlSlot));
  return static_cast<Control*>(GetPropW(window, kControlProp));
}

void Control::Detach() {
  if (!window_ || !IsWindow(window_)) return;
  if (IsControlClassWindow(window_)) SetWindowLongPtrW(window_, kControlSlot, 0);
  RemovePropW(window_, kControlProp);
}

void Control::Attach(HWND window) {
  window_ = window;
  if (!window_) return;
  if (IsControlClassWindow(window_)) SetWindowLongPtrW(window_, kControlSlot, reinterpret_cast<LONG_PTR>(this));
  SetPropW(window_, kControlProp, this);
}

void Control::SetGeometry(const DesignRect& place, const DesignScale& scale) {
  place_ = place;
  scale_ = scale;
  const DesignRect pixels = scale.Rect(place);
  left_ = pixels.x, top_ = pixels.y, width_ = pixels.width, height_ = pixels.height;
}

void Control::Move(int x, int y) {
  const RECT before = Bounds();
  place_.x = x, place_.y = y;
  left_ = scale_.Px(x);
  top_ = scale_.Px(y);
  if (window_) SetWindowPos(window_, nullptr, left_, top_, 0, 0, kMoveFlags | (redrawOnMove_ ? 0 : SWP_NOREDRAW));
  Moved(before);
}

void Control::MoveGathered(int x, int y, RECT& spot) {
  const RECT before = Bounds();
  place_.x = x, place_.y = y;
  left_ = scale_.Px(x);
  top_ = scale_.Px(y);
  if (window_) SetWindowPos(window_, nullptr, left_, top_, 0, 0, kMoveFlags | (redrawOnMove_ ? 0 : SWP_NOREDRAW));
  const RECT after = Bounds();
  UnionRect(&spot, &spot, &before);
  UnionRect(&spot, &spot, &after);
}

void Control::Resize(int width, int height) {
  place_.width = width, place_.height = height;
  width_ = scale_.Px(width);
  height_ = scale_.Px(height);
  if (window_) SetWindowPos(window_, nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the control's own style bit; IsWindowVisible would also say no while a parent is hidden.
bool Control::Visible() const { return window_ && (GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) {
  if (window_) ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::Enabled() const { return window_ && IsWindowEnabled(window_); }

void Control::SetEnabled(bool enabled) {
  if (window_) EnableWindow(window_, enabled);
}

void Control::PaintParentBehind(HDC dc, const RECT& area) const {
  if (PictureBox* box = AsPictureBox(parent_)) {
    // Shifts the parent's origin so that its pixel at (left_, top_) lands on this control's (0,
    // 0).
    box->PaintAppearance(dc, POINT{-left_, -top_}, area);
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
}

bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // Menu commands carry no window in lParam, so they find no child and stay with the parent.
      if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->OnCommand(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
        // A null brush leaves the message unhandled, and the parent goes on with it.
        if (HBRUSH brush = child->OnCtlColor(reinterpret_cast<HDC>(wParam))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    default: return false;
  }
}

}  // namespace lorvane
