#pragma once
// An in-memory screen for the snow, shared by the tests and the benchmarks.

#include <cstddef>
#include <vector>

#include "snow/snow_screen.h"

namespace lorvane::fakes {

// A screen in memory, filled with one colour; off it, reads give
// kInvalidColor and writes change nothing. Every write is logged in order.
class MemoryScreen final : public SnowScreen {
 public:
  struct Write {
    int x, y;
    ColorRef color;
    bool operator==(const Write&) const = default;
  };
  MemoryScreen(int width, int height, ColorRef fill)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  ColorRef GetPixel(int x, int y) override { return At(x, y); }
  void SetPixel(int x, int y, ColorRef color) override {
    if (logWrites) writes.push_back({x, y, color});
    Paint(x, y, color);
  }

  ColorRef At(int x, int y) const { return OnScreen(x, y) ? pixels_[Index(x, y)] : kInvalidColor; }
  // Changes a pixel without logging it, as another window would.
  void Paint(int x, int y, ColorRef color) {
    if (OnScreen(x, y)) pixels_[Index(x, y)] = color;
  }

  std::vector<Write> writes;
  bool logWrites = true;

 private:
  bool OnScreen(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_, height_;
  std::vector<ColorRef> pixels_;
};

}  // namespace lorvane::fakes
