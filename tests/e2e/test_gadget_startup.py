"""Start-up seen from outside: one instance, its window in the lower right
corner with the designed controls, and the settings read back at start."""

import unittest
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb


def setUpModule():
    sb.ensure_sandbox()


def clear_settings():
    for name in ("dz", "kj", "pp"):
        sb.reg_delete(sb.GADGET_KEY, name)


class StartedGadget(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sb.stop_all()
        clear_settings()
        cls.process, cls.hwnd = gadget.start(clean=False)
        cls.info = sb.window_info(cls.hwnd)
        cls.kids = sb.children(cls.hwnd)

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()

    def test_window_sits_in_the_lower_right_corner(self):
        rect = self.info["rect"]
        self.assertEqual((rect["left"], rect["top"]), (1670, 880))
        self.assertEqual((rect["width"], rect["height"]), (251, 168))
        self.assertEqual(self.info["alpha"], 200)
        self.assertEqual(self.info["region"]["box"]["right"], 251)

    def test_controls_stand_where_designed(self):
        panel = gadget.main_panel(self.hwnd)
        self.assertEqual((panel["rect"]["width"], panel["rect"]["height"]), (251, 171))
        for k, bar in enumerate(gadget.bars(self.hwnd), start=1):
            with self.subTest(bar=k):
                self.assertEqual((bar["rect"]["left"], bar["rect"]["top"]), (10 * k, 118))
        self.assertEqual(gadget.painted_bars(self.hwnd), 23)
        settings = [c for c in self.kids if c["parent"] == self.hwnd and c["rect"]["left"] == 264]
        self.assertEqual(len(settings), 1)
        self.assertEqual(settings[0]["rect"]["top"], 6)
        about_text = [c for c in self.kids if c["text"].startswith("《Lorvane》")]
        self.assertEqual(len(about_text), 1)
        self.assertFalse(about_text[0]["style_visible"])
        about_picture = [c for c in self.kids if c["class"] == "LorvaneImageButton" and c["rect"]["width"] == 96]
        self.assertEqual(len(about_picture), 1)
        self.assertFalse(about_picture[0]["style_visible"])
        captions = {c["text"] for c in self.kids if c["style_visible"]}
        self.assertLessEqual({"Lorvane", "主菜单", "关于", "开机启动", "显示频谱", "检测更新", "软件设置", "返回"},
                             captions)

    def test_second_start_restores_the_first_and_ends_with_code_0(self):
        sb.post(self.hwnd, gadget.WM_SYSCOMMAND, gadget.SC_MINIMIZE, 0)
        sb.wait_until(lambda: sb.window_info(self.hwnd)["iconic"], 5, "first window minimized")
        tray_before = sb.screenshot()
        # A program that makes nothing of its own, watched the same way.
        bare = sb.run_watch(sb.probe_exe(), "screen")
        second = sb.run_watch(sb.lorvane_exe(), timeout=15)
        self.assertTrue(second["ended"], second)
        self.assertEqual(second["exit_code"], 0)
        # It left before building anything: no window, shown or not, and no
        # thread beyond those of any program.
        self.assertEqual(second["windows"], 0, second)
        self.assertLessEqual(second["threads"], bare["threads"], (second, bare))
        info = sb.wait_until(lambda: (lambda i: i if not i["iconic"] else None)(sb.window_info(self.hwnd)), 5,
                             "first window restored")
        self.assertTrue(info["visible"])
        self.assertEqual(sb.find_windows(**gadget.MARKER), [self.hwnd])
        self.assertEqual(sb.foreground()["hwnd"], self.hwnd)
        # No second icon appeared in the notification area.
        tray_after = sb.screenshot()
        before, after = sb.Png(tray_before), sb.Png(tray_after)
        for x in range(1700, 1920, 4):
            self.assertEqual(before.pixel(x, 1070), after.pixel(x, 1070), f"tray changed at x={x}")


class SettingsAtStart(unittest.TestCase):
    """Registry values written before a start, read back by that start."""

    def setUp(self):
        sb.stop_all()
        clear_settings()

    def tearDown(self):
        sb.stop_all()
        clear_settings()

    def start_and_read(self):
        self.process, hwnd = gadget.start(clean=False)
        return hwnd, sb.children(hwnd)

    def check_box(self, kids, caption):
        return next(c for c in kids if c["text"] == caption)["check"]

    def test_flags(self):
        run_key = r"Software\Microsoft\Windows\CurrentVersion\Run"
        our_entry = f'"{sb.win_path(sb.lorvane_exe())}" start'
        # Task Manager's Startup tab, as it writes it: a state byte (02/06 enabled,
        # 03/07 disabled) and the time it was disabled.
        approved_key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
        disabled, enabled = "03000000" + "A0B1C2D3E4F5A6B7", "02" + "00" * 11
        # 开机启动 shows the Run entry that starts this exe, not "kj", unless
        # the Startup tab disabled it.
        cases = [
            ({"kj": "1"}, None, None, 0, True),
            ({}, our_entry, None, 1, True),
            ({}, our_entry, disabled, 0, True),
            ({}, our_entry, enabled, 1, True),
            ({}, our_entry, "FF", 1, True),  # no state byte it knows: nothing disables the entry
            ({"kj": "yes"}, None, None, 0, True),
            ({"pp": "0"}, None, None, 0, True),
            ({"pp": "1"}, None, None, 0, False),
        ]
        for values, run_entry, approval, startup_checked, bars_shown in cases:
            with self.subTest(**values, run=run_entry, approval=approval):
                sb.stop_all()
                clear_settings()
                sb.reg_delete(run_key, "qelm")
                sb.wine("reg.exe", "delete", approved_key, "/v", "qelm", "/f")
                for name, value in values.items():
                    sb.reg_set(sb.GADGET_KEY, name, value)
                if run_entry:
                    sb.reg_set(run_key, "qelm", run_entry)
                    self.addCleanup(sb.reg_delete, run_key, "qelm")
                if approval:
                    done = sb.wine("reg.exe", "add", approved_key, "/v", "qelm", "/t", "REG_BINARY", "/d", approval,
                                   "/f")
                    self.assertEqual(done.returncode, 0, done.stdout)
                    self.addCleanup(sb.wine, "reg.exe", "delete", approved_key, "/v", "qelm", "/f")
                hwnd, kids = self.start_and_read()
                self.assertEqual(self.check_box(kids, "开机启动"), startup_checked)
                self.assertEqual(self.check_box(kids, "显示频谱"), 1 if bars_shown else 0)
                self.assertEqual(gadget.painted_bars(hwnd), 23 if bars_shown else 0)

    def test_background_follows_dz_and_falls_back_when_the_file_is_gone(self):
        folder = sb.scratch_dir("backgrounds")
        picture = Path(folder) / "red.bmp"
        picture.write_bytes(gadget.red_bmp(260, 180))
        sb.reg_set(sb.GADGET_KEY, "dz", sb.win_path(picture))
        self.start_and_read()
        spot = (1670 + 120, 880 + 70)
        # Decoded off the user-interface thread: it shows a moment after the window.
        sb.wait_until(lambda: sb.pixel(sb.screenshot(), *spot)[:3] == (255, 0, 0), 5, "the picture from dz")

        sb.stop_all()
        picture.unlink()
        self.start_and_read()
        self.assertNotEqual(sb.pixel(sb.screenshot(), *spot)[:3], (255, 0, 0))


if __name__ == "__main__":
    unittest.main()
