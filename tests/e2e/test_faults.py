"""Faults of the real gadget made from outside, the way they happen to users:
a translation service that is down, silent past the client's time-out,
dripping bytes, answering garbage or 20 MB; a 3 GB file dropped as the
background; the tray icon lost by the shell and the shell's "TaskbarCreated"
after it; the notification area missing at start and coming later; a second
and a third start while the first is busy; WM_CLOSE again and again, then a
new start.

After each fault the gadget must answer WM_NULL (SendMessageTimeout through
`lvprobe watch`), and the normal thing must work again afterwards. Memory is
the Linux side's resident set of the gadget's process (VmRSS, and VmHWM for
the peak)."""

import json
import os
import socket
import subprocess
import sys
import threading
import time
import unittest
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.standin_service import ZH_TO_EN, Reply, translation
from tests.harness.popup import StandinPopupTest, drag_across, popup_boxes, start_editwin, start_with_standin_popup

TRAY_BOX = (1898, 1060, 1920, 1080)  # around the first notification-area icon
WM_SYSCOMMAND, SC_MINIMIZE, SC_CLOSE, SC_RESTORE = 0x0112, 0xF020, 0xF060, 0xF120
WS_EX_TOOLWINDOW, WS_EX_APPWINDOW = 0x80, 0x40000
CLOSE_BUTTON = (1670 + 221 + 4, 880 + 2 + 10)  # inside 按钮2's pill, left of the cross
TRAY_RETRY_S = 2
HUGE_REPLY_BYTES = 20 * 1024 * 1024


def setUpModule():
    sb.ensure_sandbox()


def memory_kb(pid):
    """(resident now, resident at its peak) of a Linux process, in KiB."""
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in line)
    return int(status["VmRSS"].split()[0]), int(status["VmHWM"].split()[0])


def assert_answers(test, hwnd, seconds=1):
    """WM_NULL sent every 250 ms for `seconds`: every one answered within 5 s."""
    out = sb.wine(sb.probe_exe(), "watch", hwnd, "--seconds", seconds, "--interval", 250).stdout
    lines = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    test.assertTrue(lines, "no WM_NULL was sent: the window is gone")
    test.assertEqual([w for w in lines if not w["answered"]], [], "WM_NULL went unanswered")
    return max(w["latency_us"] for w in lines) / 1000


def screen_box(left, top, right, bottom):
    """{(x, y): (r, g, b)} of a box of the screen (a grab of that box alone: whole
    screenshots take a second each to decode)."""
    path = sb.scratch_dir("faults") / "box.png"
    subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root", "-crop",
                    f"{right - left}x{bottom - top}+{left}+{top}", "+repage", f"PNG24:{path}"],
                   stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
    png = sb.Png(path)
    return {(x, y): png.pixel(x - left, y - top) for x in range(left, right) for y in range(top, bottom)}


def tray_pixels():
    return screen_box(*TRAY_BOX)


def changed(a, b):
    return sum(a[p] != b[p] for p in a)


def report(text):
    print(f"faults: {text}", file=sys.stderr)


