// Where the window is on the desk and how present: dragged by the user,
// snapped back to its corner, closed to the tray and restored, pinned by the
// switch, and tucked behind a screen edge by auto-hide. All but the drag and
// the snap feed the one presence state, whose moves drive the hide timer.
#pragma once
#include <windows.h>

#include "app/slide_switch.h"
#include "app/window_presence.h"
#include "toolkit/controls.h"
#include "toolkit/design_scale.h"

namespace lorvane {

// Design lengths, at the window's scale.
inline constexpr int kSnapRightInset = 252;   // left = screen width − 252
inline constexpr int kSnapBottomInset = 200;  // top = screen height − 200

class DeskPresence {
 public:
  // hideTimer: 隐藏时钟; scale: the window's, followed as it changes.
  DeskPresence(HWND window, Timer& hideTimer, const DesignScale& scale);

  // The system moves the window with the mouse, as if by its caption.
  void StartWindowDrag();
  void SnapToCorner();
  // Minimized and hidden; the tray icon brings it back.
  void CloseToTray();
  // Closed while there is no tray icon to bring it back: minimized to a
  // taskbar button of its own instead, so it stays reachable.
  void CloseToTaskbar();
  // The tray icon came: the window leaves the taskbar. One still minimized
  // there ends in the tray, as the close asked; one the user restored
  // meanwhile stays where it is.
  void LeaveTaskbar();
  // Shown again from the tray: held in view for a while unless pinned.
  void RestoredFromTray();
  // The pin switch's knob reached this end.
  void SwitchReached(SwitchEnd end);
  void AutoHideTick();

  Presence state() const { return presence_.state(); }

 private:
  // Applies what a move of the presence asks of the hide timer and the edges.
  void Feed(PresenceEvent event);
  void CheckEdges();

  HWND window_;
  Timer& hideTimer_;
  const DesignScale& scale_;
  WindowPresence presence_;
  bool onTaskbar_ = false;  // a taskbar button stands in for the missing tray icon
};

}  // namespace lorvane
