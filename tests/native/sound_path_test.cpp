#include "keysound/sound_path.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvane {
namespace {

TEST(BuildSoundPath, JoinsDirectorySoundFolderAndFile) {
  SoundPath path;
  ASSERT_TRUE(BuildSoundPath(path, "D:\\工具\\Lorvane", "apple", "letter.wav"));
  EXPECT_STREQ(path.text, "D:\\工具\\Lorvane\\sound\\apple\\letter.wav");
  EXPECT_EQ(path.length, std::string(path.text).size());
}

TEST(BuildSoundPath, RefusesAPathThatDoesNotFitRatherThanCutIt) {
  const std::string fixed = "\\sound\\Nature\\letter.wav";
  const std::size_t longest = SoundPath::kCapacity - 1;  // room for the NUL
  SoundPath path;

  const std::string fits(longest - fixed.size(), 'x');
  ASSERT_TRUE(BuildSoundPath(path, fits, "Nature", "letter.wav"));
  EXPECT_EQ(path.length, longest);

  const std::string tooLong(longest - fixed.size() + 1, 'x');
  EXPECT_FALSE(BuildSoundPath(path, tooLong, "Nature", "letter.wav"));
  EXPECT_STREQ(path.text, "");
}

TEST(LastPathComponent, TakesTheTextAfterTheLastBackslash) {
  struct Case {
    const char* path;
    const char* last;
  };
  const Case cases[] = {
      {"C:\\app\\sound\\Nature", "Nature"},
      {"C:\\app\\sound\\Nature\\letter.wav", "letter.wav"},
      {"letter.wav", "letter.wav"},
      {"C:\\app\\sound\\", ""},
      {"C:\\app\\sound\\運動", "運動"},  // 運 ends in byte 0x5C, which is not a backslash here
      {"C:\\sound\\運\\bell.wav", "bell.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
}

}  // namespace
}  // namespace lorvane
