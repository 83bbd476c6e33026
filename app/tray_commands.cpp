#include "app/tray_commands.h"

#include <cstdlib>

namespace lorvane {

bool TrayCommands::Run(TrayCommand command) {
  if (command == TrayCommand::Exit) ExitProgram();
  if (command == TrayCommand::OrganizeDesktop) {
    organizer_.ConfirmOrganizeDesktop();
    return true;
  }
  const auto item = SoundItemOf(command);
  if (!item) return false;
  switch (*item) {
    case SoundItem::RandomMusic: SelectRandomMusic(menu_, randomMusic_); break;
    case SoundItem::Mute: ToggleMute(menu_, keyPoll_); break;
    default: SelectTheme(menu_, *item); break;
  }
  return true;
}

void TrayCommands::ExitProgram() {
  trayIcon_.Remove();
  // exit() rather than ExitProcess: the process's exit hooks still run.
  std::exit(0);
}

}  // namespace lorvane
