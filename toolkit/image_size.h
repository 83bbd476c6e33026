// The pixel size an image file declares, read from its header alone, so a
// file can be refused before a decoder allocates whatever it asks for.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace lorvane {

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size declared by a PNG, JPEG, GIF, BMP or ICO file (an icon's largest
// entry); nothing for other or damaged bytes, or a zero side.
std::optional<ImageSize> DeclaredImageSize(std::span<const std::uint8_t> bytes);

}  // namespace lorvane
