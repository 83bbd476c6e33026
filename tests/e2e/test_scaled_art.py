"""The real gadget's skin at 144 DPI: the pictures drawn for 150 %, shown
pixel for pixel, so the skin's lines are one or two pixels wide and not the
ramp of a stretched 96-DPI bitmap (tests/harness/sharp_edges.py)."""

import unittest

from tests.harness import scaled_gadget, sharp_edges
from tests.harness import sandbox as sb


def setUpModule():
    sb.ensure_sandbox()


def matching_share(rows, picture_rows, width, height):
    """Share of the channel values of the window's top rows that are exactly
    the picture's (Wine's decoder and ImageMagick both use libjpeg here)."""
    close = 0
    for y in range(height):
        for x in range(width * 3):
            close += rows[y][x] == picture_rows[y][x]
    return close / (width * height * 3)


class At144Dpi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scaled_gadget.set_dpi(144)
        cls.process, hwnd = scaled_gadget.start_settled()
        cls.shot = scaled_gadget.capture(hwnd, sb.scratch_dir("shots") / "gadget-144.png")

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()
        scaled_gadget.set_dpi(96)

    def test_the_panel_shows_the_background_drawn_for_150_percent(self):
        width, height, rows = self.shot
        _, _, drawn = sharp_edges.decode(scaled_gadget.ART / "background@150.jpg")
        _, _, stretched = sharp_edges.decode(scaled_gadget.ART / "background.jpg", resize="150%")
        # The sky above the spectrum and the bottom bar; a few controls on it.
        # Here the background as drawn matches 96 % of the values, the 100 %
        # one stretched 64 %, the 100 % one as it is 20 %.
        top = min(height, sharp_edges.px(100, 150))
        self.assertGreater(matching_share(rows, drawn, width, top), 0.9)
        self.assertLess(matching_share(rows, stretched, width, top), 0.8)

    def test_the_bottom_bars_edge_is_a_sharp_line(self):
        width, height, rows = self.shot
        problems = scaled_gadget.bar_edge_problems(rows, width, height, 150)
        if problems is None:
            self.skipTest(f"the window is {width} x {height}: its layout is not scaled to 144 DPI")
        self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
