#include "app/pin_switch.h"

#include "app/desk_presence.h"
#include "app/window_alpha.h"
#include "resources/resource_ids.h"

namespace lorvane {

namespace {
constexpr BYTE kTranslucent = 200;
}  // namespace

PinSwitch::PinSwitch(const PinControls& controls, DeskPresence& presence) : ui_(controls), presence_(presence) {}

void PinSwitch::ToggleSwitch() {
  switch_.Toggle();
  ui_.slideTimer.SetInterval(SlideSwitch::kTickMs);
}

void PinSwitch::SlideSwitchTick() {
  const auto reached = switch_.Tick();
  ui_.knob.SetLeft(switch_.knobX());
  if (!reached) return;
  ui_.slideTimer.SetInterval(0);
  if (*reached == SwitchEnd::Unpinned) {
    ui_.knob.SetArt(IDR_KNOB_LEFT);
    SetWindowAlpha(ui_.window, kTranslucent);
    presence_.SwitchReached(SwitchEnd::Unpinned);
    SetFocus(ui_.window);
  } else {
    ui_.knob.SetArt(IDR_KNOB_RIGHT);
    SetWindowAlpha(ui_.window, kOpaqueAlpha);
    presence_.SwitchReached(SwitchEnd::Pinned);
    SetFocus(ui_.pinnedFocus.Handle());
  }
}

}  // namespace lorvane
