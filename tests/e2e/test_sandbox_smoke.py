"""The Wine sandbox works: the probe sees and drives a known window, a synthesized
key reaches the reference poller, Chinese text arrives and renders, and the
harness's registry and process helpers tell the truth."""

import time
import unittest

from tests.harness import sandbox as sb

DUMMY = {"prop": "LorvaneDummy", "value": 0x4C56}
WM_GETTEXTLENGTH = 0x000E
BM_GETCHECK = 0x00F0


def setUpModule():
    sb.ensure_sandbox()


def start_dummy(*args):
    """Starts the fixture; there must be no other fixture window, or finding it would be ambiguous."""
    assert sb.find_windows(**DUMMY) == [], "a fixture window from before is still open"
    process = sb.start(sb.fixture_exe("dummywin"), *args)
    return process, sb.wait_window(**DUMMY, visible=True)


def close_dummy(process, hwnd):
    if process.poll() is None:
        sb.post(hwnd, sb.WM_CLOSE)
    return sb.process_exit_code(process, 10)


class DummyWindowTest(unittest.TestCase):
    """One fixture window, looked at from outside."""

    @classmethod
    def setUpClass(cls):
        sb.stop_all()
        cls.process, cls.hwnd = start_dummy()
        cls.info = sb.window_info(cls.hwnd)
        cls.kids = {c["id"]: c for c in sb.children(cls.hwnd)}

    @classmethod
    def tearDownClass(cls):
        close_dummy(cls.process, cls.hwnd)

    def test_find_matches_exactly(self):
        cases = [
            ({"prop": "LorvaneDummy", "value": 0x4C56}, [self.hwnd]),
            ({"prop": "LorvaneDummy"}, [self.hwnd]),
            ({"prop": "LorvaneDummy", "value": 0x4C57}, []),
            ({"prop": "NoSuchProp"}, []),
            ({"cls": "LorvaneDummyWin", "title": "键盘测试"}, [self.hwnd]),
            ({"cls": "lorvanedummywin"}, [self.hwnd]),
            ({"cls": "LorvaneDummyWin", "title": "键盘"}, []),
        ]
        for query, expected in cases:
            with self.subTest(**query):
                self.assertEqual(sb.find_windows(**query), expected)

    def test_window_info(self):
        rect = self.info["rect"]
        self.assertEqual((rect["left"], rect["top"], rect["width"], rect["height"]), (100, 100, 400, 240))
        cases = [("class", "LorvaneDummyWin"), ("text", "键盘测试"), ("visible", True), ("iconic", False),
                 ("topmost", True), ("alpha", 200), ("parent", 0), ("foreground", True)]
        for field, expected in cases:
            with self.subTest(field=field):
                self.assertEqual(self.info[field], expected)
        box = self.info["region"]["box"]
        self.assertEqual((box["width"], box["height"]), (400, 240))
        client = self.info["client"]
        self.assertTrue(rect["left"] < client["left"] and rect["top"] < client["top"], client)
        self.assertLessEqual(client["left"] + client["width"], rect["right"])

    def test_children(self):
        panel = self.kids[105]["hwnd"]
        # id: class, text, parent, rect in parent (None: left to the control), left/top in the window, shown
        cases = {
            101: ("Static", "键盘测试", self.hwnd, (20, 20, 200, 40), (20, 20), True),
            102: ("Static", "声音设置", self.hwnd, (20, 70, 200, 40), (20, 70), True),
            103: ("Button", "显示频谱", self.hwnd, (20, 120, 120, 20), (20, 120), True),
            106: ("ListBox", "", panel, (10, 10, 120, 60), (250, 30), False),
            107: ("ComboBox", "中译英", panel, (10, 80, 120, None), (250, 100), True),
        }
        for cid, (cls, text, parent, rect, in_top, shown) in cases.items():
            kid = self.kids[cid]
            with self.subTest(id=cid):
                self.assertEqual((kid["class"], kid["text"], kid["parent"]), (cls, text, parent))
                got = (kid["rect"]["left"], kid["rect"]["top"], kid["rect"]["width"], kid["rect"]["height"])
                self.assertEqual(got, tuple(g if want is None else want for g, want in zip(got, rect)))
                self.assertEqual((kid["rect_in_top"]["left"], kid["rect_in_top"]["top"]), in_top)
                self.assertEqual((kid["visible"], kid["style_visible"]), (shown, shown))
        self.assertEqual(self.kids[103]["check"], 1)
        self.assertEqual((self.kids[106]["count"], self.kids[106]["items"]), (2, ["Bird", "随机音乐"]))
        self.assertEqual((self.kids[107]["count"], self.kids[107]["selection"], self.kids[107]["items"]),
                         (3, 1, ["自动检测中英文", "中译英", "英译中"]))

    def test_send_returns_the_result(self):
        # Four GBK characters are eight bytes.
        self.assertEqual(sb.send(self.kids[101]["hwnd"], WM_GETTEXTLENGTH), 8)

    def test_chinese_glyphs_render(self):
        shot = sb.Png(sb.screenshot())
        client = self.info["client"]
        masks = []
        for cid in (101, 102):
            r = self.kids[cid]["rect_in_top"]
            left, top = client["left"] + r["left"], client["top"] + r["top"]
            masks.append(shot.dark_pixels(left, top, left + r["width"], top + r["height"]))
        for cid, mask in zip((101, 102), masks):
            with self.subTest(id=cid):
                self.assertGreater(len(mask), 300, "caption looks blank")
        # Missing glyphs draw the same box for every character: different texts must differ.
        self.assertNotEqual(masks[0], masks[1], "both texts render alike: boxes, not glyphs")

    def test_mouse_lands_where_asked(self):
        for x, y in [(0, 0), (1919, 1079), (333, 777), (961, 541)]:
            with self.subTest(x=x, y=y):
                self.assertEqual(sb.move(x, y), {"x": x, "y": y})

    def test_press_and_release_land_where_asked(self):
        # A check box toggles only when the button goes down and up on it.
        box = self.kids[103]
        check = box["hwnd"]
        left = self.info["client"]["left"] + box["rect_in_top"]["left"]
        middle = self.info["client"]["top"] + box["rect_in_top"]["top"] + box["rect_in_top"]["height"] // 2
        cases = [("click on it", lambda: sb.click(left + 6, middle), True),
                 ("drag along it", lambda: sb.drag(left + 4, middle, left + 60, middle), True),
                 ("drag off it", lambda: sb.drag(left + 6, middle, 900, 700), False)]
        for name, gesture, toggles in cases:
            with self.subTest(name):
                before = sb.send(check, BM_GETCHECK)
                gesture()
                changed = sb.poll(lambda: sb.send(check, BM_GETCHECK) != before, 1.0)
                self.assertEqual(bool(changed), toggles)


