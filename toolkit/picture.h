// A decoded picture: the pixels of a BMP, JPEG, PNG, GIF or ICO file held as a
// premultiplied 32-bit DIB, so painting is a plain AlphaBlend and no GDI+
// stream has to outlive the decode.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "toolkit/win_handles.h"

namespace lorvane {

class Picture {
 public:
  Picture() = default;
  Picture(Picture&&) = default;
  Picture& operator=(Picture&&) = default;

  // Decodes an image file held in memory. Empty when the bytes are no BMP,
  // JPEG, PNG, GIF or ICO file, or when its header declares an image larger
  // than kMaxPictureSide: that is refused before anything is decoded.
  static Picture FromBytes(std::span<const std::uint8_t> bytes);
  // The same, keeping only the top-left keepWidth × keepHeight pixels: all a
  // control showing the picture at its natural size can show.
  static Picture FromBytes(std::span<const std::uint8_t> bytes, int keepWidth, int keepHeight);
  // The same with the image enlarged or reduced to dpi / 96 of its natural
  // size (high-quality bicubic) before the corner is kept: a user's own
  // picture, which has no copy drawn for each scale. At 96 DPI as FromBytes.
  static Picture FromBytesAtDpi(std::span<const std::uint8_t> bytes, unsigned dpi, int keepWidth, int keepHeight);

  bool empty() const { return !bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  HBITMAP bitmap() const { return bitmap_.get(); }

  // A copy resampled to width × height (alpha kept); an empty picture, or
  // one already of that size, comes back as a plain copy.
  Picture Stretched(int width, int height) const;

  // Draws the picture at its natural size with its alpha at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  UniqueBitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
};

// Largest picture side accepted; bigger images would cost hundreds of MB.
inline constexpr int kMaxPictureSide = 8192;

}  // namespace lorvane
