"""The gadget under three ANSI code pages (Wine with LANG zh_CN: 936, en_US:
1252, ja_JP: 932), read from another process with the wide functions: the
settings panel, the organizer's confirmation and the popup show the designs'
Chinese in every row, the labels draw glyphs as under 936, and the tray menu
looks exactly like one built with AppendMenuW from the design's captions
(Wine cannot read another process's menu). Under en_US a table of selections
in a Unicode edit window reaches a stand-in service as its exact UTF-8, and a
double-click on the result box puts the shown translation on the clipboard
as CF_UNICODETEXT."""

import time
import unittest
import urllib.parse

from tests.harness import gadget, screen_compare
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP, drag_across, popup_boxes, rect, start_editwin
from tests.harness.rows import RowsTest
from tests.harness.standin_service import Reply, StandinService, translation

LOCALES = ["zh_CN.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"]  # zh_CN first: it also restores the prefix
PANEL_TEXTS = {"Lorvane", "主菜单", "关于", "软件设置", "开机启动", "显示频谱", "检测更新", "返回"}
CONFIRM = ("提示信息", "是否开始整理桌面文件?")
POPUP_TEXTS = {"翻译:", "读声", "静音"}
SELECTIONS = ["中文", "😀", "한글", "ｶﾀｶﾅ", "word", "中国かなLatinß😀"]  # the last fits the field whole
REPLY = "饮用水"
MESSAGE_BOX = {"cls": "#32770"}
MENU = {"cls": gadget.MENU}
IDNO = 7
VK_ESCAPE = 0x1B
TTM_POP = 0x041C
AWAY = (1000, 500)  # a point of the screen where nothing of the gadget or its menu is


def env_of(locale):
    return {"LANG": locale, "LC_ALL": locale}


def steady_shot(hwnd, timeout=5):
    """The window's pixels once two shots 0.3 s apart agree: a menu still
    drawing, or something passing over it, does not count."""
    time.sleep(0.3)
    shot, deadline = screen_compare.window_region(hwnd), time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.3)
        again = screen_compare.window_region(hwnd)
        if again == shot:
            return shot
        shot = again
    return shot


def close_tooltips():
    """A tooltip of the tray icon that came up while the menu opened stays:
    the menu holds the mouse, so the icon never sees it leave. It is closed."""
    for tooltip in sb.find_windows(cls="tooltips_class32"):
        if sb.window_info(tooltip)["visible"]:
            sb.send(tooltip, TTM_POP)


def colour_runs(row):
    """One row of pixels as (colour, length) runs, to show where two rows differ."""
    runs = []
    for i in range(0, len(row), 3):
        colour = row[i:i + 3].hex()
        if runs and runs[-1][0] == colour:
            runs[-1][1] += 1
        else:
            runs.append([colour, 1])
    return runs


def raw_query(body):
    """The query value's bytes exactly as the body carries them, escapes undone."""
    for field in body.split(b"&"):
        if field.startswith(b"query="):
            return urllib.parse.unquote_to_bytes(field[len(b"query="):])
    return None