class TranslationServiceFaults(StandinPopupTest):
    """One gadget with its popup open; each word dragged over in an edit
    window is a request the stand-in service answers as the word's plan
    says, and any other word with "translated <word>". A request that fails
    leaves the result box as it was (translate/translation_request.cpp): the
    source box and the label show the new word, the result the last good
    translation."""

    PLANS = {
        "garbage": Reply(body=bytes(range(256)) * 16),
        "refused": Reply(500, b"error: busy"),
        "dropped": Reply(drop=True),
        # A reply of the right form, 20 MB long: past the client's 16 MB bound.
        "huge": Reply(body=(ZH_TO_EN + ',"dst":"').encode() + b"h" * HUGE_REPLY_BYTES + b'"}'),
        # Nothing at all for longer than the client's 18 s time-out.
        "silent": Reply(delay=40),
        # Two bytes every half second of a 260-byte reply: 65 s, past the client's 60 s bound.
        "dripping": Reply(body=translation("d" * 200), drip=(2, 0.5)),
        # A good reply in four-byte drips, 2 s in all: it must arrive whole.
        "trickled": Reply(body=translation("trickled in"), drip=(4, 0.1)),
    }

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        gadget.park(cls.main)
        cls.pid = gadget.gadget_pid()

    def request(self, word):
        """Drags over word in an edit window of its own; returns once the popup took it."""
        editwin = start_editwin(word)
        drag_across(editwin)
        sb.wait_until(lambda: popup_boxes(self.popup)[:2] == (word, "翻译: " + word), 10, f"{word} captured")
        sb.post(editwin, sb.WM_CLOSE)
        gadget.park()

    def translated(self, word):
        self.request(word)
        sb.wait_until(lambda: popup_boxes(self.popup)[2] == "translated " + word, 10, f"{word} translated")

    def asked(self, word):
        return sum(r.query == word for r in self.service.requests)

    def exchange(self, word):
        return next(r for r in reversed(self.service.requests) if r.query == word)

    def test_failed_requests_leave_the_last_translation_and_the_next_one_shows(self):
        closed_port = free_port("127.0.0.2")
        self.translated("first")
        last_good = "first"
        for fault in ["down", "garbage", "refused", "dropped", "huge"]:
            with self.subTest(fault):
                rss_before, _ = memory_kb(self.pid)
                if fault == "down":
                    # Not 127.0.0.1 or localhost: the gadget starts no service of its own for it.
                    sb.reg_set(sb.GADGET_KEY, "fy", closed_port)
                    gadget.choose_translate()
                    self.request(fault)
                    time.sleep(1.0)
                    sb.reg_set(sb.GADGET_KEY, "fy", self.service.address)
                    self.assertNotIn(fault, [r.query for r in self.service.requests])
                else:
                    self.request(fault)
                    sb.wait_until(lambda: self.exchange(fault).ended, 20, f"the {fault} exchange ended")
                    time.sleep(0.5)  # the client's end of it
                # A reply the bounds let through would show here: 20 MB of "h" for "huge".
                self.assertEqual(popup_boxes(self.popup), (fault, "翻译: " + fault, "translated " + last_good))
                worst_ms = assert_answers(self, self.main)
                rss_after, peak = memory_kb(self.pid)
                report(f"{fault}: WM_NULL worst {worst_ms:.1f} ms; resident {rss_before} -> {rss_after} KiB, "
                       f"peak so far {peak} KiB")
                if fault == "huge":
                    self.assertLess(rss_after - rss_before, 8 * 1024, "the reply stayed in memory")
                last_good = f"after-{fault}"
                self.translated(last_good)

        with self.subTest("trickled"):
            self.request("trickled")
            sb.wait_until(lambda: popup_boxes(self.popup)[2] == "trickled in", 10, "the trickled reply")

        with self.subTest("a newer selection"):
            # It cancels the one still waiting for its reply, whose peer sees the close at once.
            self.request("silent")
            sb.wait_until(lambda: self.asked("silent") == 1, 10, "silent asked")
            self.translated("newer")
            sb.wait_until(lambda: self.exchange("silent").ended, 5, "the waiting request let go")
            self.assertEqual(self.exchange("silent").outcome, "peer closed")
            self.assertLess(self.exchange("silent").ended - self.exchange("silent").started, 15)

        for fault, low, high in [("silent", 15, 30), ("dripping", 55, 75)]:
            with self.subTest(f"{fault}, left alone"):
                # Only the client's bounds end it (18 s of silence, 60 s in all);
                # meanwhile the gadget answers and the result box keeps the last good one.
                asked = self.asked(fault)
                self.request(fault)
                worst_ms, deadline = 0.0, time.monotonic() + 90
                sb.wait_until(lambda: self.asked(fault) > asked, 10, f"{fault} asked")
                while not self.exchange(fault).ended:
                    self.assertLess(time.monotonic(), deadline, "the client never gave up")
                    worst_ms = max(worst_ms, assert_answers(self, self.main, seconds=2))
                done = self.exchange(fault)
                report(f"{fault}: {done.outcome} after {done.ended - done.started:.1f} s, {done.sent} bytes sent; "
                       f"WM_NULL worst {worst_ms:.1f} ms")
                self.assertEqual(done.outcome, "peer closed")
                self.assertGreater(done.ended - done.started, low)
                self.assertLess(done.ended - done.started, high)
                time.sleep(0.5)
                self.assertEqual(popup_boxes(self.popup)[2], "translated newer")
        self.translated("afterwards")


def free_port(host):
    """A port of host where nothing listens (checked: a connection is refused)."""
    with socket.socket() as s:
        s.bind((host, 0))
        port = s.getsockname()[1]
    with socket.socket() as s:
        s.settimeout(2)
        if s.connect_ex((host, port)) == 0:
            raise AssertionError(f"something listens on {host}:{port}")
    return f"{host}:{port}"


