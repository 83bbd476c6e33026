"""The selection hook kept alive. Windows removes a low-level hook that was
late too often and does not tell its owner; here the probe removes the
gadget's mouse hook from outside in the same silent way, and the mouse
moving unseen brings it back. A resume and an unlock, which the system
sends to every top-level window, install it again too. Each time a drag
across a word captures it afterwards. The gadget's hook installations are
read from its own Wine trace (trace+hook), so nothing of the gadget's is
there for the test alone.

Under Wine the cursor now and then jumps back to where the X server's
pointer was without any input the hook could see, which the gadget's check
takes for a lost hook: before each step the test waits until the gadget
has installed nothing for a while."""

import re
import time
import unittest

from tests.harness import sandbox as sb
from tests.harness.popup import StandinPopupTest, drag_across, popup_boxes, start_editwin

WM_POWERBROADCAST = 0x0218
PBT_APMRESUMESUSPEND = 0x0007
PBT_APMRESUMEAUTOMATIC = 0x0012
WM_WTSSESSION_CHANGE = 0x02B1
WTS_SESSION_UNLOCK = 0x8
SETTLED_S = 3.5  # the wake's gap and a check's period and quiet time with nothing installed
INSTALL = re.compile(r"NtUserSetWindowsHookEx WH_MOUSE_LL \S+ 0 -> (0x[0-9a-f]+)")


class HookKeptAlive(StandinPopupTest):
    ENV = {"WINEDEBUG": "-all,trace+hook"}

    def installs(self):
        """The gadget's mouse hooks, in the order it installed them."""
        return INSTALL.findall(self.process.log_path.read_text(errors="replace"))

    def settled_installs(self):
        """The installations so far, once none came for SETTLED_S."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            seen = len(self.installs())
            time.sleep(SETTLED_S)
            if len(self.installs()) == seen:
                return seen
        raise AssertionError("the gadget keeps installing its hook")

    def assert_installed_again(self, before, what):
        sb.wait_until(lambda: len(self.installs()) > before, 5, f"the hook installed again after {what}")
        time.sleep(0.5)
        self.assertEqual(len(self.installs()), before + 1, f"one installation after {what}")

    def assert_captures(self, word):
        editwin = start_editwin(word)
        try:
            drag_across(editwin)
            sb.wait_until(lambda: popup_boxes(self.popup)[2] == "translated " + word, 10, "the translation of " + word)
        finally:
            sb.post(editwin, sb.WM_CLOSE)
            sb.wait_until(lambda: not sb.find_windows(cls="LorvaneEditWin"), 5, "the edit window gone")

    def test_a_hook_removed_behind_its_back_is_installed_again_when_the_mouse_moves(self):
        sb.wait_until(self.installs, 5, "the gadget's mouse hook")
        before = self.settled_installs()
        self.assertTrue(sb.probe("unhook", int(self.installs()[-1], 16))["unhooked"])
        sb.move(300, 300)
        sb.move(340, 320)
        self.assert_installed_again(before, "the mouse moved unseen")
        self.assert_captures("again")

    def test_a_resume_or_an_unlock_installs_the_hook_again(self):
        rows = [
            ("a resume's two notices", "resumed",
             [(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC), (WM_POWERBROADCAST, PBT_APMRESUMESUSPEND)]),
            ("an unlock", "unlocked", [(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK)]),
        ]
        for what, word, notices in rows:
            with self.subTest(what):
                before = self.settled_installs()
                for message, wparam in notices:
                    sb.probe("broadcast-message", message, wparam, 0)
                self.assert_installed_again(before, what)
                self.assert_captures(word)


if __name__ == "__main__":
    unittest.main()
