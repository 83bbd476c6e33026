/*
 * Keeps the sound items' check marks mutually exclusive and sets the key-poll interval at start-up
 * and on muting. A selection clears every mark through ClearSoundChoices and then sets its own, so
 * callers need not know what was checked before.
 */
#include "app/sound_choices.h"

namespace lorvane {
namespace {

// An item left out of this list would keep its mark when another is chosen.
constexpr SoundItem kAllSoundItems[] = {
    SoundItem::Bird,  SoundItem::IncrediMail, SoundItem::Kongfu, SoundItem::Machine,
    SoundItem::Music, SoundItem::Nature,      SoundItem::Yahoo,  SoundItem::QQ2,
    SoundItem::Apple, SoundItem::RandomMusic, SoundItem::Mute,
};

}  // namespace

void ApplyStartupSoundChoices(MenuChecks& checks, PollTimer& poll) {
  SelectTheme(checks, kStartupTheme);
  poll.SetInterval(kStartupPollMs);
}

void ClearSoundChoices(MenuChecks& checks) {
  for (SoundItem item : kAllSoundItems) checks.SetChecked(item, false);
}

void SelectTheme(MenuChecks& checks, SoundItem theme) {
  ClearSoundChoices(checks);
  checks.SetChecked(theme, true);
}

void SelectRandomMusic(MenuChecks& checks, RandomMusicLoader& loader) {
  loader.LoadRandomMusicLists();
  ClearSoundChoices(checks);
  checks.SetChecked(SoundItem::RandomMusic, true);
}

void ToggleMute(MenuChecks& checks, PollTimer& poll) {
  if (!checks.IsChecked(SoundItem::Mute)) {
    ClearSoundChoices(checks);
    checks.SetChecked(SoundItem::Mute, true);
    poll.SetInterval(kMutedPollMs);
  } else {
    // Unmuting does not return to the earlier interval: muted at the start-up 10 ms, the poll
    // comes back at 50 ms.
    checks.SetChecked(SoundItem::Mute, false);
    poll.SetInterval(kUnmutedPollMs);
    checks.SetChecked(kUnmutedTheme, true);
  }
}

}  // namespace lorvane
