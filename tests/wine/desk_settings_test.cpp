// The settings panel's registry side, the picture dropped on the main panel,
// and the panels, about view and slide switch of the gadget's window.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/fade_in.h"
#include "app/run_entry.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/window_alpha.h"
#include "tests/wine/test_support.h"
#include "toolkit/program_dir.h"
#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"

namespace lorvane {
namespace {

using testing_support::MakeBmp;
using testing_support::StartedGadget;
using testing_support::TempDir;

// Runs a whole gadget inside the test process and checks what it leaves in real places: registry
// values, control states, the window's alpha and position. Tests that need a stored state write it
// before the gadget is constructed, then call setUp() before touching its controls. From there
// they call the parts directly, fire the timers by hand, or send and post messages to the windows.
// The fixture clears the registry values around each of its tests, while the tray and close tests
// at the end use no fixture.
constexpr char kPolicyExplorerKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// The `qelm` value of a Run key, or "(none)".
std::wstring RunValue(HKEY root, const wchar_t* path) {
  // RegGetValueW counts in bytes, so size starts at 2048 for 1024 characters. The type filter
  // makes a value of another type read as "(none)", just like a missing one or one too long for
  // the buffer.
  wchar_t data[1024] = {};
  DWORD size = sizeof(data);
  if (RegGetValueW(root, path, kRunValueName, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return L"(none)";
  return data;
}
std::wstring UserRunValue() { return RunValue(HKEY_CURRENT_USER, kUserRunKeyPath); }
std::wstring MachineRunValue() { return RunValue(HKEY_LOCAL_MACHINE, kMachineRunKeyPath); }

// A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void SetRunValue(HKEY root, const wchar_t* path, const std::wstring& data) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr), ERROR_SUCCESS);
  UniqueRegKey key(raw);
  // The length is in bytes and includes the terminating zero: two characters give (2 + 1) * 2 = 6.
  ASSERT_EQ(RegSetValueExW(key.get(), kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

// The `qelm` approval value Task Manager keeps, or nothing.
std::optional<std::vector<BYTE>> ApprovalValue() {
  // Room for 64 bytes; a longer value makes the call fail and reads as no value.
  std::vector<BYTE> data(64);
  DWORD size = static_cast<DWORD>(data.size());
  if (RegGetValueW(HKEY_CURRENT_USER, kUserApprovedKeyPath, kRunValueName, RRF_RT_REG_BINARY, nullptr, data.data(),
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  // Cut to the bytes actually read, so that comparing with a 12-byte vector also checks the
  // length.
  data.resize(size);
  return data;
}

void SetApprovalValue(const std::vector<BYTE>& data) {
  HKEY raw = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, kUserApprovedKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr),
      ERROR_SUCCESS);
  UniqueRegKey key(raw);
  ASSERT_EQ(RegSetValueExW(key.get(), kRunValueName, 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size())),
            ERROR_SUCCESS);
}

// The gadget runs inside the test's process, so the entry it writes for itself has to name the
// test's own executable.
std::wstring ThisExe() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

class DeskSettings : public ::testing::Test {
 protected:
  // Results are ignored because a value that does not exist is the usual case. The approval value
  // has to go along with the Run value: a disabling one left behind would keep the box unticked in
  // a later test.
  void SetUp() override {
    for (const char* name : {kBackgroundValue, kStartupValue, kSpectrumOffValue}) DeleteSetting(name);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPolicyExplorerKey);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kUserRunKeyPath, kRunValueName);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kUserApprovedKeyPath, kRunValueName);
  }
  // The same clearing afterwards, so that the last test leaves none of these values behind either.
  void TearDown() override { SetUp(); }

  // Each message box, with the value of "kj" at the moment it was shown.
  struct Shown {
    std::string text;
    std::string kjWhileShown;
  };
  std::vector<Shown> shown_;
  // The setting is read inside the callback, while the code that shows the message is still
  // waiting for it to return. The callback holds this fixture's pointer, so the gadget given it
  // must end before the fixture does; each one is a local of a test body.
  InformUser Record() {
    return [this](const char* text) { shown_.push_back({text, ReadSetting(kStartupValue)}); };
  }
};

// Walks one gadget through tick, untick and a second untick. ToggleStartWithWindows does not flip
// the box: it acts on the state the box already has, so each call needs the box set first, as a
// click would have done.
TEST_F(DeskSettings, StartWithWindowsWritesTheUsersQuotedRunEntryAndKjOnlyAfterTheMessage) {
  StartedGadget started(Record());
  ASSERT_TRUE(started.setUp());
  CheckBox& box = started.ui().选择框1;
  EXPECT_FALSE(box.Checked());

  box.SetChecked(true);
  started.parts().settingChanges.ToggleStartWithWindows();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "设置开机启动成功");
  EXPECT_EQ(shown_[0].kjWhileShown, "") << "kj is written after the user closed the box";
  EXPECT_EQ(ReadSetting(kStartupValue), "1");
  EXPECT_EQ(UserRunValue(), L"\"" + ThisExe() + L"\" start");
  EXPECT_EQ(MachineRunValue(), L"(none)") << "nothing that needs an administrator";
  {
    // The box is set from the registry at start, so a second gadget shows what was really stored.
    // Its scope ends before the first gadget goes on to remove the entry.
    StartedGadget next;
    ASSERT_TRUE(next.setUp());
    EXPECT_TRUE(next.ui().选择框1.Checked()) << "the next start shows the entry";
  }

