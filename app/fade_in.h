// The fade-in effect's alpha steps.
#pragma once
#include <array>
#include <cstdint>

namespace lorvane {

// Set one after the other at once.
inline constexpr std::array<std::uint8_t, 6> kFadeStartAlphas{50, 60, 70, 80, 90, 100};
// Each kFadeStepMs after the one before: 110, 120, …, 240, and opaque.
inline constexpr std::array<std::uint8_t, 15> kFadeStepAlphas{110, 120, 130, 140, 150, 160, 170, 180,
                                                              190, 200, 210, 220, 230, 240, 255};
inline constexpr int kFadeStepMs = 100;

}  // namespace lorvane
