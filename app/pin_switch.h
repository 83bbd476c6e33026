// The slide switch in the bottom bar that pins the window: the knob slides
// on the slide timer's ticks, and the end it reaches sets the window's alpha,
// the focus and the presence.
#pragma once
#include <windows.h>

#include "app/slide_switch.h"
#include "toolkit/controls.h"

namespace lorvane {

class DeskPresence;

struct PinControls {
  HWND window;
  PictureBox& knob;      // 图片框1
  EditBox& pinnedFocus;  // 编辑框1: holds the focus while pinned, so the wheel reaches it
  Timer& slideTimer;     // 时钟1
};

class PinSwitch {
 public:
  // presence outlives the switch.
  PinSwitch(const PinControls& controls, DeskPresence& presence);

  void ToggleSwitch();
  void SlideSwitchTick();

  const SlideSwitch& slideSwitch() const { return switch_; }

 private:
  PinControls ui_;
  DeskPresence& presence_;
  SlideSwitch switch_;
};

}  // namespace lorvane
