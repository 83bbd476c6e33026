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
  // Shows embedded artwork at the button's scale, picked again when the scale changes.
  void SetArt(int resourceId);
  void Paint(HDC dc, const RECT& area) const;

 protected:
  void Rescaled() override;

 private:
  Picture picture_;
  int art_ = 0;  // the embedded artwork shown, 0 = none or another picture
  bool pressed_ = false;
  friend LRESULT CALLBACK ImageButtonProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK ImageButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lorvane
