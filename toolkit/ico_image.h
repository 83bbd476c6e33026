// Reads the 32-bit images of an ICO file without GDI+: GDI+ on Windows drops
// the alpha channel of such icons, which would paint the small toolbar icons
// on black squares.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lorvane {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top-down rows, 0xAARRGGBB, premultiplied by alpha
};

// The largest 32-bit BMP-coded image of an ICO file; nothing when the bytes
// are no ICO file, are damaged, or hold only other kinds of images (PNG-coded
// or paletted entries are left to GDI+).
std::optional<DecodedImage> DecodeIco32(std::span<const std::uint8_t> bytes);

}  // namespace lorvane
