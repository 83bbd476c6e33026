// A timer as its users see it: only its interval. Portable, so logic that
// paces a timer is tested without windows.
#pragma once

namespace lorvane {

struct IntervalTimer {
  virtual ~IntervalTimer() = default;
  // 0 stops the timer.
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
};

}  // namespace lorvane
