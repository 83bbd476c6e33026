// The selection hook kept alive: removed behind its back, as Windows removes
// a hook that was late too often, it is found gone by the mouse moving
// unseen and installed again; the popup's resume and unlock notices install
// it again once for notices that come together.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/translate_window.h"
#include "tests/wine/test_support.h"
#include "translate/selection_hook.h"

namespace lorvane {
namespace {

using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::StartedGadget;

// An injected move to a point of the primary screen, as a mouse's would come.
void MoveMouseTo(int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

// Moves the mouse and tells whether the hook saw it within waitMs.
bool HookSeesAMove(const SelectionHook& hook, int x, DWORD waitMs = 2000) {
  const std::int64_t before = hook.lastEventMs();
  Sleep(2);  // the next event's time differs from the last one's
  MoveMouseTo(x, 300);
  return PumpUntil([&] { return hook.lastEventMs() != before; }, waitMs);
}

TEST(SelectionHookKeptAlive, AHookRemovedBehindItsBackIsFoundByTheMouseAndInstalledAgain) {
  SelectionHook hook([] { return false; });
  ASSERT_TRUE(hook.Install());
  ASSERT_TRUE(HookSeesAMove(hook, 400));
  ASSERT_TRUE(UnhookWindowsHookEx(hook.mouseHookHandle()));
  EXPECT_FALSE(HookSeesAMove(hook, 500, 300)) << "the hook was not removed";
  ASSERT_TRUE(PumpUntil([&] { return hook.renewals() == 1; }, 3 * kHookCheckPeriodMs));
  EXPECT_TRUE(hook.installed());
  EXPECT_TRUE(HookSeesAMove(hook, 600));
  // Alive again, it is left alone.
  PumpFor(static_cast<DWORD>(kHookCheckPeriodMs + kHookQuietMs));
  EXPECT_EQ(hook.renewals(), 1u);
}

void ChooseTranslate(StartedGadget& started) {
  SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
}

TEST(SelectionHookKeptAlive, TheNoticesOfAResumeOrAnUnlockInstallTheHookAgainOnce) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  TranslateWindow* window = started.parts().translate.window();
  ASSERT_NE(window, nullptr);
  const HWND popup = window->Handle();
  const SelectionHook& hook = window->popup().hook();
  // Before 划词 there is no hook to renew.
  SendMessageA(popup, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  ChooseTranslate(started);
  ASSERT_TRUE(hook.installed());
  PumpFor(static_cast<DWORD>(kWakeRenewalGapMs));  // a hook just installed is not renewed

  // Going to sleep, or locking, is no wake.
  SendMessageA(popup, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  SendMessageA(popup, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  PumpFor(300);
  EXPECT_EQ(hook.renewals(), 0u);
  // A resume's two notices and the unlock that follows: one renewal.
  SendMessageA(popup, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  SendMessageA(popup, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  SendMessageA(popup, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ASSERT_TRUE(PumpUntil([&] { return hook.renewals() >= 1; }, 2000));
  PumpFor(300);
  EXPECT_EQ(hook.renewals(), 1u);
  EXPECT_TRUE(HookSeesAMove(hook, 700));

  PumpFor(static_cast<DWORD>(kWakeRenewalGapMs));
  SendMessageA(popup, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ASSERT_TRUE(PumpUntil([&] { return hook.renewals() == 2; }, 2000));
  EXPECT_TRUE(HookSeesAMove(hook, 800));
}

}  // namespace
}  // namespace lorvane