class ExitWhileATranslationWaits(unittest.TestCase):
    """退出(X) while a translation waits for a service that says nothing for
    40 s: the program ends at once with code 0, as when nothing waits."""

    def setUp(self):
        self.service, self.process, self.main, _ = start_with_standin_popup({"waiting": Reply(delay=40)})
        gadget.park(self.main)

    def tearDown(self):
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")
        self.service.close()

    def test_the_exit_does_not_wait_for_the_reply(self):
        editwin = start_editwin("waiting")
        drag_across(editwin)
        sb.wait_until(lambda: self.service.requests, 10, "the request sent")
        sb.post(editwin, sb.WM_CLOSE)
        gadget.park()
        asked = time.monotonic()
        self.assertEqual(gadget.exit_through_menu(self.process), 0, "no exit within 10 s, or not with 0")
        report(f"exit with a request waiting: {time.monotonic() - asked:.1f} s after the menu")


class HugeDroppedFile(unittest.TestCase):
    """A sparse 3 GB file dropped on the panel: shown as the default
    background without being read, and stored in dz like any drop."""

    SPOT = (120, 70)  # in the panel, clear of the bars and captions

    def setUp(self):
        sb.reg_delete(sb.GADGET_KEY, "dz")
        self.folder = Path(os.environ["WINEPREFIX"]) / "drive_c" / "lorvane-faults"
        self.folder.mkdir(exist_ok=True)
        self.huge = self.folder / "huge.jpg"
        subprocess.run(["truncate", "-s", "3G", str(self.huge)], check=True)
        self.red = self.folder / "red.bmp"
        self.red.write_bytes(gadget.red_bmp(260, 180))
        self.process, self.main = gadget.start()
        self.panel = gadget.main_panel(self.main)["hwnd"]

    def tearDown(self):
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "dz")
        self.huge.unlink(missing_ok=True)
        self.red.unlink(missing_ok=True)

    def spot(self):
        x, y = 1670 + self.SPOT[0], 880 + self.SPOT[1]
        return screen_box(x, y, x + 1, y + 1)[x, y]

    def drop(self, name):
        sb.probe("drop", self.panel, *self.SPOT, "C:\\lorvane-faults\\" + name)

    def test_it_shows_the_default_background_and_stores_the_path(self):
        default = self.spot()
        self.drop("red.bmp")
        sb.wait_until(lambda: self.spot() == (255, 0, 0), 5, "the red picture")
        pid = gadget.gadget_pid()
        rss_before, _ = memory_kb(pid)
        self.drop("huge.jpg")
        sb.wait_until(lambda: sb.reg_get(sb.GADGET_KEY, "dz") == "C:\\lorvane-faults\\huge.jpg", 10, "dz written")
        sb.wait_until(lambda: self.spot() == default, 5, "the default background")
        worst_ms = assert_answers(self, self.main)
        rss_after, peak = memory_kb(pid)
        report(f"3 GB drop: resident {rss_before} -> {rss_after} KiB, peak {peak} KiB, WM_NULL worst {worst_ms:.1f} ms")
        self.assertLess(peak - rss_before, 32 * 1024, "the file was read")
        self.assertEqual(self.huge.stat().st_size, 3 << 30)
        self.drop("red.bmp")
        sb.wait_until(lambda: self.spot() == (255, 0, 0), 5, "the red picture again")


class TrayIconFault(unittest.TestCase):
    """The icon as a restarting shell treats it: taken away, then
    "TaskbarCreated" posted to every top-level window."""

    def setUp(self):
        sb.stop_all()
        empty = tray_pixels()
        self.process, self.main = gadget.start(clean=False)
        self.shown = sb.wait_until(lambda: (lambda p: p if changed(empty, p) > 20 else None)(tray_pixels()), 5,
                                   "the tray icon")

    def tearDown(self):
        sb.stop_all()

    def test_the_icon_comes_back_after_taskbar_created_and_goes_at_exit(self):
        self.assertTrue(sb.probe("tray-remove", self.main)["removed"])
        sb.wait_until(lambda: changed(self.shown, tray_pixels()) > 20, 5, "the icon gone")
        sb.probe("broadcast", "TaskbarCreated")
        sb.wait_until(lambda: changed(self.shown, tray_pixels()) < 5, 5, "the icon back")
        assert_answers(self, self.main)
        gadget.open_tray_menu()
        sb.wait_window(cls="#32768", visible=True, timeout=5)
        sb.key(0x1B)  # Escape
        # Again, with the icon still there (the shell broadcasts it for other
        # reasons too): still one icon, and exit takes it away.
        sb.probe("broadcast", "TaskbarCreated")
        time.sleep(0.5)
        self.assertLess(changed(self.shown, tray_pixels()), 5)
        self.assertEqual(gadget.exit_through_menu(self.process), 0)
        sb.wait_until(lambda: changed(self.shown, tray_pixels()) > 20, 5, "the icon taken away at exit")


