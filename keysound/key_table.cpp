#include "keysound/key_table.h"

namespace lorvane {
namespace {

// clang-format off
// Virtual-key codes of the keys that are not letters or main-row digits
// (those two use their ASCII code).
constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
              kMenu = 0x12, kCapital = 0x14, kSpace = 0x20, kLeftWin = 0x5B;
constexpr int kNumpad0 = 0x60, kNumpad1 = 0x61, kNumpad2 = 0x62, kNumpad3 = 0x63,
              kNumpad4 = 0x64, kNumpad5 = 0x65, kNumpad6 = 0x66, kNumpad7 = 0x67,
              kNumpad8 = 0x68, kNumpad9 = 0x69;
constexpr int kMultiply = 0x6A, kAdd = 0x6B, kSeparator = 0x6C, kSubtract = 0x6D,
              kDecimal = 0x6E, kDivide = 0x6F;
constexpr int kOemPlus = 0xBB, kOemMinus = 0xBD, kOemTilde = 0xC0, kOemBackslash = 0xDC;

}  // namespace

// Position is priority. If A and Shift are both fresh in one tick, "A" is returned and the Shift
// press is lost, since its state was read too. Numpad digits share their names with the main row,
// so callers cannot tell them apart. The header's extern declaration gives this constexpr array
// external linkage; without that include it would be local to this file.
constexpr std::array<KeyName, kKeyCount> kKeyTestOrder{{
    {kReturn, "回车"}, {kSpace, "空格"},
    {'A', "A"}, {'B', "B"}, {'C', "C"}, {'D', "D"}, {'E', "E"}, {'F', "F"}, {'G', "G"},
    {'H', "H"}, {'I', "I"}, {'J', "J"}, {'K', "K"}, {'L', "L"}, {'M', "M"}, {'N', "N"},
    {'O', "O"}, {'P', "P"}, {'Q', "Q"}, {'R', "R"}, {'S', "S"}, {'T', "T"}, {'U', "U"},
    {'V', "V"}, {'W', "W"}, {'X', "X"}, {'Y', "Y"}, {'Z', "Z"},
    {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"}, {'5', "5"}, {'6', "6"}, {'7', "7"},
    {'8', "8"}, {'9', "9"}, {'0', "0"},
    {kOemTilde, "~"}, {kOemPlus, "="}, {kOemMinus, "-"}, {kOemBackslash, "\\"},
    {kBack, "BackSpace"}, {kTab, "Tab"}, {kShift, "Shift"}, {kControl, "Ctrl"}, {kMenu, "Alt"},
    {kCapital, "CapsLock"}, {kLeftWin, "Winddows"},
    {kNumpad1, "1"}, {kNumpad2, "2"}, {kNumpad3, "3"}, {kNumpad4, "4"}, {kNumpad5, "5"},
    {kNumpad6, "6"}, {kNumpad7, "7"}, {kNumpad8, "8"}, {kNumpad9, "9"},
    {kAdd, "+"}, {kSubtract, "-"}, {kDivide, "\\"}, {kMultiply, "*"}, {kSeparator, "回车"},
    {kNumpad0, "0"}, {kDecimal, "."},
}};

// This order does not affect which key wins, because testing starts only after the last read.
constexpr std::array<int, kKeyCount> kKeyQueryOrder{
    kNumpad0, kNumpad1, kNumpad2, kNumpad3, kNumpad4, kNumpad5, kNumpad6, kNumpad7, kNumpad8,
    kNumpad9, kMultiply, kAdd, kSeparator, kSubtract, kDecimal, kDivide,
    kControl, kMenu, kTab, kLeftWin, kShift, kReturn, kSpace,
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    kOemTilde, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    kOemMinus, kOemPlus, kOemBackslash, kBack, kCapital,
};
// clang-format on

namespace {

// Both orders must list the same 65 distinct keys, or a key would be tested
// on a state that was never read.
constexpr bool QueriedExactlyOnce(int vk) {
  // Counts matches: 0 means the key is never read. 2 means a second read, which would overwrite
  // the first state after its fresh-press bit was consumed.
  int seen = 0;
  for (int queried : kKeyQueryOrder) seen += queried == vk;
  return seen == 1;
}

constexpr bool EveryTestedKeyQueriedOnce() {
  for (const KeyName& key : kKeyTestOrder)
    if (!QueriedExactlyOnce(key.vk)) return false;
  return true;
}

// For example, writing kBack in place of kCapital in the query order gives counts of 2 and 0, and
// the build fails.
static_assert(EveryTestedKeyQueriedOnce());

constexpr std::array<bool, 256> TableKeys() {
  std::array<bool, 256> inTable{};
  for (const KeyName& key : kKeyTestOrder) inTable[key.vk] = true;
  return inTable;
}
constexpr std::array<bool, 256> kInTable = TableKeys();

}  // namespace

bool InKeyTable(int vk) { return vk > 0 && vk < 256 && kInTable[vk]; }
}  // namespace lorvane
