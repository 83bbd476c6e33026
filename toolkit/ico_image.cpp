/*
 * Picks the widest image it can decode from an ICO file held in memory. DecodeIco32 checks the
 * header and the table of entries, then DecodeEntry checks each candidate against the file's real
 * size before reading pixels. A bad entry is skipped and does not fail the whole file.
 */
#include "toolkit/ico_image.h"

#include <cstddef>

namespace lorvane {

namespace {

// Neither this nor Read32 checks bounds; callers must first make sure the bytes are there.
std::uint32_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

struct Entry {
  int width;
  int height;
  std::size_t offset;
  std::size_t size;
};

// The pixels of one entry when it is a 32-bit BI_RGB bitmap.
std::optional<DecodedImage> DecodeEntry(std::span<const std::uint8_t> bytes, const Entry& entry) {
  // Comparing with the remaining bytes avoids a sum that could overflow: in a 1000-byte file,
  // offset 900 leaves 100, so a size of 101 is refused.
  if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset || entry.size < kInfoHeaderSize)
    return std::nullopt;
  const auto data = bytes.subspan(entry.offset, entry.size);
  if (Read32(data, 0) != kInfoHeaderSize || Read16(data, 14) != 32 || Read32(data, 16) != 0) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Read32(data, 4));
  const auto doubledHeight = static_cast<std::int32_t>(Read32(data, 8));
  // The stored height counts the colour rows and the mask rows, so a 16-pixel icon says 32.
  // Matching the entry also limits both sides to 1 to 256, which keeps the size arithmetic below
  // small.
  if (width != entry.width || doubledHeight != 2 * entry.height) return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (data.size() - kInfoHeaderSize < rowBytes * static_cast<std::size_t>(entry.height)) return std::nullopt;

  DecodedImage image;
  image.width = width;
  image.height = entry.height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(entry.height));
  for (int row = 0; row < entry.height; ++row) {
    // Rows are stored bottom-up.
    const std::size_t source = kInfoHeaderSize + rowBytes * static_cast<std::size_t>(entry.height - 1 - row);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = source + static_cast<std::size_t>(x) * 4;
      const std::uint32_t b = data[at], g = data[at + 1], r = data[at + 2], a = data[at + 3];
      // Bytes are stored blue, green, red, alpha. Each colour is scaled by alpha and rounded down:
      // red 200 at alpha 128 becomes 100, and alpha 0 gives 0.
      image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
    }
  }
  return image;
}

}  // namespace

std::optional<DecodedImage> DecodeIco32(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kDirectorySize || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 1) return std::nullopt;
  const std::size_t count = Read16(bytes, 4);
  if (count == 0 || bytes.size() < kDirectorySize + count * kEntrySize) return std::nullopt;

  std::optional<DecodedImage> best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirectorySize + i * kEntrySize;
    // A stored size of 0 means 256 pixels.
    const Entry entry{bytes[at] == 0 ? 256 : bytes[at], bytes[at + 1] == 0 ? 256 : bytes[at + 1],
                      Read32(bytes, at + 12), Read32(bytes, at + 8)};
    // Only a decoded image sets the bar, so a broken 48-pixel entry does not hide a good 32-pixel
    // one. Of equal widths the first is kept.
    if (best && entry.width <= best->width) continue;
    if (auto image = DecodeEntry(bytes, entry)) best = std::move(image);
  }
  return best;
}

}  // namespace lorvane