  box.SetChecked(false);
  started.parts().settingChanges.ToggleStartWithWindows();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].text, "删除开机启动成功");
  EXPECT_EQ(shown_[1].kjWhileShown, "1");
  EXPECT_EQ(ReadSetting(kStartupValue), "");
  EXPECT_EQ(UserRunValue(), L"(none)");

  // No entry left to delete: kj, set by hand, stays.
  WriteSetting(kStartupValue, "1");
  // The box is still unticked, so this asks for a second removal, which finds nothing and takes
  // the failure message.
  started.parts().settingChanges.ToggleStartWithWindows();
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(shown_[2].text, "删除开机启动失败，可能被安全软件拦截,或者本来就没有设置开机启动.");
  EXPECT_EQ(ReadSetting(kStartupValue), "1");
}

// The Run entry is correct here, and only the approval value beside it keeps the box unticked.
// Rewriting the Run entry alone would therefore not be enough when the user ticks the box.
TEST_F(DeskSettings, AnEntryTaskManagerDisabledLeavesTheBoxUntickedAndTickingEnablesItAgain) {
  SetRunValue(HKEY_CURRENT_USER, kUserRunKeyPath, L"\"" + ThisExe() + L"\" start");
  SetApprovalValue({0x03, 0, 0, 0, 0xd4, 0x0d, 0x43, 0x8d, 0xc8, 0x3b, 0xd9, 0x01});
  StartedGadget started(Record());
  ASSERT_TRUE(started.setUp());
  CheckBox& box = started.ui().选择框1;
  EXPECT_FALSE(box.Checked());

  box.SetChecked(true);
  started.parts().settingChanges.ToggleStartWithWindows();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "设置开机启动成功");
  // All twelve bytes are replaced, not just the first: what followed the leading 0x03 is zero
  // afterwards.
  EXPECT_EQ(ApprovalValue(), (std::vector<BYTE>{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  StartedGadget next;
  ASSERT_TRUE(next.setUp());
  EXPECT_TRUE(next.ui().选择框1.Checked());
}

// Ticking writes only the user's key, but both the box's first state and its removal must also
// take the machine's key into account.
TEST_F(DeskSettings, AMachineWideEntryLeftFromBeforeTicksTheBoxAndUntickingRemovesIt) {
  SetRunValue(HKEY_LOCAL_MACHINE, kMachineRunKeyPath, L"\"" + ThisExe() + L"\" start");
  StartedGadget started(Record());
  ASSERT_TRUE(started.setUp());
  EXPECT_TRUE(started.ui().选择框1.Checked());

  started.ui().选择框1.SetChecked(false);
  started.parts().settingChanges.ToggleStartWithWindows();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "删除开机启动成功");
  EXPECT_EQ(MachineRunValue(), L"(none)");
  EXPECT_FALSE(started.ui().选择框1.Checked());
}

TEST_F(DeskSettings, AnotherProgramsOrGarbageRunValueLeavesTheBoxUntickedAndIsNotRemoved) {
  // A fresh gadget for each value, since the box takes its state at start. With the box unticked
  // the toggle means removal, and an entry that does not name this program has to survive it.
  for (const wchar_t* data : {L"\"C:\\Other\\other.exe\" start", L"\x01garbage", L""}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(data)));
    SetRunValue(HKEY_CURRENT_USER, kUserRunKeyPath, data);
    StartedGadget started(Record());
    ASSERT_TRUE(started.setUp());
    EXPECT_FALSE(started.ui().选择框1.Checked());
    started.parts().settingChanges.ToggleStartWithWindows();
    EXPECT_EQ(UserRunValue(), data);
  }
}

