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

void EditBox::SetText(const std::string& text) { SetWindowTextA(window_, text.c_str()); }

HBRUSH EditBox::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  if (design_.backColor == kNoColor) return nullptr;
  if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
  SetBkColor(dc, ToColorRef(design_.backColor));
  return ownBrush_.get();
}

}  // namespace lorvane
