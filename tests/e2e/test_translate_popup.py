"""划词(Q) in the real tray menu: the popup at the top of the screen, and a
word selected by a mouse drag in another program shown, labelled, sent to a
translation service of the test's own on 127.0.0.1 and its translation shown,
with the user's clipboard put back afterwards. Also what must start nothing:
a click, a drag over nothing copyable, a drag in a console, a second drag
while a capture runs."""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import (CONSOLE, EDITWIN, POPUP, StandinPopupTest, clipboard_content, drag_across,
                                 popup_boxes, rect, start_editwin)


class TranslatePopup(StandinPopupTest):

    def tearDown(self):
        for hwnd in sb.find_windows(**EDITWIN) + sb.find_windows(**CONSOLE):
            sb.post(hwnd, sb.WM_CLOSE)
        time.sleep(0.3)

    def boxes(self):
        return popup_boxes(self.popup)

    def test_the_popup_opens_at_the_top_of_the_screen_and_only_once(self):
        self.assertEqual(rect(self.popup), (gadget.SCREEN_W - 350, 0, 245, 84))
        info = sb.window_info(self.popup)
        self.assertEqual(info["alpha"], 220)
        self.assertEqual(info["owner"], 0)
        gadget.choose_translate()
        time.sleep(0.5)
        self.assertEqual(sb.find_windows(**POPUP), [self.popup])

    def test_the_strips_the_label_and_the_picture_beside_the_translate_picture_move_the_popup(self):
        # Points of 图片框1, 图片框2, 透明标签1 and 图片框4, relative to the popup.
        grips = {"title strip": (60, 4), "picture": (222, 24), "label": (150, 46), "result strip": (3, 70)}
        for what, (x, y) in grips.items():
            with self.subTest(what):
                left, top, _, _ = rect(self.popup)
                sb.drag(left + x, top + y, left + x - 200, top + y + 150)
                sb.wait_until(lambda: rect(self.popup)[:2] == (left - 200, top + 150), 5, "the moved popup")
                sb.drag(left + x - 200, top + y + 150, left + x, top + y)
                sb.wait_until(lambda: rect(self.popup)[:2] == (left, top), 5, "the popup moved back")

    def test_a_dragged_word_is_translated_and_the_clipboard_comes_back(self):
        contents = {
            "text": ["--text", "the user's text"],
            "bitmap": ["--bitmap", "4,3,0x3366cc"],
            "files and a private format": ["--files", r"C:\a.txt;C:\b c.doc",
                                           "--private", "Lorvane E2E Private=00ff10fe"],
        }
        for n, (what, put) in enumerate(contents.items()):
            with self.subTest(what):
                word = "word%d" % n
                editwin = start_editwin(word)
                sb.probe("clip-put", *put)
                before = clipboard_content()
                drag_across(editwin)
                shown = sb.poll(lambda: self.boxes() == (word, "翻译: " + word, "translated " + word), 10)
                self.assertTrue(shown, "popup shows %r" % (self.boxes(),))
                self.assertIn(("/transcontent", word), self.service.queries)
                self.assertEqual(clipboard_content(), before)
                sb.post(editwin, sb.WM_CLOSE)
                time.sleep(0.3)

    def test_a_double_click_on_the_result_copies_all_of_it(self):
        editwin = start_editwin("copyme")
        drag_across(editwin)
        sb.wait_until(lambda: self.boxes()[2] == "translated copyme", 10, "the translation")
        result = [c for c in sb.children(self.popup) if c["class"].lower() == "edit"][-1]["rect"]
        popup_left, popup_top, _, _ = rect(self.popup)
        x = popup_left + result["left"] + 20
        sb.click(x, popup_top + 38 + result["top"] + 10, double=True)
        sb.wait_until(lambda: sb.probe("clipboard")["text"] == "translated copyme", 5, "the copied result")

    def test_a_click_or_a_double_click_starts_nothing(self):
        editwin = start_editwin("clicked")
        sb.probe("clip-put", "--text", "kept")
        before, queries, sequence = self.boxes(), len(self.service.queries), sb.probe("clipboard")["sequence"]
        left, top, _, height = rect(editwin)
        sb.click(left + 40, top + height // 2)
        sb.click(left + 40, top + height // 2, double=True)
        time.sleep(1.0)
        self.assertEqual(self.boxes(), before)
        self.assertEqual(len(self.service.queries), queries)
        self.assertEqual(sb.probe("clipboard")["sequence"], sequence)

    def test_a_drag_over_nothing_copyable_changes_nothing(self):
        editwin = start_editwin("")
        sb.probe("clip-put", "--text", "kept")
        before, queries, sequence = self.boxes(), len(self.service.queries), sb.probe("clipboard")["sequence"]
        drag_across(editwin)
        time.sleep(1.0)
        self.assertEqual(self.boxes(), before)
        self.assertEqual(len(self.service.queries), queries)
        self.assertEqual(sb.probe("clipboard")["sequence"], sequence, "the user's clipboard was rewritten")

    def test_a_second_drag_during_a_capture_is_dropped(self):
        editwin = start_editwin("twice")
        sb.probe("clip-put", "--text", "mine")
        drag_across(editwin, steps=2, step_ms=5, repeat=2, gap=20)
        sb.wait_until(lambda: self.boxes()[0] == "twice", 10, "the captured word")
        time.sleep(1.0)
        self.assertEqual(self.service.queries.count(("/transcontent", "twice")), 1)
        self.assertEqual(sb.probe("clipboard")["text"], "mine")

    def test_a_console_in_front_gets_no_ctrl_c(self):
        notes = sb.scratch_dir("ctrlc") / "notes.txt"
        notes.unlink(missing_ok=True)
        sb.start("wineconsole", sb.fixture_exe("ctrlcwatch"), sb.win_path(notes))
        console = sb.wait_window(**CONSOLE, visible=True, timeout=20)
        sb.wait_until(lambda: notes.exists() and "ready" in notes.read_text(), 10, "the console program")
        left, top, width, height = rect(console)
        sb.drag(left + 40, top + height // 2, left + width // 2, top + height // 2)
        time.sleep(1.0)
        self.assertEqual(sb.foreground()["class"], "WineConsoleClass")
        self.assertNotIn("ctrl-c", notes.read_text())


if __name__ == "__main__":
    unittest.main()
