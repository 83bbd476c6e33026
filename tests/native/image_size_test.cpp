// Image sizes read from headers alone, before any decoder runs.
#include "toolkit/image_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stops after width and height, 24 bytes in all, so the size must be found without the rest of the
// header chunk or any pixel data.
Bytes Png(std::uint32_t w, std::uint32_t h) {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  return b;
}

// SOI, an APP0 segment, a DHT marker (C4, not a frame) and then the frame.
// clang-format off
Bytes Jpeg(std::uint8_t frameMarker, std::uint16_t w, std::uint16_t h) {
  // Height comes before width in a frame header. The doubled 0xFF before the frame marker is a
  // fill byte that the reader has to skip, and each segment length counts its own two bytes, so
  // the empty DHT has length 2.
  return {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC4, 0, 2, 0xFF, 0xFF, frameMarker, 0, 11, 8,
          static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(w >> 8),
          static_cast<std::uint8_t>(w), 3};
}
// clang-format on

Bytes Bmp(std::int32_t w, std::int32_t h) {
  // Eighteen bytes come before the width: the 14-byte file header and the size field of the
  // 40-byte info header.
  Bytes b{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
  // Low byte first; a negative height, which marks top-down rows, is written in two's complement,
  // so -171 becomes 55 FF FF FF.
  for (std::int32_t v : {w, h})
    for (int shift = 0; shift < 32; shift += 8)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
  return b;
}

Bytes Truncated(Bytes bytes, std::size_t size) {
  // Cutting a PNG to 20 bytes keeps the width at bytes 16 to 19 and loses the height.
  bytes.resize(size);
  return bytes;
}

TEST(DeclaredImageSize, ReadsEachFormatsHeader) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<ImageSize> expected;
  };
  // GIF sizes are low byte first, so 0x10, 0x27 reads as 0x2710 = 10000. Headers that are cut
  // short, and a zero dimension, give nullopt rather than a partial size.
  const Case cases[] = {
      {"png", Png(20000, 20000), ImageSize{20000, 20000}},
      {"baseline jpeg", Jpeg(0xC0, 4032, 3024), ImageSize{4032, 3024}},
      {"progressive jpeg", Jpeg(0xC2, 640, 480), ImageSize{640, 480}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x27, 0x20, 0x00}, ImageSize{10000, 32}},
      {"bottom-up bmp", Bmp(251, 171), ImageSize{251, 171}},
      {"top-down bmp", Bmp(251, -171), ImageSize{251, 171}},
      {"icon: the largest entry, 0 meaning 256",
       {0, 0, 1, 0, 2, 0, 16, 16, 0, 0,  1, 0, 32, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0,  1,  0, 32, 0, 0, 0,  0, 0, 0, 0, 0, 0},
       ImageSize{256, 256}},
      {"plain text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, std::nullopt},
      {"png cut short", Truncated(Png(1, 1), 20), std::nullopt},
      {"jpeg with no frame before its data", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0, 0}, std::nullopt},
      {"jpeg whose segment runs past the end", {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0, 0, 0}, std::nullopt},
      {"zero width", Png(0, 10), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DeclaredImageSize(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace lorvane
