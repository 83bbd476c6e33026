// The tray icon added until it succeeds: a start at log-on can come before
// the shell's notification area is ready, and the shell tells a program
// whose first add failed nothing when it is. The retries run as a step on
// the user-interface thread's loop; nothing waits.
#pragma once
#include <windows.h>

#include <functional>

#include "app/tray_icon.h"
#include "app/tray_icon_state.h"
#include "toolkit/delayed_step.h"

namespace lorvane {

class TrayIconKeeper {
 public:
  // icon and tasks outlive the keeper.
  TrayIconKeeper(TrayIcon& icon, UiTasks& tasks);

  // The first add; retried while it fails.
  void Add(HWND owner, UINT callbackMessage, int iconId, const char* tip);
  // "TaskbarCreated": the shell (re)made its notification area.
  void ShellRestarted();
  // At exit: the icon goes and nothing adds it again.
  void Remove();
  bool shown() const { return tracker_.shown(); }
  TrayIconState state() const { return tracker_.state(); }

  // Runs when an icon that was missing came (not at a first add that succeeded).
  std::function<void()> iconCame;

 private:
  void Feed(TrayIconEvent event);

  TrayIcon& icon_;
  TrayIconTracker tracker_;
  DelayedStep retry_;
};

}  // namespace lorvane