class TrayAreaMissingAtStart(unittest.TestCase):
    """A start at log-on before the shell's notification area is ready: the
    area is taken away (tests/e2e/fixtures/trayaway.cpp) before the gadget
    starts and given back later. Until then a close leaves the window on the
    taskbar; afterwards the icon comes within one retry and a close hides to
    the tray again."""

    def setUp(self):
        sb.stop_all()
        self.away = sb.start(sb.fixture_exe("trayaway"))
        sb.wait_until(lambda: "taken" in Path(self.away.log_path).read_text(), 10, "the notification area taken")
        self.process, self.main = gadget.start(clean=False)
        gadget.park(self.main)

    def tearDown(self):
        sb.stop_all()

    def held(self):
        return sb.probe("tray-held", self.main)["held"]

    def assert_on_the_taskbar(self):
        """Minimized, and as the taskbar shows it: a top-level window with no
        owner and no tool-window style."""
        info = sb.wait_until(lambda: (lambda i: i if i["iconic"] else None)(sb.window_info(self.main)), 5,
                             "the window minimized")
        self.assertTrue(info["visible"], "hidden with no tray icon to bring it back")
        self.assertFalse(info["exstyle"] & WS_EX_TOOLWINDOW)
        self.assertTrue(info["exstyle"] & WS_EX_APPWINDOW)
        self.assertEqual(info["owner"], 0)

    def test_close_stays_on_the_taskbar_until_the_icon_comes_then_ends_in_the_tray(self):
        bare = tray_pixels()
        time.sleep(TRAY_RETRY_S + 0.5)  # a retry or two, still without a shell
        self.assertFalse(self.held())
        sb.click(*CLOSE_BUTTON)
        self.assert_on_the_taskbar()
        # What the taskbar button does: the window comes back, and closes there again.
        sb.post(self.main, WM_SYSCOMMAND, SC_RESTORE, 0)
        sb.wait_until(lambda: not sb.window_info(self.main)["iconic"], 5, "the window restored from the taskbar")
        sb.send(self.main, sb.WM_CLOSE)
        self.assert_on_the_taskbar()
        assert_answers(self, self.main)

        sb.post(sb.find_windows(cls="LorvaneTrayAway")[0], sb.WM_CLOSE)
        self.assertEqual(sb.process_exit_code(self.away, 10), 0)
        given_back = time.monotonic()
        sb.wait_until(self.held, TRAY_RETRY_S + 3, "the icon held by the shell")
        came = time.monotonic() - given_back
        report(f"tray icon came {came:.2f} s after the notification area")
        self.assertGreater(changed(bare, tray_pixels()), 20, "no icon on the screen")
        # The close the user asked for is finished: in the tray, off the taskbar.
        info = sb.wait_until(lambda: (lambda i: i if not i["visible"] else None)(sb.window_info(self.main)), 5,
                             "the window hidden to the tray")
        self.assertTrue(info["exstyle"] & WS_EX_TOOLWINDOW)
        self.assertFalse(info["exstyle"] & WS_EX_APPWINDOW)
        sb.click(*gadget.TRAY_ICON, double=True)
        info = sb.wait_until(lambda: (lambda i: i if i["visible"] and not i["iconic"] else None)(
            sb.window_info(self.main)), 5, "the window back from the tray")
        self.assertEqual((info["rect"]["left"], info["rect"]["top"]), (1670, 880))
        sb.click(*CLOSE_BUTTON)
        sb.wait_until(lambda: not sb.window_info(self.main)["visible"], 5, "the window hidden to the tray again")
        self.assertEqual(gadget.exit_through_menu(self.process), 0)

    def test_a_window_restored_from_the_taskbar_stays_in_view_and_leaves_the_taskbar_when_the_icon_comes(self):
        sb.send(self.main, sb.WM_CLOSE)
        self.assert_on_the_taskbar()
        sb.post(self.main, WM_SYSCOMMAND, SC_RESTORE, 0)
        sb.wait_until(lambda: not sb.window_info(self.main)["iconic"], 5, "the window restored from the taskbar")
        sb.post(sb.find_windows(cls="LorvaneTrayAway")[0], sb.WM_CLOSE)
        sb.wait_until(self.held, TRAY_RETRY_S + 3, "the icon held by the shell")
        info = sb.wait_until(lambda: (lambda i: i if i["exstyle"] & WS_EX_TOOLWINDOW else None)(
            sb.window_info(self.main)), 5, "the window off the taskbar")
        self.assertTrue(info["visible"] and not info["iconic"], "the window went away when the icon came")
        self.assertFalse(info["exstyle"] & WS_EX_APPWINDOW)
        sb.send(self.main, sb.WM_CLOSE)
        self.assertFalse(sb.window_info(self.main)["visible"], "a close with the icon shown hides to the tray")


