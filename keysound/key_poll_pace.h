// Paces the key poll by the keyboard. The system reports every key event to
// the poll's window, and each report is a tick at once: the key states
// already show the key, so it is found then instead of at the next timer
// tick. After a quiet spell the timer rests, ticking only at the gate's
// safety interval, and the next report brings back its own interval. The
// timer's ticks stay as they were between reports, so the poll finds the same
// keys in the same order, each at the report's tick or, where the key states
// show it later, within one tick of a timer that never rested.
#pragma once
#include <cstdint>

#include "keysound/key_poll_gate.h"
#include "toolkit/interval_timer.h"

namespace lorvane {

class KeyPollPace final : public IntervalTimer {
 public:
  // No input this long: the timer rests. Well past the gate's reads after
  // input, so a press the key states show late is still read at full pace.
  static constexpr std::uint32_t kRestAfterMs = 500;
  static constexpr int kRestingIntervalMs = static_cast<int>(KeyPollGate::kSafetyReadMs);

  KeyPollPace(IntervalTimer& timer, InputClock& clock) : timer_(timer), clock_(clock), interval_(timer.Interval()) {}

  // The poll's own interval, as the mute switch sets it; 0 stops the poll.
  void SetInterval(int ms) override {
    interval_ = ms;
    resting_ = false;
    timer_.SetInterval(ms);
  }
  int Interval() const override { return interval_; }
  bool Resting() const { return resting_; }

  // After each tick of the poll.
  void AfterTick() {
    const std::uint32_t lastInput = clock_.LastInputMs();
    if (resting_) {
      // Input the wake did not report (there should be none): full pace again.
      if (lastInput != inputWhenRested_) Wake();
      return;
    }
    const bool quiet = static_cast<std::int32_t>(clock_.NowMs() - lastInput) >= static_cast<std::int32_t>(kRestAfterMs);
    if (interval_ > 0 && interval_ < kRestingIntervalMs && quiet) {
      resting_ = true;
      inputWhenRested_ = lastInput;
      timer_.SetInterval(kRestingIntervalMs);
    }
  }

  // Keyboard input arrived. True when the poll runs (it is not muted) and
  // should tick now; a resting timer runs at its own interval again.
  bool OnKeyboardInput() {
    if (interval_ <= 0) return false;
    if (resting_) Wake();
    return true;
  }

 private:
  void Wake() {
    resting_ = false;
    timer_.SetInterval(interval_);
  }

  IntervalTimer& timer_;
  InputClock& clock_;
  int interval_;
  bool resting_ = false;
  std::uint32_t inputWhenRested_ = 0;
};

}  // namespace lorvane
