// The tray menu, built from its design; its check marks are the record of the
// sound and snow settings for the life of the process.
#pragma once
#include <windows.h>

#include "app/design.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class TrayMenu {
 public:
  TrayMenu();
  HMENU popup() const { return root_.get(); }

  bool IsChecked(TrayCommand command) const;
  void SetChecked(TrayCommand command, bool checked);

  // Pops the menu up at the given screen point. The owner comes to the
  // foreground first and a null message follows, as a notification-area menu
  // needs, so the keyboard works in it and it closes on a click elsewhere.
  // The chosen command arrives at owner as WM_COMMAND.
  void Show(HWND owner, POINT at) const;

 private:
  UniqueMenu root_;  // destroying the root destroys its submenus
};

}  // namespace lorvane
