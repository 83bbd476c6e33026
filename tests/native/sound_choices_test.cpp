#include "app/sound_choices.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using testing::CheckMarks;
using Items = std::vector<SoundItem>;

struct FakePoll final : PollTimer {
  void SetInterval(int ms) override { interval = ms; }
  int Interval() const override { return interval; }
  int interval = -1;
};

struct CountingLoader final : RandomMusicLoader {
  void LoadRandomMusicLists() override { ++calls; }
  int calls = 0;
};

class SoundMenu : public ::testing::Test {
 protected:
  SoundMenu() { ApplyStartupSoundChoices(checks, poll); }
  CheckMarks checks;
  FakePoll poll;
  CountingLoader loader;
};

TEST_F(SoundMenu, StartsWithNatureAndTheFastPoll) {
  EXPECT_EQ(checks.Checked(), Items{SoundItem::Nature});
  EXPECT_EQ(poll.interval, 10);
}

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
    const int command = random.Uniform(0, 10);
    if (command <= 8)
      SelectTheme(checks, static_cast<SoundItem>(command));
    else if (command == 9)
      SelectRandomMusic(checks, loader);
    else
      ToggleMute(checks, poll);
    ASSERT_EQ(checks.Checked().size(), 1u) << "after step " << step;
  }
}

}  // namespace
}  // namespace lorvane
