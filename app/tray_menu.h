// The tray menu, built from its design; its check marks are the record of the
// sound and snow settings for the life of the process.
#pragma once
#include <windows.h>

#include "app/menu_design.h"
#include "keysound/sound_choices.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class TrayMenu final : public MenuChecks {
 public:
  TrayMenu();
  HMENU popup() const { return root_.get(); }

  bool IsChecked(TrayCommand command) const;
  void SetChecked(TrayCommand command, bool checked);

  // The sound submenu's marks, as the sound logic names them.
  bool IsChecked(SoundItem item) const override;
  void SetChecked(SoundItem item, bool checked) override;

  // Pops the menu up at the given screen point. The owner comes to the
  // foreground first and a null message follows, as a notification-area menu
  // needs, so the keyboard works in it and it closes on a click elsewhere.
  // The chosen command arrives at owner as WM_COMMAND.
  void Show(HWND owner, POINT at) const;

 private:
  UniqueMenu root_;  // destroying the root destroys its submenus
};

}  // namespace lorvane
