// Paces the key tick. Where the keyboard's reports give the keys, a tick has
// work only when a report waits to be named: the window's report handler
// ticks at once, and the timer runs only while a report waits for it (one
// that came with more reports queued behind it); between keys the timer is
// stopped. Where the keys are polled (the system refused the reports, or a
// caller gives the key states), the timer ticks at the poll's interval and
// never rests.
#pragma once

#include "toolkit/interval_timer.h"

namespace lorvane {

class KeyTickTimer final : public IntervalTimer {
 public:
  explicit KeyTickTimer(IntervalTimer& timer) : timer_(timer), interval_(timer.Interval()) {}

  // The tick's own interval, as the mute switch sets it; 0 stops the tick.
  // While the timer rests the interval is kept for the next report.
  void SetInterval(int ms) override {
    interval_ = ms;
    if (!resting_) timer_.SetInterval(ms);
  }
  int Interval() const override { return interval_; }

  // From now on the timer rests between reports.
  void RestBetweenReports() {
    restsBetweenReports_ = true;
    Rest();
  }
  // A recorded report waits for the timer's tick; a muted tick stays stopped.
  void WaitForTick() {
    if (!resting_ || interval_ <= 0) return;
    resting_ = false;
    timer_.SetInterval(interval_);
  }
  // After every tick: it named what the reports had recorded.
  void AfterTick() {
    if (restsBetweenReports_ && !resting_) Rest();
  }

 private:
  void Rest() {
    resting_ = true;
    timer_.SetInterval(0);
  }

  IntervalTimer& timer_;
  int interval_;
  bool restsBetweenReports_ = false;
  bool resting_ = false;
};

}  // namespace lorvane
