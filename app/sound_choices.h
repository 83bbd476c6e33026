#pragma once

namespace lorvane {

// The items of the tray menu's sound submenu. Their check marks are the only
// record of the sound settings.
enum class SoundItem { Bird, IncrediMail, Kongfu, Machine, Music, Nature, Yahoo, QQ2, Apple, RandomMusic, Mute };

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

struct PollTimer {
  virtual ~PollTimer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
};

struct RandomMusicLoader {
  virtual ~RandomMusicLoader() = default;
  virtual void LoadRandomMusicLists() = 0;
};

// The state the menu starts in: the start-up theme checked, the poll at its start-up rate.
void ApplyStartupSoundChoices(MenuChecks& checks, PollTimer& poll);

// Unchecks every sound item; leaves the poll alone.
void ClearSoundChoices(MenuChecks& checks);
// `theme` is one of the nine theme items.
void SelectTheme(MenuChecks& checks, SoundItem theme);
void SelectRandomMusic(MenuChecks& checks, RandomMusicLoader& loader);
void ToggleMute(MenuChecks& checks, PollTimer& poll);

}  // namespace lorvane
