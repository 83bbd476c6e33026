#include "app/desk_presence.h"

#include <vector>

#include "app/auto_hide.h"
#include "app/desktop_monitors.h"

namespace lorvane {

namespace {

void SetTaskbarButton(HWND window, bool button) {
  LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  style = button ? (style & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW : (style & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
  SetWindowLongPtrW(window, GWL_EXSTYLE, style);
}

}  // namespace

DeskPresence::DeskPresence(HWND window, Timer& hideTimer, const DesignScale& scale)
    : window_(window), hideTimer_(hideTimer), scale_(scale) {}

void DeskPresence::StartWindowDrag() {
  // The pressed control holds the mouse; the move loop needs it.
  ReleaseCapture();
  SendMessageA(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void DeskPresence::SnapToCorner() {
  const WindowPlace place = PlaceOf(window_);
  MoveWindowTo(window_, CornerPlace(MonitorOfWindow(window_), place.width, place.height, scale_.Px(kSnapRightInset),
                                    scale_.Px(kSnapBottomInset)));
}

void DeskPresence::CloseToTray() {
  ShowWindow(window_, SW_MINIMIZE);
  ShowWindow(window_, SW_HIDE);
  Feed(PresenceEvent::ClosedToTray);
}

void DeskPresence::CloseToTaskbar() {
  if (!onTaskbar_) {
    // A tool window has no taskbar button; the shell reads the style again
    // only when the window shows after the change.
    ShowWindow(window_, SW_HIDE);
    SetTaskbarButton(window_, true);
    onTaskbar_ = true;
  }
  ShowWindow(window_, SW_MINIMIZE);
  Feed(PresenceEvent::ClosedToTray);
}

void DeskPresence::LeaveTaskbar() {
  if (!onTaskbar_) return;
  const bool minimized = IsIconic(window_) != FALSE;
  const bool visible = IsWindowVisible(window_) != FALSE;
  ShowWindow(window_, SW_HIDE);
  SetTaskbarButton(window_, false);
  onTaskbar_ = false;
  // Restored from the taskbar meanwhile: it stays where it is, and is
  // watched again after the hold.
  if (visible && !minimized) {
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    Feed(PresenceEvent::RestoredFromTray);
  }
}

void DeskPresence::RestoredFromTray() { Feed(PresenceEvent::RestoredFromTray); }

void DeskPresence::SwitchReached(SwitchEnd end) {
  Feed(end == SwitchEnd::Pinned ? PresenceEvent::Pinned : PresenceEvent::Unpinned);
}

void DeskPresence::AutoHideTick() { Feed(PresenceEvent::HideTick); }

void DeskPresence::Feed(PresenceEvent event) {
  const PresenceMove move = presence_.Feed(event);
  if (move.hideTimerMs) hideTimer_.SetInterval(*move.hideTimerMs);
  if (move.checkEdges) CheckEdges();
}

void DeskPresence::CheckEdges() {
  POINT cursor;
  if (!GetCursorPos(&cursor)) return;
  const std::vector<MonitorArea> monitors = AllMonitors();
  const DeskScreen screen{MonitorOfWindow(window_), monitors, scale_.Strip(kHiddenStripWidth)};
  if (const auto move = AutoHideMove(PlaceOf(window_), {cursor.x, cursor.y}, screen)) MoveWindowTo(window_, *move);
}

}  // namespace lorvane
