#include "toolkit/embedded.h"

#include <windows.h>

#include "toolkit/art_scale.h"

namespace lorvane {

std::span<const std::uint8_t> EmbeddedFile(int resourceId) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!resource) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, resource)};
}

std::span<const std::uint8_t> EmbeddedArt(int baseId, unsigned dpi) {
  if (const auto scaled = EmbeddedFile(ScaledArtId(baseId, ArtScaleFor(dpi))); !scaled.empty()) return scaled;
  return EmbeddedFile(baseId);
}

}  // namespace lorvane
