#include "spectrum/bar_display.h"

namespace lorvane {

namespace {
// About one frame: invisible as a delay, long enough for the sound request.
constexpr int kApplyDelayMs = 16;
}  // namespace

SpectrumDisplay::SpectrumDisplay(const SpectrumControls& controls, RandomSource& random, UiTasks& tasks)
    : controls_(controls), random_(random), bars_(controls.bars), applyStep_(tasks) {}

bool SpectrumDisplay::Active() const { return controls_.showSpectrum.Checked() && !IsIconic(controls_.mainWindow); }

void SpectrumDisplay::Start(Pattern pattern) {
  if (queued_.empty()) applyStep_.RunAfter(kApplyDelayMs, [this] { ApplyQueued(); });
  queued_.push_back(pattern);
}

void SpectrumDisplay::ApplyQueued() {
  for (Pattern pattern : queued_) ApplyPattern(pattern, bars_, random_);
  queued_.clear();
  Applied();
}

void SpectrumDisplay::ApplyPatternNow(Pattern pattern) {
  ApplyPattern(pattern, bars_, random_);
  Applied();
}

void SpectrumDisplay::Applied() {
  bars_.Commit();
  rest_.AfterPattern(*this);
}

void SpectrumDisplay::CalmStep() {
  CalmBars(bars_, random_);
  CommitUnlessQueued();
  rest_.AfterCalmStep(bars_, *this);
}

void SpectrumDisplay::ClampStep() {
  ClampBars(bars_);
  CommitUnlessQueued();
}

void SpectrumDisplay::CommitUnlessQueued() {
  // A key's pattern due within a frame moves the bars anyway: the step goes
  // with it, 23 window moves and a repaint fewer, and shows at most a frame late.
  if (queued_.empty()) bars_.Commit();
}

void SpectrumDisplay::CheckTimers() {
  const WindowShowState state = MainWindowState();
  // A maximized window keeps the rest mark: the check leaves its timers alone, so the next pattern
  // must still restart them.
  if (state != WindowShowState::Other) rest_.Forget();
  CheckSpectrumTimers(state, *this, bars_);
  bars_.Commit();
}

WindowShowState SpectrumDisplay::MainWindowState() const {
  if (IsIconic(controls_.mainWindow)) return WindowShowState::Minimized;
  if (IsZoomed(controls_.mainWindow)) return WindowShowState::Other;
  return WindowShowState::Normal;
}

}  // namespace lorvane
