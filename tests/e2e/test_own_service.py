"""The whole road of a translation as the release runs it: the gadget and
our translation service side by side in one folder, 划词(Q) starting the
service on a port of its own (nothing stored in "fy"), dragged words answered
from the dictionary in both directions and as paragraphs, and the service
gone when the gadget exits."""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import EDITWIN, POPUP, popup_boxes, rect, start_editwin
from tests.harness.release import service_processes, start_with_own_service


class OwnService(unittest.TestCase):
    """A gadget of each test's own: one test ends it."""

    def setUp(self):
        self.process, self.main = start_with_own_service()
        gadget.choose_translate()
        self.popup = sb.wait_window(**POPUP, visible=True, timeout=20)

    def tearDown(self):
        for hwnd in sb.find_windows(**EDITWIN):
            sb.post(hwnd, sb.WM_CLOSE)
        time.sleep(0.3)
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")

    def translate(self, source, expected=None):
        """Drags over source in a fresh edit window; the popup's boxes once
        the result box shows expected, or else anything new."""
        before = popup_boxes(self.popup)[2]
        arrived = (lambda result: result == expected) if expected else (lambda result: result and result != before)
        editwin = start_editwin(source)
        left, top, width, height = rect(editwin)
        sb.probe("drag", left + 3, top + height // 2, left + width - 20, top + height // 2)
        # The first request also waits for the service to start and load its dictionary.
        # The source box is read again until it shows the source: a read the
        # gadget does not answer within the probe's bound reads as empty.
        try:
            return sb.wait_until(
                lambda: (lambda b: b if arrived(b[2]) and b[0] == source else None)(popup_boxes(self.popup)), 30,
                f"the translation of {source}, beside it")
        finally:
            sb.post(editwin, sb.WM_CLOSE)

    def test_a_word_either_way_and_sentences_are_answered_from_the_dictionary(self):
        cases = [("dog", "狗; 犬; 狗子"), ("你好", "hello; hi"), ("I love books. Dogs run!", "我爱书。\r\n\r\n狗跑！\r\n\r\n")]
        for source, expected in cases:
            with self.subTest(source):
                self.assertEqual(self.translate(source, expected), (source, "翻译: " + source, expected))
        self.assertEqual(len(service_processes()), 1, "one service, started by the gadget")

    def test_the_service_ends_with_the_gadget(self):
        # A translation has the gadget start its service.
        self.assertEqual(self.translate("cat")[0], "cat")
        self.assertEqual(len(service_processes()), 1, "one service, started by the gadget")
        self.assertEqual(gadget.exit_through_menu(self.process), 0)
        sb.wait_until(lambda: not service_processes(), 10, "the service gone with the gadget")


if __name__ == "__main__":
    unittest.main()
