// What the tray menu's items do: the organizer, the translation popup, the
// sound choices, mute, snow and exit.
#pragma once
#include "app/menu_design.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "app/translate_window.h"
#include "keysound/sound_choices.h"
#include "snow/snow_overlay.h"
#include "organizer/desktop_organizer.h"
#include "toolkit/interval_timer.h"

namespace lorvane {

class TrayCommands {
 public:
  TrayCommands(TrayMenu& menu, IntervalTimer& keyPoll, RandomMusicLoader& randomMusic, TrayIcon& trayIcon,
               SnowOverlay& snow, DesktopOrganizer& organizer, UiTasks& tasks)
      : menu_(menu),
        keyPoll_(keyPoll),
        randomMusic_(randomMusic),
        trayIcon_(trayIcon),
        snow_(snow),
        organizer_(organizer),
        translate_(tasks) {}

  // Runs the command of a chosen item; false when it is not one of ours.
  bool Run(TrayCommand command);

  // "下雪(C)": its check mark is the snow's on/off state.
  void ToggleSnow();

  // Removes the tray icon and ends the process with exit code 0; snow still
  // falling is stopped and wiped first, so none stays behind on the screen.
  [[noreturn]] void ExitProgram();

  // "划词(Q)" and the popup it opened, if any.
  TranslateCommand& translate() { return translate_; }

 private:
  TrayMenu& menu_;
  IntervalTimer& keyPoll_;
  RandomMusicLoader& randomMusic_;
  TrayIcon& trayIcon_;
  SnowOverlay& snow_;
  DesktopOrganizer& organizer_;
  TranslateCommand translate_;
};

}  // namespace lorvane
