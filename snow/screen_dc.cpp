#include "snow/screen_dc.h"

namespace lorvane {
namespace {

// A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
ColorRef FromDibPixel(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

std::uint32_t ToDibPixel(ColorRef color) { return FromDibPixel(color); }

}  // namespace

ScreenDc::ScreenDc() : screen_(nullptr), width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)) {
  if (!screen_.get() || width_ <= 0 || height_ <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down: row y starts at y × width
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  copy_.reset(CreateDIBSection(screen_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  copyDc_.reset(CreateCompatibleDC(screen_.get()));
  if (!copy_ || !copyDc_ || !bits) return;
  SelectObject(copyDc_.get(), copy_.get());
  copyBits_ = static_cast<std::uint32_t*>(bits);
}

void ScreenDc::BeginStep(int top, int bottom) {
  top_ = 0;
  bottom_ = -1;
  if (!copyBits_ || top > bottom) return;
  ++step_.reads;
  if (!BitBlt(copyDc_.get(), 0, top, width_, bottom - top + 1, screen_.get(), 0, top, SRCCOPY)) return;
  GdiFlush();  // the copy's bits are read directly
  top_ = top;
  bottom_ = bottom;
}

ColorRef ScreenDc::GetPixel(int x, int y) {
  if (InBand(x, y)) return FromDibPixel(copyBits_[static_cast<std::size_t>(y) * width_ + x]);
  ++step_.reads;
  return ::GetPixel(screen_.get(), x, y);
}

void ScreenDc::SetPixel(int x, int y, ColorRef color) {
  ++step_.writes;
  ::SetPixelV(screen_.get(), x, y, color);
  // Later reads of this step see the step's own flakes, as on the screen.
  if (InBand(x, y)) copyBits_[static_cast<std::size_t>(y) * width_ + x] = ToDibPixel(color);
}

void ScreenDc::EndStep() {
  GdiFlush();
  top_ = 0;
  bottom_ = -1;
  lastStep_ = step_;
  step_ = {};
}

}  // namespace lorvane
