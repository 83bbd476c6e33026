#include "app/fade_in.h"

#include "app/window_alpha.h"

namespace lorvane {

FadeIn::FadeIn(HWND window, UiTasks& tasks) : window_(window), step_(tasks) {}

void FadeIn::FadeInWindow() {
  for (BYTE alpha : kFadeStartAlphas) SetWindowAlpha(window_, alpha);
  // Replaces the step of a fade still running.
  ScheduleStep(0);
}

void FadeIn::ScheduleStep(std::size_t next) {
  if (next == kFadeStepAlphas.size()) return;
  step_.RunAfter(kFadeStepMs, [this, next] {
    if (!IsWindow(window_)) return;
    SetWindowAlpha(window_, kFadeStepAlphas[next]);
    ScheduleStep(next + 1);
  });
}

}  // namespace lorvane
