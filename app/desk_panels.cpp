#include "app/desk_panels.h"

#include <shellapi.h>

#include "app/auto_hide.h"
#include "app/background.h"
#include "app/desktop_monitors.h"
#include "app/fade_in.h"
#include "app/settings.h"
#include "app/window_alpha.h"
#include "resources/resource_ids.h"
#include "toolkit/embedded.h"

namespace lorvane {

namespace {
constexpr BYTE kOpaque = 255;
// About 78% opaque (200 of 255), the look of an unpinned window.
constexpr BYTE kTranslucent = 200;
}  // namespace

DeskPanels::DeskPanels(const DeskControls& controls, BackgroundPicture& background, UiTasks& tasks)
    : ui_(controls), background_(background), fadeStep_(tasks) {}

void DeskPanels::ShowSettingsPanel() {
  // The design parks this panel beside the main one, at x 264, so it is first moved over the main
  // panel's place.
  ui_.settingsPanel.Move(0, 0);
  ui_.mainPanel.SetVisible(false);
  ui_.settingsPanel.SetPicture(EmbeddedFile(IDR_BACKGROUND));
  ui_.settingsPanel.SetVisible(true);
  SetWindowAlpha(ui_.window, kOpaque);
}

void DeskPanels::ShowMainPanel() {
  ui_.settingsPanel.SetVisible(false);
  ui_.mainPanel.SetVisible(true);
}

void DeskPanels::ToggleAboutView() {
  if (ui_.aboutPicture.Visible()) {
    ui_.aboutPicture.SetVisible(false);
    ui_.aboutText.SetVisible(false);
    background_.ShowFile(ReadWideSetting(kBackgroundValue));
  } else {
    ui_.aboutPicture.SetVisible(true);
    ui_.aboutText.SetVisible(true);
    background_.ShowDefault();
  }
}

void DeskPanels::OpenContact() { ShellExecuteA(ui_.window, "open", kContactUri, nullptr, nullptr, SW_SHOWNORMAL); }

void DeskPanels::StartWindowDrag() {
  // The pressed control holds the mouse; the move loop needs it.
  ReleaseCapture();
  // Pressing on HTCAPTION starts the system's own move loop, so this call returns only when the
  // drag is over.
  SendMessageA(ui_.window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void DeskPanels::SnapToCorner() {
  // Only the size is used. A 256 by 176 window on a 1920 by 1080 monitor with a 40-pixel taskbar
  // below aims at (1668, 880), ends at 1056, past 1040, and so lands at (1668, 864).
  const WindowPlace place = PlaceOf(ui_.window);
  MoveWindowTo(ui_.window,
               CornerPlace(MonitorOfWindow(ui_.window), place.width, place.height, kSnapRightInset, kSnapBottomInset));
}

void DeskPanels::CloseToTray() {
  ShowWindow(ui_.window, SW_MINIMIZE);
  ShowWindow(ui_.window, SW_HIDE);
  Feed(PresenceEvent::ClosedToTray);
}

void DeskPanels::RestoredFromTray() { Feed(PresenceEvent::RestoredFromTray); }

void DeskPanels::FadeInWindow() {
  for (BYTE alpha : kFadeStartAlphas) SetWindowAlpha(ui_.window, alpha);
  // Replaces the step of a fade still running.
  ScheduleFadeStep(0);
}

void DeskPanels::ScheduleFadeStep(std::size_t next) {
  if (next == kFadeStepAlphas.size()) return;
  fadeStep_.RunAfter(kFadeStepMs, [this, next] {
    if (!IsWindow(ui_.window)) return;
    SetWindowAlpha(ui_.window, kFadeStepAlphas[next]);
    ScheduleFadeStep(next + 1);
  });
}

void DeskPanels::ToggleSwitch() {
  switch_.Toggle();
  ui_.slideTimer.SetInterval(SlideSwitch::kTickMs);
}

void DeskPanels::SlideSwitchTick() {
  const auto reached = switch_.Tick();
  ui_.knob.SetLeft(switch_.knobX());
  // Still on its way: the timer keeps ticking.
  if (!reached) return;
  ui_.slideTimer.SetInterval(0);
  if (*reached == SwitchEnd::Unpinned) {
    ui_.knob.SetPicture(EmbeddedFile(IDR_KNOB_LEFT));
    SetWindowAlpha(ui_.window, kTranslucent);
    Feed(PresenceEvent::Unpinned);
    // Takes the focus off the edit box, whose wheel event toggles the switch.
    SetFocus(ui_.window);
  } else {
    ui_.knob.SetPicture(EmbeddedFile(IDR_KNOB_RIGHT));
    SetWindowAlpha(ui_.window, kOpaque);
    Feed(PresenceEvent::Pinned);
    SetFocus(ui_.pinnedFocus.Handle());
  }
}

void DeskPanels::AutoHideTick() { Feed(PresenceEvent::HideTick); }

void DeskPanels::Feed(PresenceEvent event) {
  const PresenceMove move = presence_.Feed(event);
  // No value leaves the timer as it runs.
  if (move.hideTimerMs) ui_.hideTimer.SetInterval(*move.hideTimerMs);
  if (move.checkEdges) CheckEdges();
}

void DeskPanels::CheckEdges() {
  POINT cursor;
  if (!GetCursorPos(&cursor)) return;
  const std::vector<MonitorArea> monitors = AllMonitors();
  const DeskScreen screen{MonitorOfWindow(ui_.window), monitors};
  if (const auto move = AutoHideMove(PlaceOf(ui_.window), {cursor.x, cursor.y}, screen))
    MoveWindowTo(ui_.window, *move);
}

}  // namespace lorvane