// The stored value is the opposite of the box: "1" means the bars are off, and ticking the box
// leaves nothing to read.
TEST_F(DeskSettings, SpectrumSwitchStoresPpAndHidesTheBars) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  CheckBox& box = started.ui().选择框2;
  box.SetChecked(false);
  started.parts().settingChanges.ToggleSpectrum();
  EXPECT_EQ(ReadSetting(kSpectrumOffValue), "1");
  for (Label* bar : started.ui().spectrumBars) EXPECT_FALSE(bar->Visible());

  box.SetChecked(true);
  started.parts().settingChanges.ToggleSpectrum();
  EXPECT_EQ(ReadSetting(kSpectrumOffValue), "");
  for (Label* bar : started.ui().spectrumBars) EXPECT_TRUE(bar->Visible());
}

// Dispatches this thread's messages one at a time until done(value) holds or
// timeoutMs pass: what read() gave before the first message, then each new
// value it gave after a message.
template <typename T>
std::vector<T> ChangesWhilePumping(const std::function<T()>& read, const std::function<bool(const T&)>& done,
                                   DWORD timeoutMs) {
  // The list starts with one value, so back() is valid from the first check. On a timeout the
  // values seen so far are returned, and the caller's comparison fails instead of the test
  // hanging.
  std::vector<T> seen{read()};
  const DWORD start = GetTickCount();
  // The unsigned difference stays right even when the tick count wraps round to zero between the
  // two readings.
  while (!done(seen.back()) && GetTickCount() - start < timeoutMs) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // With an empty queue it sleeps until input arrives, but at most 5 ms, so the time limit is
      // still checked.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // Read after every single message: emptying the queue first would merge several steps into
    // one. Two changes within one handler still count as one, and a value equal to the one before
    // it is not repeated.
    if (T value = read(); value != seen.back()) seen.push_back(value);
  }
  return seen;
}

