/*
 * Routes a chosen tray command to the part that carries it out. Exit, desktop organizing,
 * translation and snow are matched first; the rest is looked up as a sound item, and a command
 * that is none of these returns false.
 */
#include "app/tray_commands.h"

#include "app/settings.h"

namespace lorvane {

bool TrayCommands::Run(TrayCommand command) {
  if (command == TrayCommand::Exit) {
    exitProgram_();
    return true;
  }
  if (command == TrayCommand::OrganizeDesktop) {
    organizer_.ConfirmOrganizeDesktop();
    return true;
  }
  if (command == TrayCommand::Translate) {
    translate_.Run();
    return true;
  }
  if (command == TrayCommand::Snow) {
    ToggleSnow();
    return true;
  }
  const auto item = SoundItemOf(command);
  if (!item) return false;
  switch (*item) {
    case SoundItem::RandomMusic: SelectRandomMusic(menu_, randomMusic_); break;
    case SoundItem::Mute: ToggleMute(menu_, keyPoll_); break;
    // Every sound item but random music and mute is a theme, so a new item that is not one needs
    // its own case.
    default: SelectTheme(menu_, *item); break;
  }
  return true;
}

void TrayCommands::ToggleSnow() {
  if (menu_.IsChecked(TrayCommand::Snow)) {
    menu_.SetChecked(TrayCommand::Snow, false);
    snow_.StopSnow();
  } else {
    menu_.SetChecked(TrayCommand::Snow, true);
    snow_.StartSnow();
  }
}

}  // namespace lorvane
