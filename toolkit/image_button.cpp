#include "toolkit/image_button.h"

#include "toolkit/control_art.h"
#include "toolkit/face_composer.h"
#include "toolkit/win_handles.h"

namespace lorvane {

bool ImageButton::SetPicture(std::span<const std::uint8_t> imageFile) {
  Picture decoded = Picture::FromBytes(imageFile);
  if (decoded.empty()) return false;
  picture_ = std::move(decoded);
  art_ = 0;
  if (window_) InvalidateRect(window_, nullptr, FALSE);
  return true;
}

void ImageButton::SetArt(int resourceId) {
  Picture art = ControlArt(resourceId, scale_);
  if (art.empty()) return;
  picture_ = std::move(art);
  art_ = resourceId;
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void ImageButton::Rescaled() {
  if (art_ != 0) picture_ = ControlArt(art_, scale_);
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void ImageButton::Paint(HDC dc, const RECT& /*area*/) const {
  // The whole face, composed off-screen like every image button's.
  ComposeOffscreen(dc, width_, height_, [this](HDC face) {
    const RECT whole{0, 0, width_, height_};
    PaintParentBehind(face, whole);
    const int shift = pressed_ ? 1 : 0;
    // Centres the picture: 16 pixels in a width of 24 start at 4, or at 5 while pressed.
    picture_.Draw(face, (width_ - picture_.width()) / 2 + shift, (height_ - picture_.height()) / 2 + shift);
  });
}

LRESULT CALLBACK ImageButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = static_cast<ImageButton*>(Control::FromHandle(window));
  if (button) {
    const auto painted = SelfPaintMessage(window, message, static_cast<bool>(button->events.click),
                                          [button](HDC dc, const RECT& area) { button->Paint(dc, area); });
    if (painted) return *painted;
    switch (message) {
      case WM_LBUTTONDOWN:
        // Capture brings the button-up message here even if the pointer has left the button.
        SetCapture(window);
        button->pressed_ = true;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONUP: {
        // Read first, because ReleaseCapture sends WM_CAPTURECHANGED, which clears pressed_.
        const bool wasPressed = button->pressed_;
        button->pressed_ = false;
        ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        // The casts keep the sign, since a captured pointer left of or above the button has
        // negative coordinates.
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client;
        GetClientRect(window, &client);
        if (wasPressed && PtInRect(&client, at) && button->events.click) button->events.click();
        return 0;
      }
      case WM_CAPTURECHANGED:
        button->pressed_ = false;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      default: break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
