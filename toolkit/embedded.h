// Image files embedded in the executable as RCDATA resources.
#pragma once
#include <cstdint>
#include <span>

namespace lorvane {

// The bytes of an embedded file; empty when there is no such resource. The
// bytes live as long as the module.
std::span<const std::uint8_t> EmbeddedFile(int resourceId);

// The bytes of the picture baseId drawn for the display scale of dpi
// (ArtScaleFor); the 100 % picture where that scale was not drawn.
std::span<const std::uint8_t> EmbeddedArt(int baseId, unsigned dpi);

}  // namespace lorvane
