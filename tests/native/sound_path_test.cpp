/*
 * Checks how the path of a sound file is put together and taken apart in wide characters. Building
 * joins a directory, the fixed folder sound, a theme folder and a file name into a buffer of fixed
 * size; folder and file may be narrow or wide strings and must give the same path. A path that
 * does not fit is refused.
 */
#include "keysound/sound_path.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvane {
namespace {

TEST(BuildSoundPath, JoinsDirectorySoundFolderAndFile) {
  struct Case {
    const wchar_t* dir;
    const wchar_t* expected;
  };
  // Folder names GBK holds, and ones it cannot (Korean, an emoji's surrogate pair).
  const Case cases[] = {
      {L"D:\\工具\\Lorvane", L"D:\\工具\\Lorvane\\sound\\apple\\letter.wav"},
      {L"C:\\한글 폴더\\Lorvane", L"C:\\한글 폴더\\Lorvane\\sound\\apple\\letter.wav"},
      {L"C:\\\xD83D\xDE00\\Lorvane", L"C:\\\xD83D\xDE00\\Lorvane\\sound\\apple\\letter.wav"},
  };
  for (const Case& c : cases) {
    SoundPath path;
    ASSERT_TRUE(BuildSoundPath(path, c.dir, "apple", "letter.wav"));
    EXPECT_STREQ(path.text, c.expected);
    // The length leaves out the NUL.
    EXPECT_EQ(path.length, std::wstring(path.text).size());
    ASSERT_TRUE(BuildSoundPath(path, c.dir, L"apple", L"letter.wav"));
    EXPECT_STREQ(path.text, c.expected);
  }
}

TEST(BuildSoundPath, RefusesAPathThatDoesNotFitRatherThanCutIt) {
  const std::wstring fixed = L"\\sound\\Nature\\letter.wav";
  const std::size_t longest = SoundPath::kCapacity - 1;  // room for the NUL
  SoundPath path;

  // The directory fills exactly the room that is left, so one more character has to fail.
  const std::wstring fits(longest - fixed.size(), L'字');
  ASSERT_TRUE(BuildSoundPath(path, fits, "Nature", "letter.wav"));
  EXPECT_EQ(path.length, longest);
  ASSERT_TRUE(BuildSoundPath(path, fits, L"Nature", L"letter.wav"));
  EXPECT_EQ(path.length, longest);

  const std::wstring tooLong(longest - fixed.size() + 1, L'字');
  EXPECT_FALSE(BuildSoundPath(path, tooLong, "Nature", "letter.wav"));
  // The buffer held a full path before, so a refusal has to clear it.
  EXPECT_STREQ(path.text, L"");
  EXPECT_FALSE(BuildSoundPath(path, tooLong, L"Nature", L"letter.wav"));
  EXPECT_STREQ(path.text, L"");
}

// A path with no backslash comes back whole, and one that ends in a backslash gives an empty name.
TEST(LastPathComponent, TakesTheTextAfterTheLastBackslash) {
  struct Case {
    const wchar_t* path;
    const wchar_t* last;
  };
  const Case cases[] = {
      {L"C:\\app\\sound\\Nature", L"Nature"}, {L"C:\\app\\sound\\Nature\\letter.wav", L"letter.wav"},
      {L"letter.wav", L"letter.wav"},         {L"C:\\app\\sound\\", L""},
      {L"C:\\app\\sound\\運動", L"運動"},     {L"C:\\sound\\한글\\bell.wav", L"bell.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(LastPathComponent(c.path), c.last);
}

}  // namespace
}  // namespace lorvane
