#include "app/tray_commands.h"

#include <cstdlib>

namespace lorvane {

std::optional<SoundItem> ThemeOf(TrayCommand command) {
  switch (command) {
    case TrayCommand::ThemeBird: return SoundItem::Bird;
    case TrayCommand::ThemeIncrediMail: return SoundItem::IncrediMail;
    case TrayCommand::ThemeKongfu: return SoundItem::Kongfu;
    case TrayCommand::ThemeMachine: return SoundItem::Machine;
    case TrayCommand::ThemeMusic: return SoundItem::Music;
    case TrayCommand::ThemeNature: return SoundItem::Nature;
    case TrayCommand::ThemeQQ2: return SoundItem::QQ2;
    case TrayCommand::ThemeYahoo: return SoundItem::Yahoo;
    case TrayCommand::ThemeApple: return SoundItem::Apple;
    default: return std::nullopt;
  }
}

bool TrayCommands::Run(TrayCommand command) {
  if (const auto theme = ThemeOf(command)) {
    SelectTheme(menu_, *theme);
    return true;
  }
  switch (command) {
    case TrayCommand::RandomMusic: SelectRandomMusic(menu_, randomMusic_); return true;
    case TrayCommand::Mute: ToggleMute(menu_, keyPoll_); return true;
    case TrayCommand::Exit: ExitProgram();
    default: return false;
  }
}

void TrayCommands::ExitProgram() {
  trayIcon_.Remove();
  // exit() rather than ExitProcess: the process's exit hooks still run.
  std::exit(0);
}

}  // namespace lorvane
