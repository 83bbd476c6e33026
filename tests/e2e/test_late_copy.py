"""A copy that comes late never takes the user's clipboard. The edit window
copies its selection 10, 150, 400 or 900 ms after the gadget's Ctrl+C: the
capture waits for the clipboard to change (up to a second), shows the word,
and the user's clipboard (text, a bitmap, a private format) is exactly what
it was before, also when the copy lands after it was put back. The user's
own Ctrl+C after a capture, from the keyboard, is never undone. A clipboard
owner whose delay-rendered format takes 3 s to render neither holds the
capture up nor loses the user's other formats."""

import subprocess
import time
import unittest

from tests.harness import sandbox as sb
from tests.harness.popup import StandinPopupTest, clipboard_content, drag_across, popup_boxes, start_editwin

COPY_WAIT_S = 1.0  # the capture's bound on the copy
WATCH_S = 1.0  # its watch for a copy after the restore
SLOW_OWNER = {"cls": "LorvaneSlowOwner"}


class LateCopy(StandinPopupTest):

    def test_a_late_copy_is_shown_and_the_users_clipboard_comes_back(self):
        user = ["--text", "the user's text", "--bitmap", "4,3,0x3366cc", "--private", "Lorvane E2E Private=00ff10fe"]
        for delay_ms in (10, 150, 400, 900):
            with self.subTest(delay_ms=delay_ms):
                word = f"late{delay_ms}"
                editwin = start_editwin(word, copy_delay_ms=delay_ms)
                sb.probe("clip-put", *user)
                before = clipboard_content()
                dragged = drag_across(editwin)
                sb.wait_until(lambda: popup_boxes(self.popup)[:2] == (word, "翻译: " + word), 10, f"{word} shown")
                # The copy, the restore and the watch after it are over.
                time.sleep(max(0.0, dragged + delay_ms / 1000 + WATCH_S + 0.8 - time.monotonic()))
                self.assertEqual(clipboard_content(), before)
                sb.post(editwin, sb.WM_CLOSE)

    def test_the_users_own_ctrl_c_after_a_capture_stays(self):
        for after_s in (0.3, 0.6, 1.2):
            with self.subTest(after_s=after_s):
                word = f"mine{int(after_s * 10)}"
                editwin = start_editwin(word, copy_delay_ms=0)
                try:
                    sb.probe("clip-put", "--text", "the user's text")
                    dragged = drag_across(editwin)
                    sb.wait_until(lambda: popup_boxes(self.popup)[:2] == (word, "翻译: " + word), 10, f"{word} shown")
                    time.sleep(max(0.0, dragged + after_s - time.monotonic()))
                    # xdotool's keys reach Wine as a keyboard's, not as injected input.
                    subprocess.run(["xdotool", "key", "--delay", "60", "ctrl+c"], check=True, timeout=10)
                    time.sleep(2.0)
                    self.assertEqual(clipboard_content()["text"], word, "the user's copy was undone")
                finally:
                    sb.post(editwin, sb.WM_CLOSE)

    def test_an_owner_that_renders_for_3_s_holds_up_neither_the_capture_nor_the_users_formats(self):
        editwin = start_editwin("owner", copy_delay_ms=0)
        slow = sb.start(sb.fixture_exe("slowowner"), 3000)
        owner = sb.wait_window(**SLOW_OWNER, timeout=20)
        # Not through the probe: reading the clipboard would render the slow format.
        sb.wait_until(lambda: "ready" in slow.log_path.read_text(errors="replace"), 10, "the slow owner's clipboard")
        shown_before = popup_boxes(self.popup)
        dragged = drag_across(editwin)
        # The save waits for the owner's render at most its budget; then the
        # capture is given up without a Ctrl+C, leaving the clipboard as it is.
        time.sleep(1.5)
        self.assertEqual(popup_boxes(self.popup), shown_before, "a capture went on past its budget")
        # The owner renders once (for the helper that asked), then answers again.
        self.assertEqual(sb.probe("send", owner, 0, 0, 0, "--timeout", 5000)["result"], 0)
        self.assertLess(time.monotonic() - dragged, 6.0)
        seen = clipboard_content()
        self.assertEqual(seen["text"], "slow owner text")
        self.assertEqual(seen["formats"].get("Lorvane E2E Plain"), "01020304")
        # Rendered by now, the same clipboard is saved and comes back whole.
        before = clipboard_content()
        drag_across(editwin)
        sb.wait_until(lambda: popup_boxes(self.popup)[:2] == ("owner", "翻译: owner"), 10, "owner shown")
        time.sleep(WATCH_S + 0.5)
        self.assertEqual(clipboard_content(), before)
        self.assertEqual(before["formats"].get("Lorvane E2E Delayed"), "de1aed")
        sb.post(editwin, sb.WM_CLOSE)
        sb.post(owner, sb.WM_CLOSE)


if __name__ == "__main__":
    unittest.main()
