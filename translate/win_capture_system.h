// The capture's view of the desktop: the window in front and its program,
// the integrity level it runs at, the modifier keys, synthesized Ctrl+C, the user's presses and sleeping.
#pragma once
#include "translate/selection_capture.h"
#include "translate/user_input_watch.h"
#include "translate/win_integrity.h"

namespace lorvane {

class WinCaptureSystem final : public CaptureSystem {
 public:
  // userInput: the hooks' watch of the user's presses; without one nothing
  // is known of them.
  explicit WinCaptureSystem(const UserInputWatch* userInput = nullptr) : userInput_(userInput) {}

  void Pause(int milliseconds) override;
  Program ForegroundProgram() override;
  bool ShortcutModifierDown() override;
  void SendCopyKeys() override;
  UserInput LastUserInput() override;
  std::int64_t NowMs() override;
  bool ForegroundOwnsClipboard() override;

 private:
  const UserInputWatch* userInput_;
  std::uint32_t ownIntegrity_ = OwnIntegrity();
};

}  // namespace lorvane
