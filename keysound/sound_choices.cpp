/*
 * Keeps the table of sound menu items and changes their check marks. Lookups by item index the
 * table directly, lookups by command scan it, and the key poll gets the themes through a
 * separately sorted list. Choosing a theme or random music clears every mark first, so the new
 * choice replaces the old one; muting also sets the poll timer's interval.
 */
#include "keysound/sound_choices.h"

#include <algorithm>
#include <array>

namespace lorvane {
namespace {

using S = SoundItem;

// The menu lists QQ2 before Yahoo; a key plays Yahoo first.
constexpr std::array<SoundChoice, 11> kChoices{{
    {S::Bird, 103, "Bird", "Bird", 1},
    {S::IncrediMail, 104, "IncrediMail", "IncrediMail", 2},
    {S::Kongfu, 105, "Kongfu", "Kongfu", 3},
    {S::Machine, 106, "Machine", "Machine", 4},
    {S::Music, 107, "Music", "Music", 5},
    {S::Nature, 108, "Nature", "Nature", 6},
    {S::QQ2, 109, "QQ2", "QQ2", 8},
    {S::Yahoo, 110, "Yahoo", "Yahoo", 7},
    {S::Apple, 111, "Apple", "apple", 9},
    {S::RandomMusic, 112, "随机音乐", nullptr, 0},
    {S::Mute, 113, "键盘静音", nullptr, 0},
}};

// ChoiceOf uses the enum value as a row index, so a row out of place would return another item's
// data.
constexpr bool RowsFollowTheEnum() {
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    if (static_cast<std::size_t>(kChoices[i].item) != i) return false;
  return true;
}
static_assert(RowsFollowTheEnum(), "one row per item, in the enum's order");

// Collects pointers to the rows that have a folder; random music and mute have none. The size 9
// must match the number of such rows: a tenth would be written past the end. Yahoo (7) sorts ahead
// of QQ2 (8), unlike in the menu.
std::array<const SoundChoice*, 9> SortThemes() {
  std::array<const SoundChoice*, 9> themes{};
  std::size_t n = 0;
  for (const SoundChoice& choice : kChoices)
    if (choice.folder) themes[n++] = &choice;
  std::sort(themes.begin(), themes.end(),
            [](const SoundChoice* a, const SoundChoice* b) { return a->playOrder < b->playOrder; });
  return themes;
}

}  // namespace

std::span<const SoundChoice> SoundChoices() { return kChoices; }

const SoundChoice& ChoiceOf(SoundItem item) { return kChoices[static_cast<std::size_t>(item)]; }

std::optional<SoundItem> SoundItemOfCommand(unsigned command) {
  for (const SoundChoice& choice : kChoices)
    if (choice.command == command) return choice.item;
  return std::nullopt;
}

std::span<const SoundChoice* const> ThemesInPlayOrder() {
  // Sorted once, on the first call. The pointers stay valid because kChoices has static storage.
  static const std::array<const SoundChoice*, 9> themes = SortThemes();
  return themes;
}

void ClearSoundChoices(MenuChecks& checks) {
  for (const SoundChoice& choice : kChoices) checks.SetChecked(choice.item, false);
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

void ToggleMute(MenuChecks& checks, IntervalTimer& poll) {
  if (!checks.IsChecked(SoundItem::Mute)) {
    // Muting wipes the theme marks and does not remember them, so unmuting checks kUnmutedTheme,
    // not the earlier choice.
    ClearSoundChoices(checks);
    checks.SetChecked(SoundItem::Mute, true);
    poll.SetInterval(kMutedPollMs);
  } else {
    checks.SetChecked(SoundItem::Mute, false);
    poll.SetInterval(kUnmutedPollMs);
    checks.SetChecked(kUnmutedTheme, true);
  }
}

}  // namespace lorvane
