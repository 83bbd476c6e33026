#include "snow/screen_dc.h"

#include <algorithm>

namespace lorvane {
namespace {

// A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
ColorRef FromDibPixel(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

std::uint32_t ToDibPixel(ColorRef color) { return FromDibPixel(color); }

double NowUs() {
  static const double perUs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perUs;
}

// Recent steps count most: the screen's cost changes with what it shows.
void Average(double& average, double sample) { average = average == 0 ? sample : average * 0.9 + sample * 0.1; }

// Every so many steps the other way of reading is tried again.
constexpr int kRetryEvery = 100;

// A band is copied in slices of at most this many pixels (512 KB). Under
// Wine a copy from the screen passes through two buffers the size of the
// copied rectangle, taken from the C heap of the copying thread, and once a
// buffer of a whole screen has been freed that heap keeps about twice as much
// for good, in each arena a snow thread happened to use: the process grew by
// 16 MB with each of its first snow runs. Slices keep those buffers small.
constexpr int kSlicePixels = 128 * 1024;

}  // namespace

ScreenDc::ScreenDc(Reads reads)
    : screen_(nullptr),
      width_(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
      height_(GetSystemMetrics(SM_CYVIRTUALSCREEN)),
      sliceRows_(width_ > 0 ? std::max(1, kSlicePixels / width_) : 1),
      reads_(reads) {
  SetViewportOrgEx(screen_.get(), GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), nullptr);
  if (reads_ == Reads::kSingles || !screen_.get() || width_ <= 0 || height_ <= 0) return;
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
  singleUsThisStep_ = 0;
  singlesThisStep_ = 0;
  if (!copyBits_ || top > bottom) return;
  const int rows = bottom - top + 1;
  // Each way is tried first, then taken while cheaper, and tried again now and
  // then. The first copy of a run costs several times what later ones do
  // (under Wine 37-58 ms against 5 ms at 1920 x 1080) and is not counted: it
  // kept the band from being chosen for seconds.
  const int step = stepsMade_++;
  const bool band = reads_ == Reads::kBands   ? true
                    : step <= 1               ? true
                    : step == 2               ? false
                    : step % kRetryEvery == 0 ? bandRowUs_ * rows >= singleReadUs_ * singleReads_
                                              : bandRowUs_ * rows < singleReadUs_ * singleReads_;
  lastBand_ = band;
  if (!band) return;
  const double start = NowUs();
  for (int row = top; row <= bottom; row += sliceRows_) {
    const int slice = std::min(sliceRows_, bottom - row + 1);
    ++step_.reads;
    if (!BitBlt(copyDc_.get(), 0, row, width_, slice, screen_.get(), 0, row, SRCCOPY)) return;
  }
  GdiFlush();  // the copy's bits are read directly
  if (step > 0) Average(bandRowUs_, (NowUs() - start) / rows);
  top_ = top;
  bottom_ = bottom;
}

ColorRef ScreenDc::GetPixel(int x, int y) {
  if (InBand(x, y)) return FromDibPixel(copyBits_[static_cast<std::size_t>(y) * width_ + x]);
  ++step_.reads;
  ++singlesThisStep_;
  const double start = NowUs();
  const ColorRef color = ::GetPixel(screen_.get(), x, y);
  singleUsThisStep_ += NowUs() - start;
  return color;
}

void ScreenDc::SetPixel(int x, int y, ColorRef color) {
  ++step_.writes;
  ::SetPixelV(screen_.get(), x, y, color);
  // Later reads of this step see the step's own flakes, as on the screen.
  if (InBand(x, y)) copyBits_[static_cast<std::size_t>(y) * width_ + x] = ToDibPixel(color);
}

void ScreenDc::EndStep() {
  GdiFlush();
  if (!lastBand_ && singlesThisStep_ > 0) {
    Average(singleReadUs_, singleUsThisStep_ / singlesThisStep_);
    Average(singleReads_, singlesThisStep_);
  }
  top_ = 0;
  bottom_ = -1;
  lastStep_ = step_;
  step_ = {};
}

}  // namespace lorvane
