// The vocabulary of the tray menu's design: one row per entry.
#pragma once

#include "keysound/sound_choices.h"

namespace lorvane {

// Level 1 entries belong to the popup, level 2 to the submenu opened by the
// level-1 entry above them.
enum class MenuEntryKind { Submenu, Item, Separator };

// Command ids of the menu items. The sound submenu's items carry the ids of
// the sound-choice table (103 to 113), between Snow and Exit.
enum class TrayCommand : unsigned {
  None = 0,
  OrganizeDesktop = 100,
  Translate = 101,
  Snow = 102,
  Exit = 114,
};

inline TrayCommand CommandOf(SoundItem item) { return static_cast<TrayCommand>(ChoiceOf(item).command); }
inline std::optional<SoundItem> SoundItemOf(TrayCommand command) {
  return SoundItemOfCommand(static_cast<unsigned>(command));
}

struct MenuEntryDesign {
  int level;
  MenuEntryKind kind;
  const char* caption = "";
  bool checked = false;
  TrayCommand command = TrayCommand::None;
};

}  // namespace lorvane
