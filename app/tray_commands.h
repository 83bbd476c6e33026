// What the tray menu's items do: the organizer, the sound choices, mute and exit.
#pragma once
#include "app/menu_design.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "keysound/sound_choices.h"
#include "organizer/desktop_organizer.h"
#include "toolkit/timer.h"

namespace lorvane {

// The key-poll timer seen by the mute switch.
class TimerPoll final : public PollTimer {
 public:
  explicit TimerPoll(Timer& timer) : timer_(timer) {}
  void SetInterval(int ms) override { timer_.SetInterval(ms); }
  int Interval() const override { return timer_.Interval(); }

 private:
  Timer& timer_;
};

class TrayCommands {
 public:
  TrayCommands(TrayMenu& menu, Timer& keyPoll, RandomMusicLoader& randomMusic, TrayIcon& trayIcon,
               DesktopOrganizer& organizer)
      : menu_(menu), keyPoll_(keyPoll), randomMusic_(randomMusic), trayIcon_(trayIcon), organizer_(organizer) {}

  // Runs the command of a chosen item; false when it is not one of ours.
  bool Run(TrayCommand command);

  // Removes the tray icon and ends the process with exit code 0.
  [[noreturn]] void ExitProgram();

 private:
  TrayMenu& menu_;
  TimerPoll keyPoll_;
  RandomMusicLoader& randomMusic_;
  TrayIcon& trayIcon_;
  DesktopOrganizer& organizer_;
};

}  // namespace lorvane
