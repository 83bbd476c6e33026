"""The close button seen from outside: it wears its image faces, turns to
its hover face under the pointer, and a click closes the gadget to the tray,
from where a double-click on the tray icon brings it back."""

import threading
import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb

# The button's top-left corner on the screen: the window sits at (1670, 880)
# and the button at (221, 2) in the main panel.
BUTTON = (1670 + 221, 880 + 2)
CROSS = (BUTTON[0] + 14, BUTTON[1] + 10)  # where the two strokes of the cross meet
PILL = (BUTTON[0] + 4, BUTTON[1] + 10)    # inside the rounded pill, left of the cross
AWAY = gadget.PARK  # off the button, where auto-hide keeps the window in view


def setUpModule():
    sb.ensure_sandbox()


def button_face():
    """The button's 39 × 20 pixels on the screen, row by row."""
    png = sb.Png(sb.screenshot())
    return [png.pixel(BUTTON[0] + x, BUTTON[1] + y) for y in range(20) for x in range(39)]


def close_to(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class CloseButton(unittest.TestCase):
    def setUp(self):
        self.process, self.hwnd = gadget.start()

    def tearDown(self):
        sb.stop_all()

    def test_shows_its_face_and_the_hover_face_under_the_pointer(self):
        sb.move(*AWAY)
        time.sleep(0.3)
        shot = sb.screenshot()
        cross = sb.pixel(shot, *CROSS)[:3]
        self.assertTrue(close_to(cross, (0x4F, 0x7D, 0xB3)), f"normal face's cross: {cross}")
        first = button_face()

        sb.move(*PILL)
        pill = sb.wait_until(
            lambda: (lambda p: p if p[0] > 180 and p[1] < 120 else None)(sb.pixel(sb.screenshot(), *PILL)[:3]),
            3, "the hover face's red pill")
        self.assertLess(pill[2], 120)
        self.assertTrue(close_to(sb.pixel(sb.screenshot(), *CROSS)[:3], (255, 255, 255), 60))

        sb.move(*AWAY)
        sb.wait_until(lambda: close_to(sb.pixel(sb.screenshot(), *CROSS)[:3], (0x4F, 0x7D, 0xB3)), 3,
                      "back to the normal face")
        # Composed over the panel again, not over the hover face: the first normal face, pixel for pixel.
        again = sb.poll(lambda: (lambda face: face if face == first else None)(button_face()), 3) or button_face()
        differing = sum(a != b for a, b in zip(first, again))
        self.assertEqual(differing, 0, f"{differing} of {len(first)} pixels differ from the first normal face")

    def test_face_stays_whole_while_the_bars_rise_under_it_and_sink_away(self):
        sb.move(*AWAY)
        time.sleep(0.3)
        first = button_face()
        # Backspaces every 80 ms keep bars 21 to 23 at the ceiling, under the button.
        typing = threading.Thread(target=sb.keys, args=([gadget.VK_BACK] * 12,), kwargs={"hold_ms": 40, "gap_ms": 40})
        typing.start()
        try:
            sb.wait_until(lambda: gadget.bars(self.hwnd)[22]["rect"]["top"] < 22, 3, "bar 23 under the button")
            cross = sb.pixel(sb.screenshot(), *CROSS)[:3]
        finally:
            typing.join()
        self.assertTrue(close_to(cross, (0x4F, 0x7D, 0xB3)), f"the panel painted over the face: {cross}")
        sb.wait_until(lambda: all(b["rect"]["top"] == 118 for b in gadget.bars(self.hwnd)), 10, "bars at rest")
        # No bar left behind in the face, no cross composed over an earlier cross.
        again = sb.poll(lambda: (lambda face: face if face == first else None)(button_face()), 3) or button_face()
        differing = sum(a != b for a, b in zip(first, again))
        self.assertEqual(differing, 0, f"{differing} of {len(first)} pixels differ from the face before the bars rose")

    def test_click_closes_to_the_tray_and_the_tray_icon_brings_it_back(self):
        sb.click(*PILL)
        sb.wait_until(lambda: not sb.window_info(self.hwnd)["visible"], 5, "window hidden")
        self.assertIsNone(self.process.poll(), "the gadget ended instead of going to the tray")
        sb.click(*gadget.TRAY_ICON, double=True)
        info = sb.wait_until(lambda: (lambda i: i if i["visible"] else None)(sb.window_info(self.hwnd)), 5,
                             "window back from the tray")
        self.assertFalse(info["iconic"], "restored from the minimized state")
        self.assertEqual((info["rect"]["left"], info["rect"]["top"]), (1670, 880))


if __name__ == "__main__":
    unittest.main()
