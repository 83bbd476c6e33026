"""Only a drag across text asks for a capture. A framed window that notes
every Ctrl+C it gets: a click released 1, 2 or 3 px from its press, a drag
by the title bar, along the scroll bar or by the sizing border sends it no
Ctrl+C; a drag of 4 or 40 px across its text does. A terminal known by its
window class or by its program's name never gets one."""

import shutil
import time
import unittest

from tests.harness import sandbox as sb
from tests.harness.popup import StandinPopupTest

KEYLOGWIN = {"cls": "LorvaneKeyLogWin"}
SETTLED_S = 1.5  # the capture's settle, its wait for the copy and the put-back


class Geometry:
    """The fixture's 'ready' line: its window, client area and scroll bar."""

    def __init__(self, line):
        words = line.split()

        def numbers(name):
            return [int(w) for w in words[words.index(name) + 1:][:4]]
        self.window, self.client, self.scroll = numbers("window"), numbers("client"), numbers("scroll")


class Gestures(StandinPopupTest):

    def start_keylogwin(self, *args, exe=None, cls=KEYLOGWIN):
        """The fixture in front, fresh: (its window, its geometry, its notes)."""
        notes = sb.scratch_dir("keylog") / "notes.txt"
        notes.unlink(missing_ok=True)
        sb.start(exe or sb.fixture_exe("keylogwin"), sb.win_path(notes), *args)
        hwnd = sb.wait_window(**cls, visible=True, timeout=20)
        sb.wait_until(lambda: notes.exists() and "ready" in notes.read_text(), 10, "the fixture's geometry")
        time.sleep(0.3)
        return hwnd, Geometry(notes.read_text().splitlines()[0]), notes

    def ctrl_c_after(self, gesture, *args, exe=None, cls=KEYLOGWIN):
        """How many Ctrl+C the fixture got after this gesture (a function of its geometry)."""
        hwnd, geometry, notes = self.start_keylogwin(*args, exe=exe, cls=cls)
        try:
            x1, y1, x2, y2 = gesture(geometry)
            # A press and a release a few pixels apart is a click that jittered: one move between.
            sb.drag(x1, y1, x2, y2, steps=1 if abs(x2 - x1) + abs(y2 - y1) < 5 else 10)
            time.sleep(SETTLED_S)
            return notes.read_text().count("ctrl-c")
        finally:
            sb.post(hwnd, sb.WM_CLOSE)
            sb.wait_until(lambda: not sb.find_windows(**cls), 5, "the fixture gone")

    def test_only_a_drag_across_text_sends_ctrl_c(self):
        def on_text(dx, dy):
            return lambda g: (g.client[0] + 20, g.client[1] + 15, g.client[0] + 20 + dx, g.client[1] + 15 + dy)

        def title_bar(g):
            x, y = (g.window[0] + g.window[2]) // 2, (g.window[1] + g.client[1]) // 2
            return x, y, x + 60, y + 40

        def scroll_bar(g):
            x = (g.scroll[0] + g.scroll[2]) // 2
            return x, (g.scroll[1] + g.scroll[3]) // 2, x, (g.scroll[1] + g.scroll[3]) // 2 + 40

        def bottom_border(g):
            y = (g.client[3] + g.window[3]) // 2
            return (g.client[0] + g.client[2]) // 2, y, (g.client[0] + g.client[2]) // 2, y + 40

        rows = [
            ("a click released 1 px away", on_text(1, 0), 0),
            ("a click released 2 px away", on_text(0, 2), 0),
            ("a click released 3 px away", on_text(3, 0), 0),
            ("a drag by the title bar", title_bar, 0),
            ("a drag along the scroll bar", scroll_bar, 0),
            ("a resize by the border", bottom_border, 0),
            ("a 4 px drag across text", on_text(4, 0), 1),
            ("a 40 px drag across text", on_text(40, 0), 1),
        ]
        for what, gesture, expected in rows:
            with self.subTest(what):
                self.assertEqual(self.ctrl_c_after(gesture), expected)

    def test_a_terminal_known_by_class_or_program_gets_no_ctrl_c(self):
        def across(g):
            return g.client[0] + 20, g.client[1] + 15, g.client[0] + 200, g.client[1] + 15

        with self.subTest("window class KiTTY"):
            self.assertEqual(self.ctrl_c_after(across, "KiTTY", cls={"cls": "KiTTY"}), 0)
        with self.subTest("program alacritty.exe"):
            folder = sb.scratch_dir("alacritty")
            shutil.copy2(sb.fixture_exe("keylogwin"), folder / "alacritty.exe")
            self.assertEqual(self.ctrl_c_after(across, exe=folder / "alacritty.exe"), 0)
        with self.subTest("the same drag elsewhere"):
            self.assertEqual(self.ctrl_c_after(across), 1)


if __name__ == "__main__":
    unittest.main()
