#include "keysound/key_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "fakes.h"

namespace lorvane {
namespace {

using fakes::CheckMarks;
using fakes::FakeNameList;
using fakes::ScriptedRandom;
using fakes::SimulatedKeyboard;
using Paths = std::vector<std::wstring>;
using Categories = std::vector<KeyCategory>;

constexpr int kEnter = 0x0D, kSpace = 0x20, kBack = 0x08, kTab = 0x09, kSeparator = 0x6C, kLeftWin = 0x5B;
// A folder name GBK cannot hold: the path stays UTF-16 all the way.
const std::wstring kDir = L"D:\\工具\\한글 폴더\\Lorvane";

// Each path is copied into a string of its own, so later comparisons do not depend on the lifetime
// of the caller's pointer.
struct RecordingPlayer final : SoundPlayer {
  void Play(const wchar_t* path) override { played.emplace_back(path); }
  Paths played;
};

struct RecordingPatterns final : KeystrokeBars {
  bool Active() const override { return active; }
  void Start(KeyCategory category) override { started.push_back(category); }
  bool active = true;
  Categories started;
};

class KeySoundTick : public ::testing::Test {
 protected:
  // The press must come before the tick: without a key, PlayKeySound is expected to do nothing.
  void Tick(int vk) {
    keyboard.Press(vk);
    keySound.PlayKeySound();
  }
  SimulatedKeyboard keyboard;
  CheckMarks checks;
  FakeNameList folders, files;
  RecordingPlayer player;
  RecordingPatterns patterns;
  ScriptedRandom random;
  // Declared last because members are built in declaration order and destroyed in reverse, so the
  // fakes exist before KeySound and outlive it.
  KeySound keySound{kDir, keyboard, checks, folders, files, player, patterns, random};
};

TEST_F(KeySoundTick, CheckedThemePlaysTheCategorysFileAndStartsItsPattern) {
  struct Case {
    int vk;
    SoundItem theme;
    const wchar_t* file;  // under <dir>\sound
    KeyCategory category;
  };
  // The separator key counts as Enter and the left Windows key as an ordinary key, so they expect
  // enter.wav and letter.wav.
  const Case cases[] = {
      {'A', SoundItem::Nature, L"Nature\\letter.wav", KeyCategory::Ordinary},
      {kSeparator, SoundItem::Nature, L"Nature\\enter.wav", KeyCategory::Enter},
      {kTab, SoundItem::Bird, L"Bird\\bell.wav", KeyCategory::Tab},
      {kSpace, SoundItem::Apple, L"apple\\space.wav", KeyCategory::Space},
      {kBack, SoundItem::QQ2, L"QQ2\\backspace.wav", KeyCategory::Backspace},
      {kLeftWin, SoundItem::Kongfu, L"Kongfu\\letter.wav", KeyCategory::Ordinary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file);
    SelectTheme(checks, c.theme);
    // The fixture lives through all rows, so the recorders are emptied each time; otherwise the
    // second row would compare two paths with one.
    player.played.clear();
    patterns.started.clear();
    Tick(c.vk);
    EXPECT_EQ(player.played, Paths{kDir + L"\\sound\\" + c.file});
    EXPECT_EQ(patterns.started, Categories{c.category});
  }
}

TEST_F(KeySoundTick, EveryCheckedThemePlaysInThemeOrder) {
  checks.SetChecked(SoundItem::QQ2, true);
  checks.SetChecked(SoundItem::Yahoo, true);
  Tick('A');
  // QQ2 was checked first but Yahoo is heard first: the order of checking has no influence.
  EXPECT_EQ(player.played, (Paths{kDir + L"\\sound\\Yahoo\\letter.wav", kDir + L"\\sound\\QQ2\\letter.wav"}));
}

TEST_F(KeySoundTick, RandomMusicLeavesNamedKeysSilentButStillStartsTheirPattern) {
  folders.items = {L"Nature"};
  files.items = {L"letter.wav"};
  checks.SetChecked(SoundItem::RandomMusic, true);
  for (int vk : {kSpace, kEnter, kBack, kTab}) Tick(vk);
  EXPECT_EQ(player.played, Paths{});
  EXPECT_EQ(patterns.started,
            (Categories{KeyCategory::Space, KeyCategory::Enter, KeyCategory::Backspace, KeyCategory::Tab}));
  // An empty log means that named keys cause neither a reseed nor a draw.
  EXPECT_EQ(random.Log(), std::vector<std::string>{});
}

TEST_F(KeySoundTick, RandomMusicReseedsThenPlaysAPickedFolderAndFile) {
  folders.items = {L"Bird", L"Nature", L"apple"};
  files.items = {L"bell.wav", L"letter.wav", L"space.wav", L"enter.wav"};
  // The first draw, 2, picks apple from folders 0..2; the second, 1, picks letter.wav from files
  // 0..3.
  random.Script({2, 1});
  checks.SetChecked(SoundItem::RandomMusic, true);
  Tick('Q');
  EXPECT_EQ(player.played, Paths{kDir + L"\\sound\\apple\\letter.wav"});
  EXPECT_EQ(random.Log(), (std::vector<std::string>{"reseed", "draw 0..2", "draw 0..3"}));
  EXPECT_EQ(patterns.started, Categories{KeyCategory::Ordinary});
}

TEST_F(KeySoundTick, RandomMusicWithAnEmptyListPlaysNothing) {
  checks.SetChecked(SoundItem::RandomMusic, true);
  struct Lists {
    std::vector<std::wstring> folders, files;
  };
  // Both lists empty, then only the files, then only the folders: one empty list is enough to
  // prevent a sound.
  const Lists cases[] = {{{}, {}}, {{L"Nature"}, {}}, {{}, {L"letter.wav"}}};
  for (const Lists& lists : cases) {
    folders.items = lists.folders;
    files.items = lists.files;
    Tick('A');
  }
  EXPECT_EQ(player.played, Paths{});
  // One pattern for each of the three ticks, although none of them made a sound.
  EXPECT_EQ(patterns.started.size(), 3u);
}

TEST_F(KeySoundTick, MuteSilencesTheKeyAndStartsNoPattern) {
  checks.SetChecked(SoundItem::Nature, true);  // never both from the menu, but mute must win
  checks.SetChecked(SoundItem::Mute, true);
  Tick('A');
  EXPECT_EQ(player.played, Paths{});
  EXPECT_EQ(patterns.started, Categories{});
}

TEST_F(KeySoundTick, SpectrumOffStillPlaysTheSound) {
  checks.SetChecked(SoundItem::Nature, true);
  patterns.active = false;
  Tick('A');
  EXPECT_EQ(player.played, Paths{kDir + L"\\sound\\Nature\\letter.wav"});
  EXPECT_EQ(patterns.started, Categories{});
}

TEST_F(KeySoundTick, TickWithoutAKeyDoesNothingAndAllocatesNothing) {
  checks.SetChecked(SoundItem::Nature, true);
  // Room is reserved before the count is read, so growth of this vector during the ten ticks is
  // not mistaken for an allocation by KeySound.
  keyboard.queried.reserve(1000);
  const std::size_t before = AllocationCount();
  for (int i = 0; i < 10; ++i) keySound.PlayKeySound();
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(player.played, Paths{});
  EXPECT_EQ(patterns.started, Categories{});
}

}  // namespace
}  // namespace lorvane
