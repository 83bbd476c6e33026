"""The real gadget on desktops other than the sandbox's bare 1920 x 1080 at
96 DPI: a 48-pixel taskbar at the bottom, before the start and coming and
going while it runs, one at the top under which the translation popup
opens, and 150 % display scaling (the snow's screen from a DPI-unaware
thread; the gadget's own scaling is tests/e2e/test_display_scales.py).

What Wine 8 lets a test do here (found out first):
- SPI_SETWORKAREA from another program changes only that program's own
  SPI_GETWORKAREA: no other program's monitor work area, no broadcast.
- The virtual desktop takes its work area from the first visible window of
  the taskbar's class, re-read whenever the display settings change, and
  then sends WM_DISPLAYCHANGE to every window: fixtures/taskbar does both.
  Wine reads such a taskbar only at the top or the bottom of the screen, so
  a taskbar at the right is tested in tests/wine/desk_placement_test.cpp
  (monitors given to the real window) and natively.
- LogPixels in the prefix sets the system DPI (read when the Wine server
  starts). Wine 8 runs every program as per-monitor aware, whatever its
  manifest says (neither dpiAware = false in the manifest nor the image-file
  execution option dpiAwareness changes that), so Wine never stretches a
  window. A thread set to DPI-unaware is scaled: at 144 DPI it is told of a
  1280 x 720 screen while the screen's device context stays 1920 x 1080, as
  Windows does for an unaware program. The snow's screen is checked on such
  a thread (tests/wine/snow_dpi_test.cpp, run here at 144 DPI), and the
  real gadget's flakes are looked for across the whole screen.
"""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP
from tests.harness.snow import FLAKE, positions, rgb

WM_CLOSE = 0x0010
W, H = 251, 168
BOTTOM_48 = (0, 1080 - 48, 1920, 48)
TOP_48 = (0, 0, 1920, 48)
TRAY_TRANSLATE, TRAY_EXIT = 101, 114  # 划词(Q), 退出(X): app/menu_design.h
DESKTOP = r"HKCU\Control Panel\Desktop"


def setUpModule():
    sb.ensure_sandbox()


def reg(*args):
    done = sb.wine("reg.exe", *args)
    if done.returncode != 0:
        raise AssertionError(f"reg {' '.join(args)}: {done.stdout}{done.stderr}")


class Taskbar(unittest.TestCase):
    def setUp(self):
        sb.stop_all()
        self.bar = None

    def tearDown(self):
        # Ending every Wine process restarts the desktop, which reads the
        # work area afresh: nothing of the taskbar stays for later tests.
        sb.stop_all()

    def show_taskbar(self, left, top, width, height):
        sb.start(sb.fixture_exe("taskbar"), left, top, width, height)
        self.bar = sb.wait_window(cls="Shell_TrayWnd", visible=True, timeout=20)
        if top == 0:
            sb.wait_until(lambda: sb.screen()["work"]["top"] == height, 10, "the work area starts below the taskbar")
        else:
            sb.wait_until(lambda: sb.screen()["work"]["bottom"] == top, 10, "the work area ends at the taskbar")

    def hide_taskbar(self):
        sb.post(self.bar, WM_CLOSE)
        sb.wait_until(lambda: sb.screen()["work"]["bottom"] == 1080, 10, "the work area is the whole screen")

    def rect(self, hwnd):
        return sb.window_info(hwnd)["rect"]

    def wait_at(self, hwnd, left, top, what):
        sb.wait_until(lambda: (self.rect(hwnd)["left"], self.rect(hwnd)["top"]) == (left, top), 5, what)
        r = self.rect(hwnd)
        self.assertEqual((r["width"], r["height"]), (W, H))

    def test_the_window_stays_clear_of_a_48_pixel_taskbar_from_the_start_and_as_it_comes_and_goes(self):
        self.show_taskbar(*BOTTOM_48)
        _, hwnd = gadget.start(clean=False)
        # Lifted by 16 pixels; still touching the right edge for auto-hide.
        self.wait_at(hwnd, 1670, 1080 - 48 - H, "started above the taskbar")

        self.hide_taskbar()
        self.wait_at(hwnd, 1670, 880, "back in the designs' corner once the taskbar is gone")

        self.show_taskbar(*BOTTOM_48)
        self.wait_at(hwnd, 1670, 864, "lifted again when the taskbar comes back")

    def test_the_popup_opens_below_a_48_pixel_taskbar_at_the_top(self):
        self.show_taskbar(*TOP_48)
        process, hwnd = gadget.start(clean=False)
        # The fixture's taskbar stands where the shell's tray was: the menu's
        # command goes to the window as the menu would send it.
        sb.post(hwnd, sb.WM_COMMAND, TRAY_TRANSLATE, 0)
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        r = self.rect(popup)
        self.assertEqual((r["left"], r["top"], r["width"], r["height"]), (1920 - 350, 48, 245, 84))
        sb.post(hwnd, sb.WM_COMMAND, TRAY_EXIT, 0)
        self.assertEqual(sb.process_exit_code(process, 30), 0)


class Scaling(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        reg("add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "144", "/f")
        sb.stop_all()

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()
        reg("add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "96", "/f")
        sb.stop_all()

    def test_at_150_percent_the_snow_opens_the_whole_screen_from_an_unaware_thread(self):
        tests = sb.lorvane_exe().parent.parent / "tests" / "wine" / "lorvane_wine_tests.exe"
        done = sb.wine(tests, "--gtest_filter=SnowScreenDpi.*", "--gtest_brief=0")
        self.assertEqual(done.returncode, 0, done.stdout[-2000:])
        self.assertIn("[  PASSED  ] 1 test", done.stdout)
        self.assertNotIn("SKIPPED", done.stdout, "the thread was not scaled: is LogPixels 144 in effect?")

    def test_at_150_percent_the_flakes_fall_across_the_whole_screen(self):
        process, _ = gadget.start()
        gadget.choose_snow()
        time.sleep(2.0)
        flakes = positions(rgb(sb.screenshot()), FLAKE)
        # An unaware snow would stay within the scaled 1280 x 720.
        right_fifth = {(x, y) for x, y in flakes if x >= 1920 * 4 // 5}
        below = {(x, y) for x, y in flakes if y >= 720}
        self.assertGreater(len(flakes), 20, "no flakes on the screen")
        self.assertGreater(len(right_fifth), 3, "no flakes in the right fifth of the screen")
        self.assertGreater(len(below), 3, "no flakes below the scaled screen's bottom")
        gadget.choose_snow()
        self.assertEqual(gadget.exit_through_menu(process), 0)


if __name__ == "__main__":
    unittest.main()
