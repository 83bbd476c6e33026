// The capture's view of the desktop: the window in front, the modifier
// keys, synthesized Ctrl+C and sleeping.
#pragma once
#include "translate/selection_capture.h"

namespace lorvane {

class WinCaptureSystem final : public CaptureSystem {
 public:
  void Pause(int milliseconds) override;
  std::string ForegroundWindowClass() override;
  bool ShortcutModifierDown() override;
  void SendCopyKeys() override;
  std::int64_t NowMs() override;
  bool ForegroundOwnsClipboard() override;
};

}  // namespace lorvane
