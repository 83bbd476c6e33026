/*
 * Reads width and height from fixed header offsets without decoding any pixels. DeclaredImageSize
 * tries one reader per format. A reader returns nothing when the signature does not match or the
 * header is cut short, so the next one gets its turn. The byte helpers do no bounds checks, so
 * each reader compares the span's size with the furthest byte it needs before reading fields. Only
 * the JPEG reader has to walk a chain of segments to find its size.
 */
#include "toolkit/image_size.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lorvane {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t BigEndian16(Bytes b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t BigEndian32(Bytes b, std::size_t at) {
  // The top byte is widened to unsigned first, so a value of 0x80 or more is not shifted into the
  // sign bit of an int.
  return (std::uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
std::uint32_t LittleEndian16(Bytes b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t LittleEndian32(Bytes b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

bool StartsWith(Bytes b, const char* magic, std::size_t length) {
  return b.size() >= length && std::memcmp(b.data(), magic, length) == 0;
}

std::optional<ImageSize> Png(Bytes b) {
  // The 8-byte signature, a 4-byte chunk length and the name IHDR fill bytes 0 to 15, so width
  // starts at 16, height at 20, and 24 bytes are enough.
  if (!StartsWith(b, "\x89PNG\r\n\x1a\n", 8) || b.size() < 24 || std::memcmp(&b[12], "IHDR", 4) != 0)
    return std::nullopt;
  return ImageSize{BigEndian32(b, 16), BigEndian32(b, 20)};
}

std::optional<ImageSize> Gif(Bytes b) {
  if (!(StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6)) || b.size() < 10) return std::nullopt;
  return ImageSize{LittleEndian16(b, 6), LittleEndian16(b, 8)};
}

std::optional<ImageSize> Bmp(Bytes b) {
  if (!StartsWith(b, "BM", 2) || b.size() < 26) return std::nullopt;
  const std::uint32_t headerSize = LittleEndian32(b, 14);
  // The 12-byte header stores both sides as 16-bit values. Other header sizes are read as 32-bit
  // signed sides at 18 and 22.
  if (headerSize == 12) return ImageSize{LittleEndian16(b, 18), LittleEndian16(b, 20)};
  // Bottom-up bitmaps store a positive height, top-down ones a negative one.
  const auto height = static_cast<std::int32_t>(LittleEndian32(b, 22));
  const auto width = static_cast<std::int32_t>(LittleEndian32(b, 18));
  // INT32_MIN has no positive counterpart, so std::abs would overflow on it. A height of -480
  // passes and is reported as 480.
  if (width <= 0 || height == INT32_MIN) return std::nullopt;
  return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(std::abs(height))};
}

bool IsStartOfFrame(std::uint8_t marker) {
  // SOF0 … SOF15, but C4 (Huffman tables), C8 (reserved) and CC (arithmetic
  // conditioning) share that range and carry no size.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> Jpeg(Bytes b) {
  if (!StartsWith(b, "\xFF\xD8", 2)) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
    const std::uint32_t length = BigEndian16(b, at + 2);
    // The length counts its own two bytes, so a smaller one is damage.
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      if (at + 9 > b.size()) return std::nullopt;
      // Within the segment, height comes at offset 5, before width at 7.
      return ImageSize{BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
    }
    // Skips the marker and its segment: at 2 with length 16, the next marker is expected at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<ImageSize> Ico(Bytes b) {
  if (b.size() < 6 || LittleEndian16(b, 0) != 0 || LittleEndian16(b, 2) != 1) return std::nullopt;
  const std::uint32_t count = LittleEndian16(b, 4);
  if (count == 0 || b.size() < 6 + 16 * std::size_t{count}) return std::nullopt;
  ImageSize largest;
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::size_t entry = 6 + 16 * std::size_t{k};
    // A stored 0 means 256.
    const std::uint32_t width = b[entry] ? b[entry] : 256;
    const std::uint32_t height = b[entry + 1] ? b[entry + 1] : 256;
    // The comparison is strict, so of two entries with equal areas the first one wins.
    if (std::uint64_t{width} * height > std::uint64_t{largest.width} * largest.height) largest = {width, height};
  }
  return largest;
}

}  // namespace

std::optional<ImageSize> DeclaredImageSize(Bytes bytes) {
  for (auto reader : {Png, Jpeg, Gif, Bmp, Ico}) {
    if (const auto size = reader(bytes)) {
      // A recognised file with a zero side ends the search; the remaining readers are not tried.
      if (size->width == 0 || size->height == 0) return std::nullopt;
      return size;
    }
  }
  return std::nullopt;
}

}  // namespace lorvane
