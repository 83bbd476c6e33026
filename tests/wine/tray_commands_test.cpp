// The tray menu's sound commands, chosen the way the menu delivers them
// (WM_COMMAND to the main window), with their effect on the real menu marks,
// the key-poll timer and the random-music lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/wine/test_support.h"

namespace lorvane {
namespace {

using testing_support::StartedMainWindow;

constexpr TrayCommand kSoundItems[] = {
    TrayCommand::ThemeBird,  TrayCommand::ThemeIncrediMail, TrayCommand::ThemeKongfu, TrayCommand::ThemeMachine,
    TrayCommand::ThemeMusic, TrayCommand::ThemeNature,      TrayCommand::ThemeQQ2,    TrayCommand::ThemeYahoo,
    TrayCommand::ThemeApple, TrayCommand::RandomMusic,      TrayCommand::Mute,
};

class TrayCommandsTest : public ::testing::Test {
 protected:
  void Choose(TrayCommand command) {
    SendMessageA(started_.window().Handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  std::vector<TrayCommand> Checked() {
    std::vector<TrayCommand> checked;
    for (TrayCommand item : kSoundItems)
      if (started_.window().trayMenu().IsChecked(item)) checked.push_back(item);
    return checked;
  }
  int PollInterval() { return started_.ui().获取键盘代码时钟.Interval(); }

  StartedMainWindow started_;
};

using Marks = std::vector<TrayCommand>;

TEST_F(TrayCommandsTest, StartsWithNatureAndATenMillisecondPoll) {
  EXPECT_EQ(Checked(), Marks{TrayCommand::ThemeNature});
  EXPECT_EQ(PollInterval(), 10);
}

TEST_F(TrayCommandsTest, ChoosingAThemeTwiceKeepsItChecked) {
  Choose(TrayCommand::ThemeBird);
  Choose(TrayCommand::ThemeBird);
  EXPECT_EQ(Checked(), Marks{TrayCommand::ThemeBird});
  EXPECT_EQ(PollInterval(), 10);
}

TEST_F(TrayCommandsTest, UnmutingComesBackToNatureAtFiftyMilliseconds) {
  Choose(TrayCommand::ThemeApple);
  Choose(TrayCommand::Mute);
  EXPECT_EQ(Checked(), Marks{TrayCommand::Mute});
  EXPECT_EQ(PollInterval(), 0);
  Choose(TrayCommand::Mute);
  EXPECT_EQ(Checked(), Marks{TrayCommand::ThemeNature});
  EXPECT_EQ(PollInterval(), 50);
}

TEST_F(TrayCommandsTest, AThemeChosenWhileMutedStaysSilentUntilMuteIsToggledTwice) {
  Choose(TrayCommand::Mute);
  Choose(TrayCommand::ThemeMusic);
  EXPECT_EQ(Checked(), Marks{TrayCommand::ThemeMusic});
  EXPECT_EQ(PollInterval(), 0);
  Choose(TrayCommand::Mute);
  EXPECT_EQ(PollInterval(), 0);
  Choose(TrayCommand::Mute);
  EXPECT_EQ(Checked(), Marks{TrayCommand::ThemeNature});
  EXPECT_EQ(PollInterval(), 50);
}

TEST_F(TrayCommandsTest, RandomMusicTwiceListsEveryNameTwice) {
  Choose(TrayCommand::RandomMusic);
  Choose(TrayCommand::RandomMusic);
  EXPECT_EQ(Checked(), Marks{TrayCommand::RandomMusic});

  auto counts = [](const ListBox& list) {
    std::map<std::string, int> seen;
    for (int i = 0; i < list.Count(); ++i) seen[list.ItemText(i)]++;
    return seen;
  };
  const auto folders = counts(started_.ui().列表框1);
  const auto files = counts(started_.ui().列表框2);
  const std::map<std::string, int> expectedFolders = {{"Bird", 2},  {"IncrediMail", 2}, {"Kongfu", 2},
                                                      {"Machine", 2}, {"Music", 2},     {"Nature", 2},
                                                      {"QQ2", 2},   {"Yahoo", 2},       {"apple", 2}};
  EXPECT_EQ(folders, expectedFolders);
  const std::map<std::string, int> expectedFiles = {
      {"backspace.wav", 18}, {"bell.wav", 18}, {"enter.wav", 18}, {"letter.wav", 18}, {"space.wav", 18}};
  EXPECT_EQ(files, expectedFiles);
}

}  // namespace
}  // namespace lorvane
