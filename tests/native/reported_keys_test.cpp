// Keys from the keyboard's reports, named at the key tick: each report gets
// the name the key states gave the same key, and a tick names only the first
// of its keys in test order, as the poll of the key states did.
#include "keysound/reported_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "alloc_counter.h"
#include "fakes.h"
#include "keysound/key_detector.h"

namespace lorvane {
namespace {

using fakes::SimulatedKeyboard;

KeyReport Make(int vkey, int makeCode = 0, bool e0 = false) { return {vkey, makeCode, e0, false}; }
KeyReport Break(int vkey, int makeCode = 0, bool e0 = false) { return {vkey, makeCode, e0, true}; }

// What one tick names after the reports.
std::string NameOf(std::initializer_list<KeyReport> reports) {
  ReportedKeys keys;
  for (const KeyReport& report : reports) keys.Record(report, 1000);
  return DetectPressedKey(keys);
}

TEST(ReportedKeys, AReportIsNamedAsThePollOfTheKeyStatesNamedItsKey) {
  struct Case {
    const char* what;
    KeyReport report;
    const char* name;
  };
  const Case cases[] = {
      {"A", Make('A', 0x1E), "A"},
      {"A injected by virtual key alone", Make('A'), "A"},
      {"Enter", Make(0x0D, 0x1C), "回车"},
      {"keypad Enter: VK_RETURN with E0", Make(0x0D, 0x1C, true), "回车"},
      {"up arrow", Make(0x26, 0x48, true), ""},
      {"keypad 8 without Num Lock: VK_UP without E0", Make(0x26, 0x48), ""},
      {"keypad 8 with Num Lock", Make(0x68, 0x48), "8"},
      {"Insert", Make(0x2D, 0x52, true), ""},
      {"keypad 0 with Num Lock", Make(0x60, 0x52), "0"},
      {"Delete", Make(0x2E, 0x53, true), ""},
      {"keypad . with Num Lock", Make(0x6E, 0x53), "."},
      {"Home", Make(0x24, 0x47, true), ""},
      {"End", Make(0x23, 0x4F, true), ""},
      {"Page Up", Make(0x21, 0x49, true), ""},
      {"Page Down", Make(0x22, 0x51, true), ""},
      {"keypad /", Make(0x6F, 0x35, true), "\\"},
      {"main-row 1", Make('1', 0x02), "1"},
      {"left Ctrl", Make(0x11, 0x1D), "Ctrl"},
      {"right Ctrl", Make(0x11, 0x1D, true), "Ctrl"},
      {"left Alt", Make(0x12, 0x38), "Alt"},
      {"right Alt", Make(0x12, 0x38, true), "Alt"},
      {"left Shift", Make(0x10, 0x2A), "Shift"},
      {"right Shift", Make(0x10, 0x36), "Shift"},
      {"Shift by make code whatever the virtual key", Make(0, 0x36), "Shift"},
      {"left Shift injected with its side", Make(0xA0), "Shift"},
      {"right Ctrl injected with its side", Make(0xA3, 0, true), "Ctrl"},
      {"right Alt injected with its side", Make(0xA5, 0, true), "Alt"},
      {"left Windows", Make(0x5B, 0x5B, true), "Winddows"},
      {"right Windows", Make(0x5C, 0x5C, true), ""},
      {"the fake Shift around an arrow or Print Screen", Make(0xFF, 0x2A, true), ""},
      {"the fake first half of Pause", Make(0xFF, 0x1D), ""},
      {"Pause", Make(0x13, 0x45), ""},
      {"F1", Make(0x70, 0x3B), ""},
      {"a key going up", Break('A', 0x1E), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf({c.report}), c.name) << c.what;
}

// Every virtual key the system can report, against the poll of the key
// states (fakes::SimulatedKeyboard); the sided Shift, Ctrl and Alt codes,
// which the poll never read, are the cases above.
TEST(ReportedKeys, EveryVirtualKeyGetsTheNameTheKeyStatesGaveIt) {
  for (int vk = 1; vk < 0xFF; ++vk) {
    if (vk >= 0xA0 && vk <= 0xA5) continue;
    SimulatedKeyboard polled;
    polled.Press(vk);
    EXPECT_EQ(NameOf({Make(vk)}), DetectPressedKey(polled)) << "vk 0x" << std::hex << vk;
  }
}

TEST(ReportedKeys, KeysGoingDownInOneTickNameOnlyTheFirstInTestOrder) {
  struct Case {
    KeyReport first, second;
    const char* named;
  };
  const Case cases[] = {
      {Make('A'), Make(0x0D), "回车"},     // Enter beats A, whichever came first
      {Make(0x10, 0x2A), Make('A'), "A"},  // a letter typed with Shift is the letter alone
      {Make(0x60), Make(0x6C), "回车"},    // keypad separator beats keypad 0
      {Make(0x5B), Make(0x14), "CapsLock"},
  };
  for (const Case& c : cases) {
    ReportedKeys keys;
    keys.Record(c.first, 1000);
    keys.Record(c.second, 1001);
    EXPECT_STREQ(DetectPressedKey(keys), c.named);
    EXPECT_STREQ(DetectPressedKey(keys), "") << "the losing press came back";
  }
}

// The reports of one key through ticks: each entry is the reports that came
// before a tick and the name the tick gives.
TEST(ReportedKeys, AKeyIsAPressOnceForEachTimeItGoesDown) {
  struct Tick {
    std::uint32_t atMs;
    std::initializer_list<KeyReport> reports;
    const char* named;
  };
  struct Case {
    const char* what;
    std::initializer_list<Tick> ticks;
  };
  const Case cases[] = {
      {"held: auto-repeat makes play once",
       {{1000, {Make('A', 0x1E)}, "A"},
        {1500, {Make('A', 0x1E)}, ""},
        {1533, {Make('A', 0x1E), Make('A', 0x1E)}, ""},
        {1600, {Break('A', 0x1E)}, ""}}},
      {"a break then a make plays again",
       {{1000, {Make('A', 0x1E)}, "A"}, {1100, {Break('A', 0x1E)}, ""}, {1200, {Make('A', 0x1E)}, "A"}}},
      {"a tap between two ticks still plays", {{1000, {Make('A', 0x1E), Break('A', 0x1E)}, "A"}}},
      {"down, up and down again in one tick is one press",
       {{1000, {Make('A', 0x1E), Break('A', 0x1E), Make('A', 0x1E)}, "A"}, {1010, {}, ""}}},
      {"the twin of a held key is a press: keypad Enter while Enter is held",
       {{1000, {Make(0x0D, 0x1C)}, "回车"}, {1100, {Make(0x0D, 0x1C, true)}, "回车"}, {1200, {Make(0x0D, 0x1C)}, ""}}},
      {"right Shift while left Shift is held",
       {{1000, {Make(0x10, 0x2A)}, "Shift"}, {1100, {Make(0x10, 0x36)}, "Shift"}}},
      {"a break that never came (Win+L): a make long after is a new press",
       {{1000, {Make(0x5B, 0x5B, true)}, "Winddows"},
        {1000 + ReportedKeys::kLostBreakMs - 1, {Make(0x5B, 0x5B, true)}, ""},
        {4000 + ReportedKeys::kLostBreakMs, {Make(0x5B, 0x5B, true)}, "Winddows"}}},
      {"keys the table does not name leave the others alone",
       {{1000, {Make(0x26, 0x48, true), Make('B', 0x30)}, "B"}, {1100, {Make(0xFF, 0x2A, true)}, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportedKeys keys;
    int tick = 0;
    for (const Tick& t : c.ticks) {
      for (const KeyReport& report : t.reports) keys.Record(report, t.atMs);
      EXPECT_STREQ(DetectPressedKey(keys), t.named) << "tick " << tick++;
    }
  }
}

// The window's report handler records, and the tick reads, without allocating.
TEST(ReportedKeys, RecordingAndTicksAllocateNothing) {
  ReportedKeys keys;
  const std::size_t before = AllocationCount();
  for (std::uint32_t ms = 0; ms < 1000; ms += 10) {
    keys.Record(Make(static_cast<int>('A' + ms % 26)), ms);
    keys.Record(Break(static_cast<int>('A' + ms % 26)), ms + 5);
    DetectPressedKey(keys);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace lorvane
