// The fade-in of the window: its alpha from 50 to opaque in timed steps on
// the message loop.
#pragma once
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/delayed_step.h"

namespace lorvane {

// Set one after the other at once.
inline constexpr std::array<std::uint8_t, 6> kFadeStartAlphas{50, 60, 70, 80, 90, 100};
// Each kFadeStepMs after the one before: 110, 120, …, 240, and opaque.
inline constexpr std::array<std::uint8_t, 15> kFadeStepAlphas{110, 120, 130, 140, 150, 160, 170, 180,
                                                              190, 200, 210, 220, 230, 240, 255};
inline constexpr int kFadeStepMs = 100;

class FadeIn {
 public:
  // The steps wait on tasks, which outlives the fade.
  FadeIn(HWND window, UiTasks& tasks);

  // Alpha from 50 to opaque over about 1.5 s; returns at once. Fading again
  // starts over from 50.
  void FadeInWindow();

 private:
  // Schedules the step kFadeStepAlphas[next], if any is left.
  void ScheduleStep(std::size_t next);

  HWND window_;
  DelayedStep step_;
};

}  // namespace lorvane