// Drops files on a window the way the shell does.
void DropFiles(HWND target, const std::vector<std::wstring>& paths) {
  std::wstring names;
  // Each name ends with a zero and the list with one more: "a" and "b" become a, 0, b, 0, 0, five
  // characters.
  for (const auto& path : paths) names += path + L'\0';
  names += L'\0';
  const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  // GHND gives movable memory filled with zeros, so the drop point and the other fields not set
  // below are zero.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The names begin this many bytes after the start of the structure, which is where memcpy puts
  // them.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  // Posted, so the drop is handled only once the test pumps messages. The memory goes with the
  // message and is the receiver's to release, which is why it is not freed here.
  PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

TEST_F(DeskSettings, ADroppedPictureShowsAtOnceAndItsWidePathIsStoredASecondLater) {
  TempDir dir;
  // Thai is outside code page 936: only the wide path names this file.
  const std::wstring path = FromUtf8(dir.path()) + L"\\\u0e20\u0e32\u0e1e.bmp";
  {
    // The inner scope closes the file before the gadget needs it; while this handle is open, its
    // share mode of 0 keeps others from opening the file.
    const auto bytes = MakeBmp(20, 10, 0xFF336699u);
    UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  }
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.parts().background.Settle();

  // A text no setting holds, so a probe that never ran fails the check below instead of passing as
  // "nothing stored yet".
  std::wstring storedMeanwhile = L"(not read)";
  bool pictureMeanwhile = false;
  // The probe runs half a second in, between the drop and the store that follows about a second
  // after it. Both the probe and the drop wait for PumpFor to run them.
  started.parts().tasks.RunAfter(500, [&] {
    storedMeanwhile = ReadWideSetting(kBackgroundValue);
    started.parts().background.Settle();
    pictureMeanwhile = started.ui().背景图片.picture().width() == 20;
  });
  // The second file is never created; only its place in the list matters.
  DropFiles(started.ui().背景图片.Handle(), {path, FromUtf8(dir.path()) + L"\\second.bmp"});
  testing_support::PumpFor(1500);
  EXPECT_TRUE(pictureMeanwhile) << "the picture shows before the path is stored";
  EXPECT_EQ(storedMeanwhile, L"");
  EXPECT_EQ(ReadWideSetting(kBackgroundValue), path) << "the first of several files";
  // Created with CreateFileW rather than through dir, so the test deletes it itself.
  DeleteFileW(path.c_str());
}

// The second drop comes 300 ms after the first, while the first path is still waiting to be
// stored, and has to replace that waiting store rather than add another.
TEST_F(DeskSettings, TwoDropsWithinASecondStoreOnlyTheSecond) {
  TempDir dir;
  const std::wstring first = FromUtf8(dir.Write("first.bmp", MakeBmp(20, 10, 0xFF336699u)));
  const std::wstring second = FromUtf8(dir.Write("second.bmp", MakeBmp(30, 10, 0xFF996633u)));
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  SettingChanges& changes = started.parts().settingChanges;
  changes.OnFileDropped(first);
  started.parts().tasks.RunAfter(300, [&] { changes.OnFileDropped(second); });
  const auto stored =
      ChangesWhilePumping<std::wstring>([] { return ReadWideSetting(kBackgroundValue); },
                                        [&](const std::wstring& value) { return value == second; }, 5000);
  // The whole sequence is compared: a first path stored for even a moment would stand between the
  // two values. Checking only the final setting would miss it.
  EXPECT_EQ(stored, (std::vector<std::wstring>{L"", second})) << "the first path was never stored";
  started.parts().background.Settle();
  EXPECT_EQ(started.ui().背景图片.picture().width(), 30);
}

// The fade and the settings part are built here by hand, so they can be destroyed while their
// delayed steps still wait in a task queue that outlives them. Steps that outlived their owner
// would run on a destroyed object.
TEST_F(DeskSettings, APartGoneWithAStepWaitingRunsNothingAfter) {
  TempDir dir;
  const std::wstring path = FromUtf8(dir.Write("mine.bmp", MakeBmp(20, 10, 0xFF336699u)));
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  MainControls& ui = started.ui();
  GadgetParts parts = started.parts();
  {
    FadeIn fade(started.handle(), parts.tasks);
    fade.FadeInWindow();
    SettingChanges changes(
        ui.选择框1, ui.选择框2, ui.spectrumBars, parts.background, [](const char*) {}, parts.tasks);
    changes.OnFileDropped(path);
  }
  // Waits past the time at which the store would have come. The alpha is still the 100 that
  // FadeInWindow set at once, so no later step ran.
  testing_support::PumpFor(kDropSettleMs + 300);
  EXPECT_EQ(WindowAlpha(started.gadget().Handle()), 100);
  EXPECT_EQ(ReadWideSetting(kBackgroundValue), L"");
}

TEST_F(DeskSettings, WhatIsNoUsablePictureShowsTheDefaultAndIsStillStored) {
  TempDir dir;
  // A PNG header declaring 20000 × 20000 pixels: refused before decoding.
  std::vector<std::uint8_t> huge{0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0x4e, 0x20, 0,    0,    0x4e, 0x20, 8, 6, 0,  0,   0};
  // Three kinds of failure: a file that is no picture, a header whose size fields 0x4e20 mean
  // 20000 each, and a directory instead of a file.
  const std::string cases[] = {dir.Write("notes.txt", {'h', 'i'}), dir.Write("huge.png", huge), dir.path()};
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // Each pass first shows a good picture 20 pixels wide. Otherwise the default left by the pass
    // before would satisfy the check for 251 without anything having happened.
    started.parts().background.ShowFile(FromUtf8(dir.Write("mine.bmp", MakeBmp(20, 10, 0xFF336699u))));
    started.parts().background.Settle();
    ASSERT_EQ(started.ui().背景图片.picture().width(), 20);
    started.parts().settingChanges.OnFileDropped(FromUtf8(path));
    started.parts().background.Settle();
    EXPECT_EQ(started.ui().背景图片.picture().width(), 251) << "the default background";
    EXPECT_TRUE(testing_support::PumpUntil([&] { return ReadWideSetting(kBackgroundValue) == FromUtf8(path); }, 3000));
  }
}

