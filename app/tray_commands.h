// What the tray menu's items do: the organizer, the translation popup, the
// sound choices, mute, snow and exit.
#pragma once
#include <functional>

#include "app/menu_design.h"
#include "app/tray_menu.h"
#include "app/translate_window.h"
#include "keysound/sound_choices.h"
#include "snow/snow_overlay.h"
#include "organizer/desktop_organizer.h"
#include "toolkit/interval_timer.h"

namespace lorvane {

class TrayCommands {
 public:
  // exitProgram ends the message loop and returns; the parts are torn down
  // once the loop has ended.
  TrayCommands(TrayMenu& menu, IntervalTimer& keyPoll, RandomMusicLoader& randomMusic, SnowOverlay& snow,
               DesktopOrganizer& organizer, TranslateMode& translate, std::function<void()> exitProgram)
      : menu_(menu),
        keyPoll_(keyPoll),
        randomMusic_(randomMusic),
        snow_(snow),
        organizer_(organizer),
        translate_(translate),
        exitProgram_(std::move(exitProgram)) {}

  // Runs the command of a chosen item; false when it is not one of ours.
  bool Run(TrayCommand command);

  // "下雪(C)": its check mark is the snow's on/off state.
  void ToggleSnow();

 private:
  TrayMenu& menu_;
  IntervalTimer& keyPoll_;
  RandomMusicLoader& randomMusic_;
  SnowOverlay& snow_;
  DesktopOrganizer& organizer_;
  TranslateMode& translate_;
  std::function<void()> exitProgram_;
};

}  // namespace lorvane
