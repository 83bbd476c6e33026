// A clickable face painted from a small picture over its parent's look.
#pragma once
#include <windows.h>
#include <cstdint>
#include <span>

#include "toolkit/control.h"
#include "toolkit/picture.h"

namespace lorvane {

// A face painted from a small picture over the parent's look.
class ImageButton : public Control {
 public:
  using Control::Control;
  bool SetPicture(std::span<const std::uint8_t> imageFile);
  void Paint(HDC dc, const RECT& area) const;

 private:
  Picture picture_;
  bool pressed_ = false;
  friend LRESULT CALLBACK ImageButtonProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK ImageButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lorvane
