#include "spectrum/bar_display.h"

namespace lorvane {

namespace {
constexpr char kQueueClass[] = "LorvaneSpectrumQueue";
constexpr UINT_PTR kApplyTimer = 1;
// About one frame: invisible as a delay, long enough for the sound request.
constexpr UINT kApplyDelayMs = 16;
}  // namespace

SpectrumDisplay::SpectrumDisplay(const SpectrumControls& controls, RandomSource& random)
    : controls_(controls), random_(random), bars_(controls.bars) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(instance, kQueueClass, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = QueueProc;
    wc.hInstance = instance;
    wc.lpszClassName = kQueueClass;
    RegisterClassExA(&wc);
  }
  queue_.reset(CreateWindowExA(0, kQueueClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
  SetWindowLongPtrA(queue_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  controls_.calm.events.tick = [this] { StartCalmStep(); };
  controls_.clamp.events.tick = [this] { ClampStep(); };
  controls_.check.events.tick = [this] { CheckTimers(); };
}

bool SpectrumDisplay::SpectrumActive() const {
  return controls_.showSpectrum.Checked() && !IsIconic(controls_.mainWindow);
}

void SpectrumDisplay::StartPattern(KeyCategory category) {
  const auto pattern = PatternFor(category);
  if (!pattern) return;
  if (queued_.empty()) SetTimer(queue_.get(), kApplyTimer, kApplyDelayMs, nullptr);
  queued_.push_back(*pattern);
}

void SpectrumDisplay::ApplyQueued() {
  KillTimer(queue_.get(), kApplyTimer);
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

LRESULT CALLBACK SpectrumDisplay::QueueProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kApplyTimer) {
    if (auto* self = reinterpret_cast<SpectrumDisplay*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      self->ApplyQueued();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace lorvane
