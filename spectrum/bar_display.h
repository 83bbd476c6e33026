// The spectrum on the main panel: starts a key's pattern without making the
// key tick wait, lets the bars sink and clamps them, and pauses while the
// window is minimized. Everything touching the bars runs on the
// user-interface thread: patterns are queued and applied there a frame later
// through the task queue, one after another in the order queued. The short
// delay lets the key's sound request get going before the bars move (moving
// 23 windows is the costly part of a keystroke), and patterns of keys typed
// within it share one repaint.
#pragma once
#include <windows.h>

#include <array>
#include <vector>

#include "spectrum/bar_motion.h"
#include "spectrum/label_bars.h"
#include "toolkit/controls.h"
#include "toolkit/random.h"
#include "toolkit/ui_tasks.h"

namespace lorvane {

struct SpectrumControls {
  HWND mainWindow;
  const ButtonControl& showSpectrum;   // 选择框2
  std::array<Label*, kBarCount> bars;  // 频谱1 … 频谱23
  Timer& clamp;                        // 超出时钟
  Timer& calm;                         // 平静时钟
};

class SpectrumDisplay final : public PatternBars, private SpectrumTimers {
 public:
  SpectrumDisplay(const SpectrumControls& controls, RandomSource& random, UiTasks& tasks);
  SpectrumDisplay(const SpectrumDisplay&) = delete;
  SpectrumDisplay& operator=(const SpectrumDisplay&) = delete;

  // "显示频谱" is checked and the main window is not minimized.
  bool Active() const override;
  // Queues the pattern and returns at once.
  void Start(Pattern pattern) override;

  // Handlers of 平静时钟, 超出时钟 and 检测时钟.
  void CalmStep();
  void ClampStep();
  void CheckTimers();

  // Applies a pattern now (what a queued pattern does when its turn comes).
  void ApplyPatternNow(Pattern pattern);
  LabelBars& bars() { return bars_; }

 private:
  void SetCalmInterval(int ms) override { controls_.calm.SetInterval(ms); }
  void SetClampInterval(int ms) override { controls_.clamp.SetInterval(ms); }
  WindowShowState MainWindowState() const;
  void ApplyQueued();
  void Applied();
  void CommitUnlessQueued();

  SpectrumControls controls_;
  RandomSource& random_;
  UiTasks& tasks_;
  LabelBars bars_;
  SpectrumRest rest_;
  std::vector<Pattern> queued_;
};

}  // namespace lorvane
