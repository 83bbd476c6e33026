#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace lorvane {

// Uniform integers for sounds, bars and snow.
struct RandomSource {
  virtual ~RandomSource() = default;
  virtual int Uniform(int lo, int hi) = 0;  // uniform in [lo, hi], both ends included
  virtual void Reseed() = 0;                // fresh seed from a nanosecond clock
};

// A seed that differs between any two calls, even within the same clock tick.
std::uint32_t ClockSeed();

// A generator whose draws are serialised, so one instance may be shared by
// threads. The gadget's users of TheRandom (key sounds, bar patterns, the snow's
// reseed at its start) all draw on the user-interface thread; the snow thread
// draws from one of its own.
class ProcessRandom final : public RandomSource {
 public:
  explicit ProcessRandom(std::uint32_t seed);
  int Uniform(int lo, int hi) override;
  void Reseed() override;

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

// The one generator of the process, seeded from the clock at first use.
RandomSource& TheRandom();

}  // namespace lorvane
