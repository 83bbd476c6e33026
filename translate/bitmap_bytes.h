// The size of a bitmap saved from the clipboard as a packed 32-bit DIB,
// worked out in 64 bits whatever the pointer size: in 32 bits a large
// picture's size wraps around and the copy would overrun its buffer.
#pragma once
#include <cstdint>
#include <optional>

namespace lorvane {

inline constexpr std::uint64_t kDibHeaderBytes = 40;  // BITMAPINFOHEADER

// Header and rows of a width × height picture at 4 bytes a pixel, or nothing
// when a side is not positive or the whole exceeds maxBytes.
constexpr std::optional<std::uint64_t> PackedDibBytes(std::int32_t width, std::int32_t height, std::uint64_t maxBytes) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // (2^31 − 1)² × 4 + 40 stays below 2^64: this cannot wrap.
  const std::uint64_t bytes =
      kDibHeaderBytes + static_cast<std::uint64_t>(width) * 4u * static_cast<std::uint64_t>(height);
  if (bytes > maxBytes) return std::nullopt;
  return bytes;
}

}  // namespace lorvane
