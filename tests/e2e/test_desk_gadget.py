"""The window as a desk gadget, driven with the real mouse: it tucks itself
behind the right screen edge when the cursor leaves, comes back when the
cursor touches its strip, stays in view when pinned by the slide switch, and
a double-click on its panel snaps it back to the corner."""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb

AWAY = (960, 540)
STRIP = (1919, 960)        # the last screen column, on the 3-pixel strip of a hidden window
KNOB = (1670 + 64 + 8, 880 + 147 + 8)
BLANK = (1670 + 100, 880 + 60)  # a plain spot of the main panel


def setUpModule():
    sb.ensure_sandbox()


def left(hwnd):
    return sb.window_info(hwnd)["rect"]["left"]


class DeskGadget(unittest.TestCase):
    def setUp(self):
        sb.stop_all()
        sb.move(*AWAY)
        self.started = time.monotonic()
        self.process = sb.start(sb.lorvane_exe())
        self.hwnd = sb.wait_window(**gadget.MARKER, visible=True, timeout=20)

    def tearDown(self):
        sb.stop_all()

    def test_hides_behind_the_right_edge_and_comes_back_on_the_strip(self):
        sb.wait_until(lambda: left(self.hwnd) == 1917, 10, "hidden behind the right edge")
        self.assertGreater(time.monotonic() - self.started, 4.0, "hid before its first 5-second wait")
        rect = sb.window_info(self.hwnd)["rect"]
        self.assertEqual((rect["top"], rect["width"]), (880, 251))

        touched = time.monotonic()
        sb.move(*STRIP)
        sb.wait_until(lambda: left(self.hwnd) == 1669, 2, "back in view at the right edge")
        print(f"strip → shown in {1000 * (time.monotonic() - touched):.0f} ms")

        sb.move(*AWAY)
        sb.wait_until(lambda: left(self.hwnd) == 1917, 2, "hidden again")

    def test_pinned_it_stays_in_view_and_opaque(self):
        sb.click(*KNOB)   # first toggle: the knob slides left, unpinned
        time.sleep(0.2)
        sb.click(*KNOB)   # second toggle: 30 pixels right, pinned
        sb.wait_until(lambda: sb.window_info(self.hwnd)["alpha"] == 255, 3, "pinned: opaque")
        sb.move(*AWAY)
        time.sleep(6.5)
        self.assertEqual(left(self.hwnd), 1670, "a pinned window hid")

    def test_a_real_double_click_on_the_panel_snaps_it_to_the_corner(self):
        sb.move(*BLANK)
        sb.click(*BLANK, double=True)
        sb.wait_until(lambda: (sb.window_info(self.hwnd)["rect"]["left"], sb.window_info(self.hwnd)["rect"]["top"])
                      == (1668, 880), 3, "snapped to (1668, 880)")


if __name__ == "__main__":
    unittest.main()
