"""The gadget at 125, 150 and 200 % (LogPixels 120, 144, 192), seen from
outside: the main window at its designs' size and corner in scaled pixels,
its bars, its rounded region and its popup scaled alike, and the close
button where it now stands. At 96 DPI the other modules see the designs'
own pixels."""

import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP, rect

DESKTOP = r"HKCU\Control Panel\Desktop"
SCALES = (120, 144, 192)


def setUpModule():
    sb.ensure_sandbox()


def px(length, dpi):
    """The designs' rule: length × dpi / 96, rounded half away from zero."""
    scaled = abs(length) * dpi
    pixels = (scaled + 48) // 96
    return pixels if length >= 0 else -pixels


def set_dpi(dpi):
    done = sb.wine("reg.exe", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    assert done.returncode == 0, done.stdout
    sb.stop_all()  # the Wine server reads it when it starts


class DisplayScales(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        sb.stop_all()
        set_dpi(96)

    def test_the_gadget_at_each_scale(self):
        for dpi in SCALES:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                self.check_scaled_gadget(dpi)

    def check_scaled_gadget(self, dpi):
        process, hwnd = gadget.start(clean=False)
        info = sb.window_info(hwnd)
        r = info["rect"]
        self.assertEqual((r["left"], r["top"]), (gadget.SCREEN_W - px(250, dpi), gadget.SCREEN_H - px(200, dpi)))
        self.assertEqual((r["width"], r["height"]), (px(251, dpi), px(168, dpi)))
        self.assertEqual((info["region"]["box"]["right"], info["region"]["box"]["bottom"]),
                         (px(251, dpi), px(168, dpi)))

        for k, bar in enumerate(gadget.bars(hwnd), start=1):
            b = bar["rect"]
            self.assertEqual((b["left"], b["top"], b["width"], b["height"]),
                             (px(10 * k, dpi), px(118, dpi), px(13, dpi), px(24, dpi)), f"bar {k}")

        # Built hidden with the gadget: its size shows before it is opened.
        popups = sb.find_windows(**POPUP)
        self.assertEqual(len(popups), 1)
        self.assertEqual(rect(popups[0])[2:], (px(245, dpi), px(84, dpi)))

        # Inside the scaled button's pill, left of its cross.
        sb.click(r["left"] + px(221 + 4, dpi), r["top"] + px(2 + 10, dpi))
        sb.wait_until(lambda: not sb.window_info(hwnd)["visible"], 5, "window closed to the tray")
        self.assertIsNone(process.poll(), "the gadget ended instead of going to the tray")
        self.assertEqual(gadget.exit_through_menu(process), 0)


if __name__ == "__main__":
    unittest.main()
