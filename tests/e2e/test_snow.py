""""下雪(C)" in the real tray menu lets flakes fall on the screen; choosing it
again repaints the windows and erases the desktop, which wipes every flake and
heap from the screen."""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.snow import FLAKE, HEAP, positions, rgb

DUMMY = {"cls": "LorvaneDummyWin"}


def setUpModule():
    sb.ensure_sandbox()


class Snow(unittest.TestCase):
    def setUp(self):
        self.process, self.hwnd = gadget.start()
        self.dummy_process = sb.start(sb.fixture_exe("dummywin"))
        self.dummy = sb.wait_window(**DUMMY, visible=True, timeout=20)
        time.sleep(0.5)

    def tearDown(self):
        sb.stop_all()

    def window_boxes(self):
        boxes = []
        for hwnd in (self.hwnd, self.dummy):
            r = sb.window_info(hwnd)["rect"]
            boxes.append((r["left"], r["top"], r["left"] + r["width"], r["top"] + r["height"]))
        return boxes

    def test_flakes_fall_and_the_repaint_wipes_them_from_the_windows(self):
        boxes = self.window_boxes()
        before = rgb(sb.screenshot())
        gadget.choose_snow()
        chosen = time.monotonic()
        time.sleep(0.5)
        self.assertLess(time.monotonic() - chosen, 1.0, "the screenshot would come too late")
        during = rgb(sb.screenshot())
        self.assertGreater(len(positions(during, FLAKE)), 20, "no flakes on the screen")
        on_windows = positions(during, FLAKE, boxes) | positions(during, HEAP, boxes)
        self.assertTrue(on_windows, "no flake crossed the windows: nothing to wipe")

        time.sleep(1.0)
        gadget.choose_snow()
        time.sleep(0.8)
        after = rgb(sb.screenshot())
        for name, color in (("flake", FLAKE), ("heap", HEAP)):
            left = positions(after, color) - positions(before, color)
            self.assertEqual(sorted(left)[:10], [], f"{name} pixels left on the screen")

    def test_exit_while_snowing_wipes_the_screen(self):
        before = rgb(sb.screenshot())
        gadget.choose_snow()
        time.sleep(1.5)
        self.assertEqual(gadget.exit_through_menu(self.process), 0)
        time.sleep(0.8)
        after = rgb(sb.screenshot())
        for color in (FLAKE, HEAP):
            left = positions(after, color) - positions(before, color)
            self.assertEqual(sorted(left)[:10], [])

    def test_memory_stays_flat_over_snow_runs(self):
        # Each run opens the screen on a new snow thread and copies it at
        # least once; a copy's buffers kept per thread once cost 16 MB a run.
        pid = gadget.gadget_pid()
        private_mb = []
        for _ in range(5):
            gadget.choose_snow()
            time.sleep(2.0)
            gadget.choose_snow()
            time.sleep(1.0)
            private_mb.append(gadget.linux_side(pid)["private_kb"] / 1024)
        self.assertLessEqual(private_mb[-1], private_mb[0] + 8, f"private memory after each run (MB): {private_mb}")


if __name__ == "__main__":
    unittest.main()
