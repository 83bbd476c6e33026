#include "app/desk_presence.h"

#include <vector>

#include "app/auto_hide.h"
#include "app/desktop_monitors.h"

namespace lorvane {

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
