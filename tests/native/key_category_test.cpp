/*
 * Checks the two lookups that lead from a key's name to its category and from there to a sound
 * file, including the result when there is no key.
 */
#include "keysound/key_category.h"

#include <gtest/gtest.h>

namespace lorvane {
namespace {

TEST(KeyCategory, NameToCategoryToSoundFile) {
  struct Case {
    const char* name;
    KeyCategory category;
    const char* file;
  };
  const Case cases[] = {
      {"空格", KeyCategory::Space, "space.wav"},
      {"回车", KeyCategory::Enter, "enter.wav"},
      {"BackSpace", KeyCategory::Backspace, "backspace.wav"},
      {"Tab", KeyCategory::Tab, "bell.wav"},
      {"A", KeyCategory::Ordinary, "letter.wav"},
      {"Shift", KeyCategory::Ordinary, "letter.wav"},
      {"backspace", KeyCategory::Ordinary, "letter.wav"},  // case-sensitive
      {"Tab ", KeyCategory::Ordinary, "letter.wav"},       // byte-exact
  };
  // The sound is looked up from the expected category, so a wrong name lookup doesn't also fail
  // the second check.
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryOf(c.name), c.category) << c.name;
    EXPECT_STREQ(SoundFileOf(c.category), c.file) << c.name;
  }
}

TEST(KeyCategory, NoKeyHasNoCategoryAndNoSound) {
  EXPECT_EQ(CategoryOf(""), KeyCategory::None);
  EXPECT_EQ(CategoryOf(nullptr), KeyCategory::None);
  // The file name is null here, so a caller has to test it before using it as a string.
  EXPECT_EQ(SoundFileOf(KeyCategory::None), nullptr);
}

}  // namespace
}  // namespace lorvane
