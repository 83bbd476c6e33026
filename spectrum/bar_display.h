// The spectrum on the main panel: starts a key's pattern without making the
// key poll wait, lets the bars sink and clamps them, and pauses while the
// window is minimized. Everything touching the bars runs on the
// user-interface thread: patterns are queued and applied there by a one-shot
// timer of a message-only window, one after another in the order queued.
// The short delay lets the key's sound request get going before the bars
// move (moving 23 windows is the costly part of a keystroke), and patterns
// of keys typed within it share one repaint.
#pragma once
#include <windows.h>

#include <array>
#include <vector>

#include "app/controls.h"
#include "app/random.h"
#include "keysound/key_sound.h"
#include "spectrum/bar_motion.h"
#include "spectrum/label_bars.h"
#include "toolkit/win_handles.h"

namespace lorvane {

struct SpectrumControls {
  HWND mainWindow;
  const ButtonControl& showSpectrum;  // 选择框2
  std::array<Label*, kBarCount> bars;  // 频谱1 … 频谱23
  Timer& check;                        // 检测时钟
  Timer& clamp;                        // 超出时钟
  Timer& calm;                         // 平静时钟
};

class SpectrumDisplay final : public PatternStarter, private SpectrumTimers {
 public:
  SpectrumDisplay(const SpectrumControls& controls, RandomSource& random);
  SpectrumDisplay(const SpectrumDisplay&) = delete;
  SpectrumDisplay& operator=(const SpectrumDisplay&) = delete;

  // "显示频谱" is checked and the main window is not minimized.
  bool SpectrumActive() const override;
  // Queues the category's pattern and returns at once.
  void StartPattern(KeyCategory category) override;

  // Timer handlers.
  void StartCalmStep();
  void ClampStep();
  void CheckTimers();

  // Applies a pattern now (what a queued pattern does when its turn comes).
  void ApplyPatternNow(Pattern pattern);
  LabelBars& bars() { return bars_; }

 private:
  void SetCalmInterval(int ms) override { controls_.calm.SetInterval(ms); }
  void SetClampInterval(int ms) override { controls_.clamp.SetInterval(ms); }
  WindowShowState MainWindowState() const;
  static LRESULT CALLBACK QueueProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void ApplyQueued();

  SpectrumControls controls_;
  RandomSource& random_;
  LabelBars bars_;
  UniqueWindow queue_;
  std::vector<Pattern> queued_;
};

}  // namespace lorvane