// Values are written with the raw API, since WriteSetting would not produce these types and
// lengths.
TEST_F(DeskSettings, OnlyPlainTextValuesCountAndTheirEndIsNotTrusted) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  UniqueRegKey key(raw);
  const DWORD one = 1;
  RegSetValueExA(key.get(), kStartupValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
  EXPECT_EQ(ReadSetting(kStartupValue), "") << "a number is not the text \"1\"";
  // Stored without its terminating zero.
  RegSetValueExA(key.get(), kSpectrumOffValue, 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 1);
  EXPECT_EQ(ReadSetting(kSpectrumOffValue), "1");
  RegSetValueExA(key.get(), kBackgroundValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>("C:\\x"), 4);
  EXPECT_EQ(ReadWideSetting(kBackgroundValue), L"");
}

// The 4:3 picture ends up at exactly the panel's size; shrinking it with its proportions kept
// would have given 228 × 171.
TEST_F(DeskSettings, ABigPictureKeepsOnlyWhatThePanelShows) {
  TempDir dir;
  WriteSetting(kBackgroundValue, dir.Write("big.bmp", MakeBmp(1200, 900, 0xFF336699u)));
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.parts().background.Settle();
  const Picture& kept = started.ui().背景图片.picture();
  EXPECT_EQ(kept.width(), 251);
  EXPECT_EQ(kept.height(), 171);
}

// ---- Panels, about view, slide switch -------------------------------------

TEST_F(DeskSettings, SettingsPanelMakesTheWindowOpaqueAndItStaysSo) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  // The alpha of a freshly started window, so the 255 below comes from opening the panel. Going
  // back to the main panel does not restore 200.
  ASSERT_EQ(WindowAlpha(window), 200);
  started.parts().panels.ShowSettingsPanel();
  EXPECT_TRUE(started.ui().设置.Visible());
  EXPECT_FALSE(started.ui().背景图片.Visible());
  EXPECT_EQ(started.ui().设置.Left(), 0);
  EXPECT_EQ(started.ui().设置.Top(), 0);
  EXPECT_EQ(WindowAlpha(window), 255);
  started.parts().panels.ShowMainPanel();
  EXPECT_FALSE(started.ui().设置.Visible());
  EXPECT_TRUE(started.ui().背景图片.Visible());
  EXPECT_EQ(WindowAlpha(window), 255);
}

