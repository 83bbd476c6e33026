#include "toolkit/picture.h"

#include <gdiplus.h>
#include <objidl.h>

#include <cstring>

#include "toolkit/ico_image.h"

namespace lorvane {

namespace {

using namespace Gdiplus::DllExports;

// Releases a COM stream; GDI+ objects get their own small owners below.
struct StreamRelease {
  IStream* stream = nullptr;
  ~StreamRelease() {
    if (stream) stream->Release();
  }
};
struct ImageDispose {
  Gdiplus::GpImage* image = nullptr;
  ~ImageDispose() {
    if (image) GdipDisposeImage(image);
  }
};
struct GraphicsDelete {
  Gdiplus::GpGraphics* graphics = nullptr;
  ~GraphicsDelete() {
    if (graphics) GdipDeleteGraphics(graphics);
  }
};

// The stream takes ownership of the block (fDeleteOnRelease), so one Release
// frees both.
IStream* StreamOverCopy(std::span<const std::uint8_t> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* data = GlobalLock(block);
  if (!data) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

// GDI+'s FrameDimensionTime: the first frame of an animated image is shown.
constexpr GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

// A top-down 32-bit DIB section and its pixel memory.
UniqueBitmap CreateDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
  if (!*bits) dib.reset();
  return dib;
}

}  // namespace

Picture Picture::FromBytes(std::span<const std::uint8_t> bytes) {
  Picture picture;
  if (bytes.empty()) return picture;
  if (const auto icon = DecodeIco32(bytes)) {
    void* bits = nullptr;
    UniqueBitmap dib = CreateDib(icon->width, icon->height, &bits);
    if (!dib) return picture;
    std::memcpy(bits, icon->pixels.data(), icon->pixels.size() * sizeof(std::uint32_t));
    picture.bitmap_ = std::move(dib);
    picture.width_ = icon->width;
    picture.height_ = icon->height;
    return picture;
  }
  StreamRelease stream{StreamOverCopy(bytes)};
  if (!stream.stream) return picture;
  ImageDispose image;
  if (GdipLoadImageFromStream(stream.stream, &image.image) != Gdiplus::Ok || !image.image) return picture;
  GdipImageSelectActiveFrame(image.image, &kFrameDimensionTime, 0);

  UINT width = 0, height = 0;
  GdipGetImageWidth(image.image, &width);
  GdipGetImageHeight(image.image, &height);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return picture;

  void* bits = nullptr;
  UniqueBitmap dib = CreateDib(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!dib) return picture;
  std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);

  // Render straight into the DIB's memory as premultiplied ARGB, the layout
  // AlphaBlend expects.
  Gdiplus::GpBitmap* target = nullptr;
  if (GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), static_cast<INT>(width * 4),
                                PixelFormat32bppPARGB, static_cast<BYTE*>(bits), &target) != Gdiplus::Ok)
    return picture;
  ImageDispose targetOwner{target};
  GraphicsDelete graphics;
  if (GdipGetImageGraphicsContext(target, &graphics.graphics) != Gdiplus::Ok) return picture;
  if (GdipDrawImageRectI(graphics.graphics, image.image, 0, 0, static_cast<INT>(width), static_cast<INT>(height)) !=
      Gdiplus::Ok)
    return picture;
  GdipFlush(graphics.graphics, Gdiplus::FlushIntentionSync);

  picture.bitmap_ = std::move(dib);
  picture.width_ = static_cast<int>(width);
  picture.height_ = static_cast<int>(height);
  return picture;
}

void Picture::Draw(HDC dc, int x, int y) const {
  if (empty()) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  SelectedObject selected(source.get(), bitmap_.get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, source.get(), 0, 0, width_, height_, blend);
}

}  // namespace lorvane
