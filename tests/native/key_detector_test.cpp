#include "keysound/key_detector.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using fakes::SimulatedKeyboard;

struct Key {
  int vk;
  std::string name;
};

// The 65 keys and their names, written out independently of the key table.
std::vector<Key> NamedKeys() {
  std::vector<Key> keys = {
      {0x0D, "回车"}, {0x20, "空格"},      {0xC0, "~"},        {0xBB, "="},     {0xBD, "-"},
      {0xDC, "\\"},   {0x08, "BackSpace"}, {0x09, "Tab"},      {0x10, "Shift"}, {0x11, "Ctrl"},
      {0x12, "Alt"},  {0x14, "CapsLock"},  {0x5B, "Winddows"}, {0x6B, "+"},     {0x6D, "-"},
      {0x6F, "\\"},   {0x6A, "*"},         {0x6C, "回车"},     {0x6E, "."},
  };
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({c, std::string(1, c)});
  for (char d = '0'; d <= '9'; ++d) {
    keys.push_back({d, std::string(1, d)});                 // main row
    keys.push_back({0x60 + (d - '0'), std::string(1, d)});  // keypad
  }
  return keys;
}

TEST(DetectPressedKey, NamesEachOfTheSixtyFiveKeys) {
  const std::vector<Key> keys = NamedKeys();
  ASSERT_EQ(keys.size(), 65u);
  for (const Key& key : keys) {
    SimulatedKeyboard keyboard;
    keyboard.Press(key.vk);
    EXPECT_STREQ(DetectPressedKey(keyboard), key.name.c_str()) << "vk 0x" << std::hex << key.vk;
  }
}

TEST(DetectPressedKey, IgnoresKeysOutsideTheTable) {
  const int outside[] = {
      0x70, 0x7B,              // F1, F12
      0x25, 0x26, 0x27, 0x28,  // arrows
      0x1B, 0x2D, 0x2E,        // Esc, Insert, Delete
      0x24, 0x23, 0x21, 0x22,  // Home, End, Page Up/Down
      0x5C, 0x5D,              // right Windows, menu key
      0xBC, 0xBE, 0xBF, 0xBA,  // comma, period, slash, semicolon
      0xDE, 0xDB, 0xDD,        // quote, brackets
      0x90, 0x91, 0x2C, 0x13,  // Num Lock, Scroll Lock, Print Screen, Pause
      0x01, 0x02,              // mouse buttons
      0xA0, 0xA3,              // left/right Shift and Ctrl codes: only the generic ones are read
  };
  for (int vk : outside) {
    SimulatedKeyboard keyboard;
    keyboard.Press(vk);
    EXPECT_STREQ(DetectPressedKey(keyboard), "") << "vk 0x" << std::hex << vk;
  }
}

// Every poll reads every key, so a press that loses to an earlier key in test
// order is consumed and never named.
TEST(DetectPressedKey, FirstFreshKeyInTestOrderWinsAndTheOtherIsLost) {
  struct Case {
    int first, second;
    const char* named;
  };
  const Case cases[] = {
      {0x0D, 'A', "回车"},   // Enter beats A
      {'A', 0x10, "A"},      // a letter typed with Shift is the letter alone
      {0x6C, 0x60, "回车"},  // keypad separator beats keypad 0
      {0x14, 0x5B, "CapsLock"},
  };
  for (const Case& c : cases) {
    SimulatedKeyboard keyboard;
    keyboard.Press(c.second);
    keyboard.Press(c.first);
    EXPECT_STREQ(DetectPressedKey(keyboard), c.named);
    EXPECT_STREQ(DetectPressedKey(keyboard), "") << "the losing press came back";
  }
}

TEST(DetectPressedKey, HeldOrAlreadyReleasedKeysAreNotFresh) {
  SimulatedKeyboard keyboard;
  keyboard.Press('A');
  EXPECT_STREQ(DetectPressedKey(keyboard), "A");
  EXPECT_STREQ(DetectPressedKey(keyboard), "") << "held down: 0x8000";

  keyboard.Press('B');
  keyboard.Release('B');
  EXPECT_STREQ(DetectPressedKey(keyboard), "") << "pressed and released between polls: 0x0001";
}

TEST(IsFreshPress, OnlyDownAndPressedSinceLastQuery) {
  struct Case {
    int state;
    bool fresh;
  };
  const Case cases[] = {
      {-32767, true},                       // 0x8001 sign-extended
      {0x8001, false},                      // the same bits, not sign-extended
      {static_cast<short>(0x8000), false},  // held
      {0x0001, false},                      // released again
      {static_cast<short>(0x8003), false},  // a stray extra bit
      {0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFreshPress(c.state), c.fresh) << c.state;
}

TEST(DetectPressedKey, ReadsAllSixtyFiveStatesInQueryOrderBeforeTesting) {
  std::vector<int> expected;
  for (int vk = 0x60; vk <= 0x6F; ++vk) expected.push_back(vk);  // keypad 0-9, * + sep - . /
  for (int vk : {0x11, 0x12, 0x09, 0x5B, 0x10, 0x0D, 0x20}) expected.push_back(vk);
  for (int vk = 'A'; vk <= 'Z'; ++vk) expected.push_back(vk);
  expected.push_back(0xC0);
  for (int vk = '1'; vk <= '9'; ++vk) expected.push_back(vk);
  // main-row 0, minus, equals, backslash, Backspace, Caps Lock
  for (int vk : {0x30, 0xBD, 0xBB, 0xDC, 0x08, 0x14}) expected.push_back(vk);

  SimulatedKeyboard keyboard;
  keyboard.Press(0x60);  // the first key read is fresh; the rest are read anyway
  EXPECT_STREQ(DetectPressedKey(keyboard), "0");
  EXPECT_EQ(keyboard.queried, expected);
}

}  // namespace
}  // namespace lorvane