// The picture's width tells the two apart: 20 for the user's, 251 for the default. Settle comes
// before each look at it.
TEST_F(DeskSettings, AboutViewShowsTheDefaultAndBringsTheUsersPictureBack) {
  TempDir dir;
  WriteSetting(kBackgroundValue, dir.Write("mine.bmp", MakeBmp(20, 10, 0xFF336699u)));
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  BackgroundPicture& background = started.parts().background;
  background.Settle();
  ASSERT_EQ(started.ui().背景图片.picture().width(), 20);

  started.parts().panels.ToggleAboutView();
  background.Settle();
  EXPECT_TRUE(started.ui().图形按钮6.Visible());
  EXPECT_TRUE(started.ui().透明标签3.Visible());
  EXPECT_EQ(started.ui().背景图片.picture().width(), 251);

  started.parts().panels.ToggleAboutView();
  background.Settle();
  EXPECT_FALSE(started.ui().图形按钮6.Visible());
  EXPECT_FALSE(started.ui().透明标签3.Visible());
  EXPECT_EQ(started.ui().背景图片.picture().width(), 20);
}

// The slide clock is fired by hand, so each step is counted exactly and no time passes. The knob
// travels between 63, unpinned, and 93, pinned.
TEST_F(DeskSettings, SlideSwitchPinsAndUnpinsThroughItsTimers) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  MainControls& ui = started.ui();
  HWND window = started.handle();

  SendMessageA(ui.图片框1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(ui.时钟1.Interval(), 15);
  ui.时钟1.Fire();
  EXPECT_EQ(ui.图片框1.Left(), 63);
  EXPECT_EQ(ui.时钟1.Interval(), 0);
  EXPECT_EQ(ui.隐藏时钟.Interval(), 3000);
  EXPECT_EQ(WindowAlpha(window), 200);

  SendMessageA(ui.图片框1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  // The way from 63 to 93 is 30 pixels at one per tick, so 29 ticks must leave the clock running
  // and the thirtieth must stop it.
  for (int tick = 0; tick < 29; ++tick) ui.时钟1.Fire();
  EXPECT_EQ(ui.时钟1.Interval(), 15) << "still sliding";
  ui.时钟1.Fire();
  EXPECT_EQ(ui.图片框1.Left(), 93);
  EXPECT_EQ(ui.时钟1.Interval(), 0);
  EXPECT_EQ(ui.隐藏时钟.Interval(), 0) << "pinned: no auto-hide";
  EXPECT_EQ(WindowAlpha(window), 255);
  EXPECT_EQ(GetFocus(), ui.编辑框1.Handle());

  // The wheel reaches the focused edit box and unpins.
  SendMessageA(ui.编辑框1.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(ui.时钟1.Interval(), 15);
  EXPECT_EQ(started.parts().pinSwitch.slideSwitch().direction(), -1);
}

TEST_F(DeskSettings, SnapCloseAndFade) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  HWND window = started.handle();
  DeskPresence& presence = started.parts().presence;

  presence.SnapToCorner();
  RECT rect;
  GetWindowRect(window, &rect);
  // The window is 251 wide, so its right edge lies one pixel inside the screen.
  EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) - 252);
  EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) - 200);

  started.parts().fadeIn.FadeInWindow();
  // The fade has to finish first, or its remaining steps would still be due while the window
  // closes.
  EXPECT_TRUE(testing_support::PumpUntil([&] { return WindowAlpha(window) == 255; }, 5000));

  presence.CloseToTray();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(IsIconic(window)) << "minimized, so the spectrum pauses";
}

TEST_F(DeskSettings, TheFadesStepsComeInOrderOnTheMessageLoopAndAFadeAgainStartsOver) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  HWND window = started.gadget().Handle();
  const auto alpha = [window] { return int{WindowAlpha(window)}; };
  const auto reaches = [](int target) { return [target](const int& value) { return value == target; }; };
  // The expected list begins with the last start alpha because ChangesWhilePumping records the
  // value it finds before the first message.
  std::vector<int> steps(kFadeStepAlphas.begin(), kFadeStepAlphas.end());
  steps.insert(steps.begin(), kFadeStartAlphas.back());

  // The button's handler returns with the start alphas set and no step taken.
  started.ui().图形按钮1.events.click();
  // Stops in the middle on purpose, at the sixth entry, 150, so that the next click meets a fade
  // with steps still waiting.
  EXPECT_EQ(ChangesWhilePumping<int>(alpha, reaches(150), 5000), std::vector<int>(steps.begin(), steps.begin() + 6));

  started.ui().图形按钮1.events.click();
  EXPECT_EQ(ChangesWhilePumping<int>(alpha, reaches(255), 5000), steps) << "the first fade's steps are gone";
  // Zero is never reached, so this pumps for three step times and shows that nothing follows 255.
  EXPECT_EQ(ChangesWhilePumping<int>(alpha, reaches(0), 3 * kFadeStepMs), std::vector<int>{255});
}

}  // namespace
}  // namespace lorvane

