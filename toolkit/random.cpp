#include "toolkit/random.h"

#include <atomic>
#include <chrono>

namespace lorvane {
namespace {

// splitmix64 finaliser: spreads nearby inputs (successive nanosecond readings)
// over the whole seed range.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

std::uint32_t ClockSeed() {
  // A clock may tick coarser than two back-to-back calls (100 ns on Windows),
  // so a call counter keeps equal readings apart.
  static std::atomic<std::uint64_t> calls{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  const std::uint64_t mixed = Mix(ns ^ Mix(calls.fetch_add(1, std::memory_order_relaxed)));
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

ProcessRandom::ProcessRandom(std::uint32_t seed) : engine_(seed) {}

int ProcessRandom::Uniform(int lo, int hi) {
  if (hi <= lo) return lo;
  std::lock_guard lock(mutex_);
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

void ProcessRandom::Reseed() {
  const std::uint32_t seed = ClockSeed();
  std::lock_guard lock(mutex_);
  engine_.seed(seed);
}

RandomSource& TheRandom() {
  static ProcessRandom random(ClockSeed());
  return random;
}

}  // namespace lorvane
