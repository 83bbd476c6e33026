#pragma once

#include "spectrum/bar_patterns.h"
#include "toolkit/random.h"

namespace lorvane {

// Timer intervals of the spectrum; 0 stops a timer.
inline constexpr int kCheckIntervalMs = 1000;
inline constexpr int kCalmIntervalMs = 100;
inline constexpr int kClampIntervalMs = 200;

// One sinking step: every lifted bar sinks by r(5) (its top grows), never below rest; a bar
// found below rest is put back at rest.
void CalmBars(BarTops& bars, RandomSource& random);

// Pulls every bar above the ceiling back to it.
void ClampBars(BarTops& bars);

enum class WindowShowState { Normal, Minimized, Other };

struct SpectrumTimers {
  virtual ~SpectrumTimers() = default;
  virtual void SetCalmInterval(int ms) = 0;
  virtual void SetClampInterval(int ms) = 0;
};

// Minimized: stops sinking and clamping and puts every bar at rest.
// Normal: (re)starts both. Any other state: nothing.
void CheckSpectrumTimers(WindowShowState state, SpectrumTimers& timers, BarTops& bars);

// Sinking and clamping have nothing to do while every bar rests, and each of
// their ticks wakes the program: a sinking step that leaves every bar at rest
// stops both timers, and the next pattern starts them again. Timers stopped
// by anything else (the minimized window's check) are left to it.
class SpectrumRest {
 public:
  void AfterCalmStep(const BarTops& bars, SpectrumTimers& timers);
  void AfterPattern(SpectrumTimers& timers);
  // The check timer set the timers itself.
  void Forget() { resting_ = false; }
  bool Resting() const { return resting_; }

 private:
  bool resting_ = false;
};

}  // namespace lorvane