class DummyLifecycleTest(unittest.TestCase):
    """A fixture window of its own per case: drops and exit codes."""

    @classmethod
    def setUpClass(cls):
        sb.stop_all()

    def test_exit_code_after_wm_close(self):
        for args, expected in [((), 0), (("--exit-code", "7"), 7)]:
            with self.subTest(args=args):
                process, hwnd = start_dummy(*args)
                self.assertEqual(close_dummy(process, hwnd), expected)
                self.assertEqual(sb.find_windows(**DUMMY), [])

    def test_dropped_file_arrives(self):
        dropped = sb.scratch_dir("drop") / "背景 图片.png"
        dropped.write_bytes(b"\x89PNG")
        process, hwnd = start_dummy()
        self.addCleanup(close_dummy, process, hwnd)
        sb.drop(hwnd, 30, 40, dropped)
        caption = sb.wait_until(lambda: sb.window_info(hwnd)["text"].partition(" ")[2] and
                                sb.window_info(hwnd)["text"], 5.0, "drop handled")
        self.assertEqual(caption, "30,40 " + sb.win_path(dropped))


class RefPollerTest(unittest.TestCase):
    """A synthesized key press reaches a 10 ms GetAsyncKeyState poller."""

    @classmethod
    def setUpClass(cls):
        sb.stop_all()
        cls.folder = sb.scratch_dir("refpoller")
        cls.target = cls.folder / "ping.txt"
        cls.target.write_text("ping")

    def test_press_of_its_key_opens_the_file_once(self):
        with sb.FileOpenWatcher(self.folder) as watcher:
            process = sb.start(sb.refpoller_exe(), sb.VK["A"], sb.win_path(self.target))
            hwnd = sb.wait_window(cls="LorvaneRefPoller")
            time.sleep(0.1)  # its first poll forgets earlier presses

            other = sb.key("B")
            self.assertIsNone(watcher.wait_for("ping.txt", 0.3, since=other["down_us"] / 1e6), "other key counted")

            press = sb.key("A")
            down = press["down_us"] / 1e6
            opened = watcher.wait_for("ping.txt", 2.0, since=down)
            self.assertIsNotNone(opened, "the press was not seen")
            time.sleep(0.3)
            self.assertEqual(len([e for e in watcher.events_since(down) if e[0] == str(self.target)]), 1)

            sb.post(hwnd, sb.WM_CLOSE)
            self.assertEqual(sb.process_exit_code(process, 10), 0)

    def test_exit_codes(self):
        for args, expected in [(("--seconds", "1"), 0), (("--seconds", "x"), 2)]:
            with self.subTest(args=args):
                process = sb.start(sb.refpoller_exe(), sb.VK["A"], sb.win_path(self.target), *args)
                self.assertEqual(sb.process_exit_code(process, 15), expected)