namespace lorvane {
namespace {

TEST(TrayDoubleClick, AFloodOnlyRestartsTheHoldAndAutoHideComesBack) {
  testing_support::StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  started.gadget().CloseToTray();
  EXPECT_EQ(started.ui().隐藏时钟.Interval(), 0) << "nothing to watch in the tray";
  // Each double-click is handled at once (about a millisecond); none waits
  // inside another, as a hold that pumped its own loop did.
  for (int k = 0; k < 500; ++k) PostMessageA(window, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  const DWORD start = GetTickCount();
  testing_support::PumpPending();
  // A single hold lasts 5000 ms, so finishing sooner proves that no double-click waited one out.
  EXPECT_LT(GetTickCount() - start, 4000u);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(started.parts().presence.state(), Presence::Held);
  EXPECT_EQ(started.ui().隐藏时钟.Interval(), 5000);
  // Fired by hand in place of waiting for the hold to end; the same timer then serves the watching
  // at its shorter interval.
  started.ui().隐藏时钟.Fire();
  EXPECT_EQ(started.parts().presence.state(), Presence::Watching);
  EXPECT_EQ(started.ui().隐藏时钟.Interval(), 200);
}

TEST(TrayDoubleClick, APinnedWindowComesBackPinnedAndIsNeverTucked) {
  testing_support::StartedGadget started;
  ASSERT_TRUE(started.setUp());
  MainControls& ui = started.ui();
  HWND window = started.handle();
  // The design's knob starts one pixel off its unpinned end: the first
  // click finishes that slide, the second pins.
  for (int click = 0; click < 2; ++click) {
    SendMessageA(ui.图片框1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    while (ui.时钟1.Interval() != 0) ui.时钟1.Fire();
  }
  ASSERT_EQ(started.parts().presence.state(), Presence::Pinned);

  started.gadget().CloseToTray();
  SendMessageA(window, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(started.parts().presence.state(), Presence::Pinned);
  EXPECT_EQ(ui.隐藏时钟.Interval(), 0);
  // The window stands at the right edge, the cursor far away: a tick that
  // was already queued must not tuck it away.
  RECT before;
  GetWindowRect(window, &before);
  SetCursorPos(10, 10);
  ui.隐藏时钟.Fire();
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

}  // namespace
}  // namespace lorvane

namespace lorvane {
namespace {

TEST(CloseMessage, ClosesToTheTrayAndANewStartBringsTheWindowBack) {
  testing_support::StartedGadget first;
  ASSERT_TRUE(first.setUp());
  first.gadget().Show();
  // Repeated because the later messages reach a window that is already hidden, and those must not
  // destroy it either.
  for (int k = 0; k < 5; ++k) SendMessageA(first.handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(first.handle())) << "the window was destroyed";
  EXPECT_FALSE(IsWindowVisible(first.handle()));
  EXPECT_TRUE(first.parts().trayIcon.added());

  // Given the first gadget's guard name, this start finds one already running, brings its window
  // back and returns 0 instead of staying as a second gadget.
  EXPECT_EQ(RunLorvane(GetModuleHandleA(nullptr), {first.guard().c_str(), testing_support::StartedGadget::kMarker}), 0);
  EXPECT_TRUE(IsWindowVisible(first.handle()));
  EXPECT_FALSE(IsIconic(first.handle()));
}

}  // namespace
}  // namespace lorvane
