// Whether the window in front belongs to a program that runs at a higher
// integrity level than ours (one run as administrator, an installer):
// Windows then keeps our synthesized keys from it, so a Ctrl+C sent there
// copies nothing.
#pragma once
#include <cstdint>

namespace lorvane {

// The mandatory levels as a token's label holds them.
inline constexpr std::uint32_t kLowIntegrity = 0x1000;
inline constexpr std::uint32_t kMediumIntegrity = 0x2000;
inline constexpr std::uint32_t kHighIntegrity = 0x3000;
inline constexpr std::uint32_t kSystemIntegrity = 0x4000;

// A process's level as read from its token. Denied: the token may not be
// read, which from an ordinary program is what an elevated one's answers.
// Unknown: nothing to read (no window in front, the process gone).
struct IntegrityReading {
  enum class Kind { Level, Denied, Unknown };
  Kind kind = Kind::Unknown;
  std::uint32_t level = 0;
};

bool RunsAboveUs(const IntegrityReading& front, std::uint32_t own);

}  // namespace lorvane