class StartsAndCloses(unittest.TestCase):
    """New starts and closes around one running gadget."""

    def setUp(self):
        self.process, self.main = gadget.start()

    def tearDown(self):
        sb.stop_all()

    def assert_restored(self):
        sb.wait_until(lambda: (lambda i: i["visible"] and not i["iconic"])(sb.window_info(self.main)), 5,
                      "the first window shown again")
        self.assertEqual(sb.find_windows(**gadget.MARKER), [self.main])
        self.assertEqual(sb.find_windows(cls="LorvaneMainWindow"), [self.main])
        self.assertIsNone(self.process.poll())
        # With the cursor on its strip, auto-hide brings it fully into view in its
        # corner (back from behind the edge, its right edge on the screen's: 1669).
        sb.move(*gadget.PARK)
        sb.wait_until(lambda: (lambda r: r["left"] in (1669, 1670) and r["top"] == 880)(
            sb.window_info(self.main)["rect"]), 5, "the window in view in its corner")

    def assert_key_sounds(self):
        with sb.FileOpenWatcher(sb.sound_dir()) as watcher:
            down = sb.key("A")["down_us"] / 1e6
            self.assertIsNotNone(watcher.wait_for("Nature/letter.wav", 1.0, since=down - 0.005), "no key sound")

    def test_second_and_third_starts_while_busy_end_with_0_and_restore_the_first(self):
        editwin = start_editwin("busy")
        gadget.choose_snow()
        sb.post(self.main, WM_SYSCOMMAND, SC_MINIMIZE, 0)
        sb.wait_until(lambda: sb.window_info(self.main)["iconic"], 5, "the first window minimized")
        r = sb.window_info(editwin)["rect"]
        sb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)
        typing = threading.Thread(target=sb.keys, args=([0x41 + k % 26 for k in range(120)],),
                                  kwargs={"hold_ms": 4, "gap_ms": 4})
        typing.start()
        started = time.monotonic()
        later = [sb.start(sb.lorvane_exe()) for _ in range(2)]
        codes = [sb.process_exit_code(p, 30) for p in later]
        took = time.monotonic() - started
        typing.join()
        report(f"second and third starts ended with {codes} within {took:.1f} s")
        self.assertEqual(codes, [0, 0])
        self.assert_restored()
        assert_answers(self, self.main)
        gadget.choose_snow()
        sb.post(editwin, sb.WM_CLOSE)
        self.assert_key_sounds()

    def test_repeated_close_keeps_it_running_and_a_new_start_brings_it_back(self):
        with_icon = tray_pixels()
        for _ in range(4):
            sb.send(self.main, sb.WM_CLOSE)
            sb.send(self.main, WM_SYSCOMMAND, SC_CLOSE, 0)  # what Alt+F4 sends
        info = sb.window_info(self.main)
        self.assertFalse(info["visible"])
        self.assertIsNone(self.process.poll())
        self.assertLess(changed(with_icon, tray_pixels()), 5, "the tray icon went")
        assert_answers(self, self.main)
        self.assert_key_sounds()
        again = sb.start(sb.lorvane_exe())
        self.assertEqual(sb.process_exit_code(again, 30), 0)
        self.assert_restored()
        self.assert_key_sounds()


if __name__ == "__main__":
    unittest.main()
