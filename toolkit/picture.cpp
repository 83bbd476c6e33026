/*
 * Turns image file bytes into premultiplied 32-bit DIB sections, then paints or resamples them
 * with AlphaBlend. The FromBytes overloads funnel into FromBytesAtDpi, which checks the size the
 * header declares, sends icons through DecodeIco32 and leaves other formats to GDI+. Pixels are
 * built in a local DIB that moves into the result only after the last step that can fail, so a
 * failure returns an empty Picture. GDI+ must be running before bytes other than icons are
 * decoded.
 */
#include "toolkit/picture.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "toolkit/ico_image.h"
#include "toolkit/image_size.h"
#include "toolkit/gdiplus_owners.h"
#include "toolkit/memory_stream.h"

namespace lorvane {

namespace {

using namespace Gdiplus::DllExports;

// A top-down 32-bit DIB section and its pixel memory.
UniqueBitmap CreateDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // The negative height puts the top row first in memory, matching the positive stride
  // FromBytesAtDpi gives GDI+ for the same pixels.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
  // Callers pass in a null pointer, so null here means there is no pixel memory; the empty owner
  // is the failure they test for.
  if (!*bits) dib.reset();
  return dib;
}

// Draws the whole image at drawnWidth × drawnHeight. Outside its edges the
// filter sees the image mirrored, not transparent pixels: otherwise the top
// and left rows of the panel would come out half transparent.
bool DrawResized(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, UINT imageWidth, UINT imageHeight,
                 UINT drawnWidth, UINT drawnHeight) {
  GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHighQuality);
  Gdiplus::GpImageAttributes* rawAttributes = nullptr;
  if (GdipCreateImageAttributes(&rawAttributes) != Gdiplus::Ok) return false;
  GpImageAttributesOwner attributes(rawAttributes);
  GdipSetImageAttributesWrapMode(attributes.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  // The source rectangle is the whole image in pixels, so the resolution stored in the file has no
  // effect on the drawn size.
  return GdipDrawImageRectRectI(graphics, image, 0, 0, static_cast<INT>(drawnWidth), static_cast<INT>(drawnHeight), 0,
                                0, static_cast<INT>(imageWidth), static_cast<INT>(imageHeight), Gdiplus::UnitPixel,
                                attributes.get(), nullptr, nullptr) == Gdiplus::Ok;
}

}  // namespace

Picture Picture::FromBytes(std::span<const std::uint8_t> bytes) {
  // Sides above this limit are refused anyway, so nothing is cut off.
  return FromBytes(bytes, kMaxPictureSide, kMaxPictureSide);
}

Picture Picture::FromBytes(std::span<const std::uint8_t> bytes, int keepWidth, int keepHeight) {
  // At 96 DPI the scale is 1 and the image is drawn without resampling.
  return FromBytesAtDpi(bytes, USER_DEFAULT_SCREEN_DPI, keepWidth, keepHeight);
}

