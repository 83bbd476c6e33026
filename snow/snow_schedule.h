// When the snow's steps and wind changes are due: a step every 10 ms and a
// new wind every 2000 ms, as the timers 画雪花 and 调整速度 would deliver
// them. A step that runs long is not caught up: the next one simply starts
// late, after a rest as long as the step itself. Screen reads are round trips
// to the display, which under Wine every painting thread of the process
// shares; back-to-back long steps would hold it nearly all the time and keep
// the gadget's own windows (and with them its key tick) waiting.
// Steps also give way to typing: a step running around a key-down (its
// screen round trips, and the display busy with its writes after it) delays
// the key's sound, so no step starts just after a key goes down, and while
// keys keep coming the steps come five times less often.
#pragma once
#include <algorithm>
#include <chrono>

namespace lorvane {

inline constexpr int kSnowStepMs = 10;    // 画雪花
inline constexpr int kSnowWindMs = 2000;  // 调整速度
// How long after a key goes down no step starts.
inline constexpr int kSnowKeyHoldMs = 30;
// Up to this long after the last key-down, a step follows the last one
// only after kSnowTypingStepMs.
inline constexpr int kSnowTypingMs = 500;
inline constexpr int kSnowTypingStepMs = 50;

class SnowSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SnowSchedule(Clock::time_point start)
      : nextStep_(start + std::chrono::milliseconds(kSnowStepMs)),
        nextWind_(start + std::chrono::milliseconds(kSnowWindMs)) {}

  Clock::time_point NextDue() const { return std::min(nextStep_, nextWind_); }
  bool WindDue(Clock::time_point now) const { return now >= nextWind_; }
  bool StepDue(Clock::time_point now) const { return now >= nextStep_; }

  // A key went down at this time: the next step waits for the hold (none is
  // caught up), and the steps slow down while typing goes on.
  void KeyWentDown(Clock::time_point at) {
    nextStep_ = std::max(nextStep_, at + std::chrono::milliseconds(kSnowKeyHoldMs));
    typingUntil_ = at + std::chrono::milliseconds(kSnowTypingMs);
  }

  void WindDone(Clock::time_point now) { nextWind_ = Next(nextWind_, kSnowWindMs, now); }
  void StepDone(Clock::time_point began, Clock::time_point ended) {
    const auto took = ended - began;
    const int interval = ended < typingUntil_ ? kSnowTypingStepMs : kSnowStepMs;
    nextStep_ = Next(nextStep_, interval, took > kStep ? ended + took : ended);
  }

 private:
  static Clock::time_point Next(Clock::time_point due, int intervalMs, Clock::time_point now) {
    return std::max(due + std::chrono::milliseconds(intervalMs), now);
  }

  static constexpr auto kStep = std::chrono::milliseconds(kSnowStepMs);

  Clock::time_point nextStep_;
  Clock::time_point nextWind_;
  Clock::time_point typingUntil_{};
};

}  // namespace lorvane
