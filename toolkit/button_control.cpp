/*
 * Reads and sets a button's check mark through window messages, passes its clicks to the bound
 * handler and chooses the colours and brush it is painted with.
 */
#include "toolkit/button_control.h"

#include "toolkit/picture_box.h"

namespace lorvane {

bool ButtonControl::Checked() const { return window_ && SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ButtonControl::SetChecked(bool checked) {
  if (window_) SendMessageA(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ButtonControl::OnCommand(int notification) {
  if (notification == BN_CLICKED && events.click) events.click();
}

HBRUSH ButtonControl::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  if (design_.backColor != kNoColor) {
    // Made on first use and kept by the control, because the system paints with the brush after
    // this returns.
    if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
    SetBkColor(dc, ToColorRef(design_.backColor));
    return ownBrush_.get();
  }
  if (PictureBox* box = AsPictureBox(parent_)) {
    SetBkMode(dc, TRANSPARENT);
    // The button's position lets the box line its picture up with what lies behind.
    return box->BackgroundBrushFor(dc, left_, top_);
  }
  return nullptr;
}

}  // namespace lorvane