Picture Picture::FromBytesAtDpi(std::span<const std::uint8_t> bytes, unsigned dpi, int keepWidth, int keepHeight) {
  Picture picture;
  // Decoders allocate whatever the header asks for; a small file may declare
  // gigabytes of pixels.
  const auto declared = DeclaredImageSize(bytes);
  // Also empty when no size can be read from the header. A side of exactly 8192 passes.
  if (!declared || declared->width > kMaxPictureSide || declared->height > kMaxPictureSide) return picture;
  if (const auto icon = DecodeIco32(bytes)) {
    void* bits = nullptr;
    UniqueBitmap dib = CreateDib(icon->width, icon->height, &bits);
    if (!dib) return picture;
    // Rows of a 32-bit DIB have no padding, so one copy can fill them all.
    std::memcpy(bits, icon->pixels.data(), icon->pixels.size() * sizeof(std::uint32_t));
    picture.bitmap_ = std::move(dib);
    picture.width_ = icon->width;
    picture.height_ = icon->height;
    return picture;
  }
  // The decoded image needs its stream only until its pixels are copied below.
  const LoadedImage image = LoadImageFromBytes(bytes);
  if (!image) return picture;

  UINT imageWidth = 0, imageHeight = 0;
  GdipGetImageWidth(image.get(), &imageWidth);
  GdipGetImageHeight(image.get(), &imageHeight);
  // Checks the size again as GDI+ reports it, since the first check saw only the header. A failed
  // size query leaves 0 and ends here too.
  if (imageWidth == 0 || imageHeight == 0 || imageWidth > kMaxPictureSide || imageHeight > kMaxPictureSide)
    return picture;
  // MulDiv rounds to the nearest pixel: 100 at 144 DPI gives 150. The lower bound of 1 keeps a
  // tiny side from vanishing: 1 at 24 DPI would round to 0.
  const auto scaled = [dpi](UINT side) {
    return static_cast<UINT>(
        std::max(MulDiv(static_cast<int>(side), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI), 1));
  };
  const UINT drawnWidth = scaled(imageWidth);
  const UINT drawnHeight = scaled(imageHeight);
  // The DIB holds only the kept corner, while drawing still uses the full scaled size. An image
  // 300 wide at 144 DPI is drawn 450 wide; with keepWidth 200 the DIB is 200 wide. A keepWidth of
  // zero or less counts as 1.
  const UINT width = std::min({drawnWidth, static_cast<UINT>(std::max(keepWidth, 1)), UINT{kMaxPictureSide}});
  const UINT height = std::min({drawnHeight, static_cast<UINT>(std::max(keepHeight, 1)), UINT{kMaxPictureSide}});

  void* bits = nullptr;
  UniqueBitmap dib = CreateDib(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!dib) return picture;
  // GDI+ blends onto what is already there, so the target must start as transparent black.
  std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);

  // Render straight into the DIB's memory as premultiplied ARGB, the layout
  // AlphaBlend expects.
  Gdiplus::GpBitmap* target = nullptr;
  // GDI+ does not copy this memory: it draws into the DIB itself, which must therefore outlive the
  // target bitmap.
  if (GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), static_cast<INT>(width * 4),
                                PixelFormat32bppPARGB, static_cast<BYTE*>(bits), &target) != Gdiplus::Ok)
    return picture;
  GpImageOwner targetOwner(target);
  Gdiplus::GpGraphics* rawGraphics = nullptr;
  GdipGetImageGraphicsContext(target, &rawGraphics);
  GpGraphicsOwner graphics(rawGraphics);
  if (!graphics) return picture;
  // The smaller target clips what is not kept.
  if (drawnWidth == imageWidth && drawnHeight == imageHeight) {
    // Passing the size in pixels keeps GDI+ from scaling the image by the resolution stored in it.
    if (GdipDrawImageRectI(graphics.get(), image.get(), 0, 0, static_cast<INT>(imageWidth),
                           static_cast<INT>(imageHeight)) != Gdiplus::Ok)
      return picture;
  } else if (!DrawResized(graphics.get(), image.get(), imageWidth, imageHeight, drawnWidth, drawnHeight)) {
    return picture;
  }
  // Waits until pending drawing has reached the DIB, because from here on GDI reads it.
  GdipFlush(graphics.get(), Gdiplus::FlushIntentionSync);

  picture.bitmap_ = std::move(dib);
  picture.width_ = static_cast<int>(width);
  picture.height_ = static_cast<int>(height);
  return picture;
}

void Picture::Draw(HDC dc, int x, int y) const {
  if (empty()) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  // Declared after the DC, so it is destroyed before the DC is.
  SelectedObject selected(source.get(), bitmap_.get());
  // A constant alpha of 255 leaves the transparency to the pixels' own alpha, which AC_SRC_ALPHA
  // expects to be premultiplied.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, source.get(), 0, 0, width_, height_, blend);
}

// Resamples by letting AlphaBlend stretch the source over a cleared DIB. The same size takes the
// same path and gives a separate copy; a zero or negative side gives an empty picture. The
// original is left as it is.
Picture Picture::Stretched(int width, int height) const {
  Picture copy;
  if (empty() || width <= 0 || height <= 0) return copy;
  void* bits = nullptr;
  UniqueBitmap dib = CreateDib(width, height, &bits);
  if (!dib) return copy;
  std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
  UniqueMemoryDc source(CreateCompatibleDC(nullptr));
  UniqueMemoryDc target(CreateCompatibleDC(nullptr));
  if (!source || !target) return copy;
  {
    // The inner block ends both selections before the new bitmap is handed to the copy.
    SelectedObject from(source.get(), bitmap_.get());
    SelectedObject to(target.get(), dib.get());
    // Over transparent black, premultiplied pixels come out as they are.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (!AlphaBlend(target.get(), 0, 0, width, height, source.get(), 0, 0, width_, height_, blend)) return copy;
  }
  // GDI may batch calls, so the blend must be finished before the pixels are read directly from
  // memory.
  GdiFlush();
  copy.bitmap_ = std::move(dib);
  copy.width_ = width;
  copy.height_ = height;
  return copy;
}

}  // namespace lorvane
