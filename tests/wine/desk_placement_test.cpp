// The real main window and the translation popup on desktops Wine cannot
// make: a taskbar at the top or the right, a second monitor, a monitor going
// away. The monitors are given to the
// window's code in place of the system's; moves, messages and timers are real.
#include <gtest/gtest.h>

#include <vector>

#include "app/auto_hide.h"
#include "app/desktop_monitors.h"
#include "app/translate_window.h"
#include "tests/wine/test_support.h"

namespace lorvane {
namespace {

using testing_support::StartedGadget;

MonitorArea Monitor(int left, int top, int right, int bottom, int workRight, int workBottom) {
  return {{left, top, right, bottom}, {left, top, workRight, workBottom}};
}

const MonitorArea kBottom48 = Monitor(0, 0, 1920, 1080, 1920, 1032);
const MonitorArea kRight48 = Monitor(0, 0, 1920, 1080, 1872, 1080);
const MonitorArea kTop48{{0, 0, 1920, 1080}, {0, 48, 1920, 1080}};
const MonitorArea kSecond = Monitor(1920, 0, 3840, 1080, 3840, 1040);

class GivenMonitors : public ::testing::Test {
 protected:
  void Use(std::vector<MonitorArea> monitors) { UseMonitorsForTesting(std::move(monitors)); }
  void TearDown() override { UseMonitorsForTesting(std::nullopt); }

  static RECT Rect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  // Nothing of the window on its monitor lies under the taskbar.
  static void ExpectClearOfTaskbar(HWND window, const MonitorArea& m) {
    const RECT r = Rect(window);
    EXPECT_GE(std::max<int>(r.left, m.area.left), m.work.left);
    EXPECT_GE(std::max<int>(r.top, m.area.top), m.work.top);
    EXPECT_LE(std::min<int>(r.right, m.area.right), m.work.right);
    EXPECT_LE(std::min<int>(r.bottom, m.area.bottom), m.work.bottom);
  }
};

TEST_F(GivenMonitors, StartsClearOfA48PixelTaskbarAndFollowsItFromTheBottomToTheRight) {
  Use({kBottom48});
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  HWND window = started.handle();
  EXPECT_EQ(Rect(window).left, 1670) << "still touching the right edge, as auto-hide needs";
  EXPECT_EQ(Rect(window).top, 864);
  ExpectClearOfTaskbar(window, kBottom48);

  Use({kRight48});
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(Rect(window).left, 1621);
  EXPECT_EQ(Rect(window).top, 880) << "back in the corner, now beside the taskbar";
  ExpectClearOfTaskbar(window, kRight48);

  // Away from its corner, the window moves only off the taskbar.
  SetWindowPos(window, nullptr, 1700, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(Rect(window).left, 1621);
  EXPECT_EQ(Rect(window).top, 300);
  // Other settings leave it alone.
  Use({kBottom48});
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
  EXPECT_EQ(Rect(window).left, 1621);
}

TEST_F(GivenMonitors, ThePopupOpensBelowATaskbarAtTheTopOfThePrimaryMonitor) {
  Use({kTop48, kSecond});
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  TranslateWindow* window = started.parts().translate.window();
  ASSERT_NE(window, nullptr);
  SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
  const RECT r = Rect(window->Handle());
  EXPECT_EQ(r.left, 1920 - 350);
  EXPECT_EQ(r.top, 48);
  ExpectClearOfTaskbar(window->Handle(), kTop48);
}

TEST_F(GivenMonitors, AWindowOnARemovedMonitorComesBackOntoTheRemainingOne) {
  Use({kBottom48, kSecond});
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  HWND window = started.handle();
  SetWindowPos(window, nullptr, 3000, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  Use({kBottom48});
  SendMessageW(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(Rect(window).left, 1920 - 251);
  EXPECT_EQ(Rect(window).top, 500);
}

TEST_F(GivenMonitors, AutoHideAndSnapStayOnTheSecondMonitor) {
  Use({kBottom48, kSecond});
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.gadget().Show();
  HWND window = started.handle();
  DeskPresence& presence = started.parts().presence;
  SetCursorPos(100, 100);

  // Dragged to the primary's right edge, shared with the second monitor: stays.
  SetWindowPos(window, nullptr, 1669, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  presence.AutoHideTick();
  EXPECT_EQ(Rect(window).left, 1669);

  // At the second monitor's far edge: hides there, not behind the primary's.
  SetWindowPos(window, nullptr, 3589, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  presence.AutoHideTick();
  EXPECT_EQ(Rect(window).left, 3840 - kHiddenStripWidth);

  // The double-click snaps it into the second monitor's corner.
  SetWindowPos(window, nullptr, 2500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  presence.SnapToCorner();
  EXPECT_EQ(Rect(window).left, 3840 - 252);
  EXPECT_EQ(Rect(window).top, 1040 - 168);
}

}  // namespace
}  // namespace lorvane
