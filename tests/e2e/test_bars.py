"""The spectrum on the real window: a keystroke lifts the bars, which sink
back to rest within a few seconds."""

import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb


def setUpModule():
    sb.ensure_sandbox()


class Spectrum(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process, cls.hwnd = gadget.start()

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()

    def tops(self):
        return [b["rect"]["top"] for b in gadget.bars(self.hwnd)]

    def test_backspace_lifts_bar_23_and_the_bars_sink_back(self):
        self.assertEqual(self.tops(), [118] * 23)
        sb.key(gadget.VK_BACK)
        lifted = sb.wait_until(lambda: (lambda t: t if t[22] < 100 else None)(self.tops()), 2, "bar 23 lifted")
        self.assertLess(lifted[22], lifted[0], "the backspace ramp rises to the right")
        sb.wait_until(lambda: self.tops() == [118] * 23, 10, "all bars back at 118")


if __name__ == "__main__":
    unittest.main()