class AnyCodePage(RowsTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.service = StandinService(lambda request: Reply(body=translation(REPLY)))
        sb.reg_set(sb.GADGET_KEY, "fy", cls.service.address)
        cls.reference_labels = None

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        sb.probe("screen")  # a zh_CN process puts the prefix's code pages back
        cls.service.close()

    def test_the_designs_texts_under_every_code_page(self):
        self.run_rows(LOCALES, self.run_row)

    def run_row(self, locale):
        env = env_of(locale)
        reference_menu = self.reference_menu(env)
        process, main = gadget.start(clean=False, env=env)
        kids = sb.children(main)
        self.assertLessEqual(PANEL_TEXTS, {c["text"] for c in kids})
        self.check_labels_draw_glyphs(main, kids)
        self.check_tray_menu(reference_menu)
        self.check_organizer_confirmation()
        gadget.choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        self.assertLessEqual(POPUP_TEXTS, {c["text"] for c in sb.children(popup)})
        if locale.startswith("en_US"):
            self.check_selections(popup, env)
        self.assertEqual(gadget.exit_through_menu(process), 0)

    def check_labels_draw_glyphs(self, main, kids):
        """主菜单 and 关于 look as under code page 936: glyphs, not boxes."""
        window = sb.window_info(main)["rect"]
        shots = []
        for caption in ("主菜单", "关于"):
            r = next(c for c in kids if c["text"] == caption)["rect_in_top"]
            shots.append(screen_compare.region(window["left"] + r["left"], window["top"] + r["top"],
                                               r["width"], r["height"]))
        if self.reference_labels is None:
            type(self).reference_labels = shots
        self.assertEqual(shots, self.reference_labels, "the labels look as under code page 936")

    def reference_menu(self, env):
        """The AppendMenuW menu as it shows where the gadget's opens, taken
        before the gadget starts, so that nothing of the gadget is on the screen."""
        sb.move(*AWAY)
        x, y = gadget.TRAY_ICON
        reference = sb.start(sb.fixture_exe("refmenu"), x, y, 30000, env=env)
        menu = sb.wait_window(**MENU, visible=True, timeout=20)
        shot = steady_shot(menu)
        sb.key(VK_ESCAPE)
        self.assertEqual(sb.process_exit_code(reference, 15), 0)
        self.assertGreater(screen_compare.distinct_colours(shot), 2, "the reference menu shows text")
        return shot

    def check_tray_menu(self, expected):
        gadget.open_tray_menu()
        menu = sb.wait_window(**MENU, visible=True, timeout=5)
        sb.move(*AWAY)  # off the tray icon, whose tooltip would cover the menu
        close_tooltips()
        time.sleep(0.6)  # past a tooltip's delay from when the mouse rested on the icon
        close_tooltips()
        shown = steady_shot(menu)
        sb.key(VK_ESCAPE)
        sb.wait_until(lambda: not sb.find_windows(**MENU, visible=True), 5, "the tray menu closed")
        gadget.park()
        self.assertEqual(len(shown), len(expected), "the tray menu has the AppendMenuW one's height")
        differing = [y for y, (a, b) in enumerate(zip(shown, expected)) if a != b]
        self.assertFalse(differing, "the tray menu looks like the AppendMenuW one; rows %s differ, the first "
                         "from %s to %s" % (differing[:1] and (differing[0], differing[-1]),
                                            differing and colour_runs(shown[differing[0]]),
                                            differing and colour_runs(expected[differing[0]])))

    def check_organizer_confirmation(self):
        gadget.choose_organize_desktop()
        box = sb.wait_window(**MESSAGE_BOX, visible=True, timeout=10)
        title = sb.window_info(box)["text"]
        texts = [c["text"] for c in sb.children(box)]
        sb.post(box, sb.WM_COMMAND, IDNO)
        sb.wait_until(lambda: not sb.find_windows(**MESSAGE_BOX, visible=True), 5, "the confirmation closed")
        self.assertEqual(title, CONFIRM[0])
        self.assertIn(CONFIRM[1], texts)

    def check_selections(self, popup, env):
        for text in SELECTIONS:
            with self.subTest(selection=text):
                editwin = start_editwin(text, env=env)
                before = len(self.service.requests)
                drag_across(editwin)
                sb.wait_until(lambda: len(self.service.requests) > before, 10, "the request")
                self.assertEqual(raw_query(self.service.requests[-1].body), text.encode("utf-8"))
                sb.wait_until(lambda: popup_boxes(popup) == (text, "翻译: " + text, REPLY), 10, "the popup")
                sb.post(editwin, sb.WM_CLOSE)
        result = [c for c in sb.children(popup) if c["class"].lower() == "edit"][-1]["rect"]
        left, top, _, _ = rect(popup)
        sb.click(left + result["left"] + 20, top + 38 + result["top"] + 10, double=True)
        sb.wait_until(lambda: sb.probe("clipboard")["unicode"] == REPLY, 5, "the copied translation")


if __name__ == "__main__":
    unittest.main()
