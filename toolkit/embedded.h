// Image files embedded in the executable as RCDATA resources.
#pragma once
#include <cstdint>
#include <span>

namespace lorvane {

// The bytes of an embedded file; empty when there is no such resource. The
// bytes live as long as the module.
std::span<const std::uint8_t> EmbeddedFile(int resourceId);

}  // namespace lorvane
