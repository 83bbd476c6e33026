"""The shipped 32-bit release under the emulated 32-bit Wine, seen from outside
by the 64-bit probe on the same Wine server.

Every 32-bit start costs minutes here (see README), so the gadget starts once
for the whole module and the checks are the ones a 32-bit build can fail where
the 64-bit one passes: the main window built through pointer-holding window
longs and properties, the tray icon's structure and callback, the timers that
poll the keys and play a sound, and the tray menu command that ends it.

Run by scripts/tier32.sh, which brings up a sandbox with a 32-bit-capable prefix
and unpacks the release zip into it (LORVANE_RELEASE_DIR: the unpacked
Lorvane folder; LORVANE_BUILD_DIR: the win64 tree that holds the probe).
"""

import os
import sys
import time
import unittest
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb

# The first window of the emulated gadget: minutes on a busy machine.
START_TIMEOUT = float(os.environ.get("LORVANE_TIER32_START_TIMEOUT", "720"))
# One reaction of the emulated gadget (a key poll and a play, a menu opening).
REACTION = 20.0
VK_A = 0x41
TRAY_BOX = (1898, 1060, 1920, 1080)  # around the first notification-area icon


def release_dir():
    return Path(os.environ["LORVANE_RELEASE_DIR"])


def tray_pixels():
    png = sb.Png(sb.screenshot())
    left, top, right, bottom = TRAY_BOX
    return {(x, y): png.pixel(x, y) for x in range(left, right) for y in range(top, bottom)}


def changed(a, b):
    return sum(a[p] != b[p] for p in a)


def wait_for_main_window(process, timeout):
    """The main window's handle once it shows; fails at once if the process ends first."""
    deadline = time.monotonic() + timeout
    while True:
        hits = sb.find_windows(**gadget.MARKER, visible=True)
        if hits:
            return hits[0]
        code = process.poll()
        if code is not None:
            raise AssertionError(f"the 32-bit gadget ended with code {code} before showing its window "
                                 f"(log: {process.log_path})")
        if time.monotonic() >= deadline:
            raise AssertionError(f"the 32-bit gadget showed no window within {timeout:.0f} s")
        time.sleep(2)


class ReleaseGadget(unittest.TestCase):
    """One start of Lorvane.exe from the unpacked zip. unittest runs the tests
    in name order; the one that ends the program through its menu sorts last."""

    @classmethod
    def setUpClass(cls):
        sb.ensure_sandbox()
        cls.empty_tray = tray_pixels()
        # On the window's strip, so auto-hide keeps it in its corner.
        sb.move(*gadget.PARK)
        started = time.monotonic()
        cls.process = sb.start(release_dir() / "Lorvane.exe")
        cls.hwnd = wait_for_main_window(cls.process, START_TIMEOUT)
        print(f"release32: window shown {time.monotonic() - started:.0f} s after start", file=sys.stderr)
        cls.info = sb.window_info(cls.hwnd)

    @classmethod
    def tearDownClass(cls):
        if cls.process.poll() is None:
            sb.stop_all()

    def test_key_press_opens_its_sound_file(self):
        with sb.FileOpenWatcher(release_dir() / "sound") as watcher:
            down = sb.key(VK_A, hold_ms=300)["down_us"] / 1e6
            opened = watcher.wait_for("Nature/letter.wav", REACTION, since=down - 0.005)
        self.assertIsNotNone(opened, "Nature/letter.wav was not opened after the A key")

    def test_main_window_is_the_32_bit_gadget_in_its_corner(self):
        info = self.info
        self.assertIs(info["wow64"], True, "the window does not belong to a 32-bit process")
        rect = info["rect"]
        self.assertEqual((rect["left"], rect["top"], rect["width"], rect["height"]), (1670, 880, 251, 168))
        self.assertEqual(info["alpha"], 200)
        self.assertIsNotNone(info["region"], "no window region")
        box = info["region"]["box"]
        self.assertEqual((box["width"], box["height"]), (251, 168))
        self.assertEqual(info["region"]["type"], 3, "the region is not the rounded (complex) one")

    def test_tray_icon_is_shown(self):
        self.assertGreater(changed(self.empty_tray, tray_pixels()), 20, "no tray icon")

    def test_tray_menu_exit_ends_it_with_code_0(self):
        with_icon = tray_pixels()
        self.assertEqual(gadget.exit_through_menu(self.process, reaction=REACTION, timeout=60), 0)
        self.assertEqual(sb.find_windows(**gadget.MARKER), [])
        self.assertGreater(changed(with_icon, tray_pixels()), 20, "the tray icon is still there")


def main():
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    total = suite.countTestCases()
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    bad = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    skipped = len(result.skipped)
    passed = max(0, result.testsRun - bad - skipped)
    failed = total - passed - skipped
    print(f"tier32: {passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
