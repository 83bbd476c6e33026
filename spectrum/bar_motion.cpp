/*
 * Brings lifted bars back towards rest and decides when the calm and clamp timers run. Tops grow
 * downwards, so sinking adds to a top. The rest flag records that a calm step stopped the timers,
 * which is what lets a later pattern restart them.
 */
#include "spectrum/bar_motion.h"

namespace lorvane {

void CalmBars(BarTops& bars, RandomSource& random) {
  for (int bar = 1; bar <= kBarCount; ++bar) {
    const int top = bars.Top(bar);
    if (top == kRestTop) continue;
    const int sunk = top + random.Uniform(1, 5);
    // From 116 a draw of 4 gives 120, which is cut to 118.
    bars.SetTop(bar, sunk > kRestTop ? kRestTop : sunk);
  }
}

void ClampBars(BarTops& bars) {
  for (int bar = 1; bar <= kBarCount; ++bar)
    if (bars.Top(bar) < kCeilingTop) bars.SetTop(bar, kCeilingTop);
}

void SpectrumRest::AfterCalmStep(const BarTops& bars, SpectrumTimers& timers) {
  for (int bar = 1; bar <= kBarCount; ++bar)
    if (bars.Top(bar) != kRestTop) return;
  timers.SetCalmInterval(0);
  timers.SetClampInterval(0);
  resting_ = true;
}

void SpectrumRest::AfterPattern(SpectrumTimers& timers) {
  // Without this check, a pattern applied while minimized would restart the timers the window
  // check stopped.
  if (!resting_) return;
  timers.SetCalmInterval(kCalmIntervalMs);
  timers.SetClampInterval(kClampIntervalMs);
  resting_ = false;
}

void CheckSpectrumTimers(WindowShowState state, SpectrumTimers& timers, BarTops& bars) {
  switch (state) {
    case WindowShowState::Minimized:
      timers.SetCalmInterval(0);
      timers.SetClampInterval(0);
      for (int bar = 1; bar <= kBarCount; ++bar) bars.SetTop(bar, kRestTop);
      break;
    case WindowShowState::Normal:
      timers.SetCalmInterval(kCalmIntervalMs);
      timers.SetClampInterval(kClampIntervalMs);
      break;
    case WindowShowState::Other: break;
  }
}

}  // namespace lorvane
