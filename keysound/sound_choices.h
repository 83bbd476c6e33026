// The sound submenu of the tray menu and what its check marks mean. The
// marks are the only record of the sound settings.
#pragma once

#include <optional>
#include <span>

#include "toolkit/interval_timer.h"

namespace lorvane {

// The submenu's items, in menu order.
enum class SoundItem { Bird, IncrediMail, Kongfu, Machine, Music, Nature, QQ2, Yahoo, Apple, RandomMusic, Mute };

// One row of the submenu.
struct SoundChoice {
  SoundItem item;
  unsigned command;     // the menu item's command id
  const char* caption;  // the menu item's text
  const char* folder;   // a theme's folder under <program dir>\sound; nullptr for random music and mute
  int playOrder;        // a theme's place when a key plays the checked themes; 0 for the others
};

// Every row, in menu order.
std::span<const SoundChoice> SoundChoices();
const SoundChoice& ChoiceOf(SoundItem item);
std::optional<SoundItem> SoundItemOfCommand(unsigned command);
// The nine themes, in the order a key plays them.
std::span<const SoundChoice* const> ThemesInPlayOrder();

inline constexpr SoundItem kStartupTheme = SoundItem::Nature;
inline constexpr SoundItem kUnmutedTheme = SoundItem::Nature;  // the choice before muting is not restored

// Interval of the key-poll timer; 0 stops it, which is what muting means.
inline constexpr int kStartupPollMs = 10;
inline constexpr int kUnmutedPollMs = 50;
inline constexpr int kMutedPollMs = 0;

struct MenuChecks {
  virtual ~MenuChecks() = default;
  virtual bool IsChecked(SoundItem item) const = 0;
  virtual void SetChecked(SoundItem item, bool checked) = 0;
};

struct RandomMusicLoader {
  virtual ~RandomMusicLoader() = default;
  virtual void LoadRandomMusicLists() = 0;
};

// Unchecks every sound item; leaves the poll alone.
void ClearSoundChoices(MenuChecks& checks);
// `theme` is one of the nine theme items.
void SelectTheme(MenuChecks& checks, SoundItem theme);
void SelectRandomMusic(MenuChecks& checks, RandomMusicLoader& loader);
void ToggleMute(MenuChecks& checks, IntervalTimer& poll);

}  // namespace lorvane