class ProbeErrorTest(unittest.TestCase):
    def test_failures_exit_non_zero(self):
        cases = [(("info", 12345), 1, "not a window"),
                 (("wait-window", "--class", "NoSuchClass", "--timeout", "100"), 1, "time-out"),
                 (("frobnicate",), 2, "unknown command"),
                 (("find", "--prop", "A", "--class", "B"), 2, "exactly one"),
                 (("key", "500"), 2, "out of range")]
        for args, code, words in cases:
            with self.subTest(args=args):
                with self.assertRaises(sb.ProbeError) as caught:
                    sb.probe(*args)
                self.assertEqual(caught.exception.returncode, code)
                self.assertIn(words, caught.exception.stderr)


class RegistryTest(unittest.TestCase):
    KEY = r"HKEY_CURRENT_USER\Software\LorvaneSandboxSmoke"  # regedit /E wants the long root name

    def tearDown(self):
        sb.reg_delete(self.KEY)

    def test_values_round_trip(self):
        for name, value in [("dz", r"C:\users\背景 图片.jpg"), ("kj", "1"), ("空值", ""), ("pp", "a  b")]:
            with self.subTest(name=name):
                sb.reg_set(self.KEY, name, value)
                self.assertEqual(sb.reg_get(self.KEY, name), value)
        # Read back another way than reg.exe, so a symmetric mangling cannot pass.
        export = sb.scratch_dir("registry") / "export.reg"
        sb.wine("regedit.exe", "/E", sb.win_path(export), self.KEY)
        self.assertIn('"dz"="C:\\\\users\\\\背景 图片.jpg"', export.read_bytes().decode("utf-16"))

    def test_missing_values(self):
        self.assertIsNone(sb.reg_get(self.KEY, "absent"))
        self.assertFalse(sb.reg_delete(self.KEY, "absent"))
        sb.reg_set(self.KEY, "there", "x")
        self.assertTrue(sb.reg_delete(self.KEY, "there"))
        self.assertIsNone(sb.reg_get(self.KEY, "there"))


if __name__ == "__main__":
    unittest.main()
