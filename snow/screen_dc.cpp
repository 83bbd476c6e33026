#include "snow/screen_dc.h"

namespace lorvane {
namespace {

ColorRef FromDibPixel(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

std::uint32_t ToDibPixel(ColorRef color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

ScreenDc::ScreenDc()
    : screen_(nullptr), width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)) {
  if (!screen_.get() || width_ <= 0 || height_ <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down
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

void ScreenDc::BeginStep() {
  copyTaken_ = copyBits_ && BitBlt(copyDc_.get(), 0, 0, width_, height_, screen_.get(), 0, 0, SRCCOPY);
  if (copyTaken_) GdiFlush();  // the copy's bits are read directly
}

ColorRef ScreenDc::GetPixel(int x, int y) {
  if (copyTaken_ && OnCopy(x, y)) return FromDibPixel(copyBits_[static_cast<std::size_t>(y) * width_ + x]);
  return ::GetPixel(screen_.get(), x, y);
}

void ScreenDc::SetPixel(int x, int y, ColorRef color) {
  // SetPixel answers with the colour the screen could show.
  const COLORREF shown = ::SetPixel(screen_.get(), x, y, color);
  if (copyTaken_ && OnCopy(x, y) && shown != static_cast<COLORREF>(-1))
    copyBits_[static_cast<std::size_t>(y) * width_ + x] = ToDibPixel(shown);
}

}  // namespace lorvane
