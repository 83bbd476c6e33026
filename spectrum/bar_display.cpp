#include "spectrum/bar_display.h"

namespace lorvane {

namespace {
// About one frame: invisible as a delay, long enough for the sound request.
constexpr int kApplyDelayMs = 16;
}  // namespace

SpectrumDisplay::SpectrumDisplay(const SpectrumControls& controls, RandomSource& random, UiTasks& tasks)
    : controls_(controls), random_(random), tasks_(tasks), bars_(controls.bars) {}

bool SpectrumDisplay::Active() const { return controls_.showSpectrum.Checked() && !IsIconic(controls_.mainWindow); }

void SpectrumDisplay::Start(Pattern pattern) {
  if (queued_.empty()) tasks_.RunAfter(kApplyDelayMs, [this] { ApplyQueued(); });
  queued_.push_back(pattern);
}

void SpectrumDisplay::ApplyQueued() {
  for (Pattern pattern : queued_) ApplyPattern(pattern, bars_, random_);
  queued_.clear();
  bars_.Commit();
}

void SpectrumDisplay::ApplyPatternNow(Pattern pattern) {
  ApplyPattern(pattern, bars_, random_);
  bars_.Commit();
}

void SpectrumDisplay::StartCalmStep() {
  CalmBars(bars_, random_);
  bars_.Commit();
}

void SpectrumDisplay::ClampStep() {
  ClampBars(bars_);
  bars_.Commit();
}

void SpectrumDisplay::CheckTimers() {
  CheckSpectrumTimers(MainWindowState(), *this, bars_);
  bars_.Commit();
}

WindowShowState SpectrumDisplay::MainWindowState() const {
  if (IsIconic(controls_.mainWindow)) return WindowShowState::Minimized;
  if (IsZoomed(controls_.mainWindow)) return WindowShowState::Other;
  return WindowShowState::Normal;
}

}  // namespace lorvane
