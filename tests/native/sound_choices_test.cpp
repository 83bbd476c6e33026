#include "keysound/sound_choices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using fakes::CheckMarks;
using Items = std::vector<SoundItem>;

struct FakePoll final : IntervalTimer {
  void SetInterval(int ms) override { interval = ms; }
  int Interval() const override { return interval; }
  int interval = -1;
};

struct CountingLoader final : RandomMusicLoader {
  void LoadRandomMusicLists() override { ++calls; }
  int calls = 0;
};

// The menu as the gadget starts: the start-up theme checked, the fast poll.
class SoundMenu : public ::testing::Test {
 protected:
  SoundMenu() {
    SelectTheme(checks, kStartupTheme);
    poll.SetInterval(kStartupPollMs);
  }
  CheckMarks checks;
  FakePoll poll;
  CountingLoader loader;
};

TEST_F(SoundMenu, ChoosingTheCheckedThemeAgainKeepsIt) {
  SelectTheme(checks, SoundItem::Bird);
  SelectTheme(checks, SoundItem::Bird);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Bird});
  EXPECT_EQ(poll.interval, kStartupPollMs);
}

TEST_F(SoundMenu, UnmutingComesBackToNatureAtTheSlowerPoll) {
  SelectTheme(checks, SoundItem::Apple);
  ToggleMute(checks, poll);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Mute});
  EXPECT_EQ(poll.interval, 0);

  ToggleMute(checks, poll);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Nature});
  EXPECT_EQ(poll.interval, 50);
}

TEST_F(SoundMenu, RandomMusicReloadsTheListsEachTime) {
  SelectRandomMusic(checks, loader);
  SelectRandomMusic(checks, loader);
  EXPECT_EQ(loader.calls, 2);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::RandomMusic});
}

// Choosing a sound while muted clears the mark but not the stopped poll:
// keys stay silent until mute is toggled on and off again.
TEST_F(SoundMenu, ThemeChosenWhileMutedStaysSilentUntilMuteToggledTwice) {
  ToggleMute(checks, poll);
  SelectTheme(checks, SoundItem::Music);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Music});
  EXPECT_EQ(poll.interval, 0);

  ToggleMute(checks, poll);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Mute});
  EXPECT_EQ(poll.interval, 0);

  ToggleMute(checks, poll);
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Nature});
  EXPECT_EQ(poll.interval, 50);
}

// Whatever the user clicks, at most one sound choice is checked, and mute
// never shares the menu with one.
TEST_F(SoundMenu, AnyCommandSequenceLeavesAtMostOneMark) {
  ProcessRandom random(2024);
  for (int step = 0; step < 500; ++step) {
    const SoundChoice& choice = SoundChoices()[static_cast<std::size_t>(random.Uniform(0, 10))];
    if (choice.folder)
      SelectTheme(checks, choice.item);
    else if (choice.item == SoundItem::RandomMusic)
      SelectRandomMusic(checks, loader);
    else
      ToggleMute(checks, poll);
    ASSERT_EQ(checks.Checked().size(), 1u) << "after step " << step;
  }
}

// The menu lists QQ2 before Yahoo, while a key tries Yahoo first: one
// table holds both orders.
TEST(SoundChoiceTable, MenuAndPlayOrdersDifferOnlyWhereTheyShould) {
  std::vector<std::string> menu, played;
  for (const SoundChoice& choice : SoundChoices()) menu.push_back(choice.caption);
  for (const SoundChoice* theme : ThemesInPlayOrder()) played.push_back(theme->folder);
  EXPECT_EQ(menu, (std::vector<std::string>{"Bird", "IncrediMail", "Kongfu", "Machine", "Music", "Nature", "QQ2",
                                            "Yahoo", "Apple", "随机音乐", "键盘静音"}));
  EXPECT_EQ(played, (std::vector<std::string>{"Bird", "IncrediMail", "Kongfu", "Machine", "Music", "Nature", "Yahoo",
                                              "QQ2", "apple"}));
}

TEST(SoundChoiceTable, EveryCommandLeadsBackToItsItem) {
  std::set<unsigned> commands;
  for (const SoundChoice& choice : SoundChoices()) {
    EXPECT_EQ(SoundItemOfCommand(choice.command), choice.item) << choice.caption;
    EXPECT_EQ(&ChoiceOf(choice.item), &choice);
    commands.insert(choice.command);
  }
  EXPECT_EQ(commands.size(), SoundChoices().size());
  EXPECT_EQ(SoundItemOfCommand(0), std::nullopt);
}

}  // namespace
}  // namespace lorvane
