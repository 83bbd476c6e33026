#include "app/tray_commands.h"

#include <cstdlib>

#include "app/settings.h"
#include "translate/local_service.h"

namespace lorvane {

bool TrayCommands::Run(TrayCommand command) {
  if (command == TrayCommand::Exit) ExitProgram();
  if (command == TrayCommand::OrganizeDesktop) {
    organizer_.ConfirmOrganizeDesktop();
    return true;
  }
  if (command == TrayCommand::Translate) {
    // Word-select translation needs its service: our own one, unless one answers.
    StartLocalTranslationService(TranslationServiceAddress());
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

void TrayCommands::ExitProgram() {
  snow_.FinishSnow();
  trayIcon_.Remove();
  // exit() rather than ExitProcess: the process's exit hooks still run.
  std::exit(0);
}

}  // namespace lorvane
