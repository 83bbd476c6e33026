// The tray menu's sound commands, chosen the way the menu delivers them
// (WM_COMMAND to the main window), with their effect on the real menu marks,
// the key-poll timer and the random-music lists.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/wine/test_support.h"

namespace lorvane {
namespace {

using testing_support::StartedGadget;
using Items = std::vector<SoundItem>;
using S = SoundItem;

void Choose(StartedGadget& started, SoundItem item) {
  SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(CommandOf(item)), 0);
}

Items Checked(StartedGadget& started) {
  Items checked;
  for (const SoundChoice& choice : SoundChoices())
    if (started.parts().trayMenu.IsChecked(CommandOf(choice.item))) checked.push_back(choice.item);
  return checked;
}

TEST(TrayCommands, SoundCommandsSetTheMarksAndThePoll) {
  struct Case {
    const char* what;
    std::initializer_list<SoundItem> chosen;
    Items checked;
    int pollMs;
  };
  const Case cases[] = {
      {"at start", {}, {S::Nature}, 10},
      {"a theme chosen twice stays checked", {S::Bird, S::Bird}, {S::Bird}, 10},
      {"mute stops the poll", {S::Apple, S::Mute}, {S::Mute}, 0},
      {"unmuting comes back to Nature, polled slower", {S::Apple, S::Mute, S::Mute}, {S::Nature}, 50},
      {"a theme chosen while muted stays silent", {S::Mute, S::Music}, {S::Music}, 0},
      {"... until mute is toggled twice", {S::Mute, S::Music, S::Mute, S::Mute}, {S::Nature}, 50},
      {"random music", {S::Yahoo, S::RandomMusic}, {S::RandomMusic}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartedGadget started;
    for (SoundItem item : c.chosen) Choose(started, item);
    EXPECT_EQ(Checked(started), c.checked);
    EXPECT_EQ(started.parts().keyTickTimer.Interval(), c.pollMs);
  }
}

// Each choice appends to the lists without clearing them. Nine folders listed twice make 18
// entries for each of the five file names.
TEST(TrayCommands, RandomMusicTwiceListsEveryNameTwice) {
  StartedGadget started;
  Choose(started, S::RandomMusic);
  Choose(started, S::RandomMusic);
  EXPECT_EQ(Checked(started), Items{S::RandomMusic});

  // Counts by name, so the order in which the folders were found does not matter.
  auto counts = [](const ListBox& list) {
    std::map<std::wstring, int> seen;
    for (int i = 0; i < list.Count(); ++i) seen[list.ItemText(i)]++;
    return seen;
  };
  const auto folders = counts(started.ui().列表框1);
  const auto files = counts(started.ui().列表框2);
  const std::map<std::wstring, int> expectedFolders = {{L"Bird", 2},    {L"IncrediMail", 2}, {L"Kongfu", 2},
                                                       {L"Machine", 2}, {L"Music", 2},       {L"Nature", 2},
                                                       {L"QQ2", 2},     {L"Yahoo", 2},       {L"apple", 2}};
  EXPECT_EQ(folders, expectedFolders);
  const std::map<std::wstring, int> expectedFiles = {
      {L"backspace.wav", 18}, {L"bell.wav", 18}, {L"enter.wav", 18}, {L"letter.wav", 18}, {L"space.wav", 18}};
  EXPECT_EQ(files, expectedFiles);
}

TEST(TrayCommands, SnowItsCheckMarkAndItsTimersFollowEachChoice) {
  StartedGadget started;
  struct State {
    bool checked, snowing;
    int drawMs, windMs;
    bool operator==(const State&) const = default;
  };
  auto state = [&] {
    return State{started.parts().trayMenu.IsChecked(TrayCommand::Snow), started.parts().snow.Snowing(),
                 started.ui().画雪花.Interval(), started.ui().调整速度.Interval()};
  };
  const State off{false, false, 0, 0};
  const State on{true, true, 10, 2000};
  EXPECT_EQ(state(), off);
  for (const State& expected : {on, off, on, off}) {
    SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Snow), 0);
    EXPECT_EQ(state(), expected);
  }
}

TEST(TrayCommands, WhileItSnowsTheTimersThatOnlyShowItDoNotTick) {
  StartedGadget started;
  HWND window = started.handle();
  SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(TrayCommand::Snow), 0);
  testing_support::PumpFor(100);
  // Their intervals still say that it snows, but no system timer is left.
  EXPECT_EQ(started.ui().画雪花.Interval(), 10);
  EXPECT_EQ(started.ui().调整速度.Interval(), 2000);
  EXPECT_FALSE(KillTimer(window, started.ui().画雪花.id()));
  SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(TrayCommand::Snow), 0);
}

}  // namespace
}  // namespace lorvane
