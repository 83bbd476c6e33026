#include "app/tray_commands.h"

#include <cstdlib>

namespace lorvane {

bool TrayCommands::Run(TrayCommand command) {
  switch (command) {
    case TrayCommand::RandomMusic: SelectRandomMusic(menu_, randomMusic_); return true;
    case TrayCommand::Mute: ToggleMute(menu_, keyPoll_); return true;
    case TrayCommand::Exit: ExitProgram();
    default: break;
  }
  if (const auto theme = SoundItemOf(command)) {
    SelectTheme(menu_, *theme);
    return true;
  }
  return false;
}

void TrayCommands::ExitProgram() {
  trayIcon_.Remove();
  // exit() rather than ExitProcess: the process's exit hooks still run.
  std::exit(0);
}

}  // namespace lorvane
