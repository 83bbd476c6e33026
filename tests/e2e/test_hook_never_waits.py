"""The selection hook answers every mouse move of the desktop at once: a
low-level mouse hook holds each move until it returns, whatever the gadget
is busy with. Moves are timed from outside (SendInput returns once every
low-level hook has answered) while the gadget is idle, inside the tray
double-click's 5 s hold, while the snow stops, and while our own service
starts; a drag made while the service starts is translated once it is up.
A hook that sleeps on purpose shows that the timing sees a hook that waits.

A busy machine holds moves by itself (the scheduler, the Wine server): the
moves are first timed with no hook at all, and only when that run's worst
stays under the bound is each phase's worst held to it; otherwise only a
hook that waits on every move can be told from the machine, and the median
is held to it (the worst and the 90th percentile are printed)."""

import json
import subprocess
import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.gadget import choose_translate
from tests.harness.popup import POPUP, drag_across, popup_boxes, start_editwin
from tests.harness.release import start_with_own_service

WORST_MS = 20.0
DOG = "狗; 犬; 狗子"  # the service's renderings of dog, as its dictionary ranks them


def move_time(ms):
    return sb.probe("move-time", "--ms", ms)


def move_time_started(ms):
    """The timing run in the background, for what happens meanwhile."""
    return subprocess.Popen([sb._wine_loader(), str(sb.probe_exe()), "move-time", "--ms", str(ms)],
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            cwd=sb.scratch_dir("cwd"), text=True)


def finished(timing):
    out, _ = timing.communicate(timeout=60)
    return json.loads(out)


def machine_quiet():
    """Times moves with no hook of the gadget's yet: whether the machine by
    itself held none past the bound. Printed, so a busy run shows why it
    judged medians."""
    timing = move_time(1500)
    quiet = timing["worst_ms"] < WORST_MS
    print(f"no hook: {timing['moves']} moves, median {timing['median_ms']:.2f} ms, "
          f"worst {timing['worst_ms']:.2f} ms" + ("" if quiet else ": busy machine, medians judged"))
    return quiet


class HookTiming(unittest.TestCase):
    """The release's gadget with no service stored, and the machine's own
    hold-up of a move measured before 划词(Q) hooks the mouse."""

    def start_gadget(self):
        self.process, self.main = start_with_own_service()
        self.quiet = machine_quiet()

    def tearDown(self):
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")

    def assertQuick(self, timing, what):
        print(f"{what}: {timing['moves']} moves, median {timing['median_ms']:.2f} ms, "
              f"p90 {timing['p90_ms']:.2f} ms, worst {timing['worst_ms']:.2f} ms")
        self.assertGreater(timing["moves"], 20, what)
        self.assertLess(timing["worst_ms" if self.quiet else "median_ms"], WORST_MS, what)

    def choose_translate_and_drag(self, editwin):
        """划词(Q) chosen and the edit window's word dragged over: the popup."""
        choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        drag_across(editwin)
        return popup


class HookWhileTheServiceStarts(HookTiming):
    def test_moves_while_the_service_starts_and_a_drag_meanwhile_is_translated(self):
        self.start_gadget()
        editwin = start_editwin("dog")
        timing = move_time_started(3000)
        popup = self.choose_translate_and_drag(editwin)
        self.assertQuick(finished(timing), "our service starting")
        sb.wait_until(lambda: popup_boxes(popup)[2] == DOG, 30, "the translation once the service is up")
        sb.post(editwin, sb.WM_CLOSE)


class HookOnceTheServiceIsUp(HookTiming):
    """划词(Q) chosen and its service up (a word came back) before each test."""

    def setUp(self):
        self.start_gadget()
        editwin = start_editwin("dog")
        popup = self.choose_translate_and_drag(editwin)
        sb.wait_until(lambda: popup_boxes(popup)[2] == DOG, 30, "the translation once the service is up")
        sb.post(editwin, sb.WM_CLOSE)
        gadget.park()

    def test_moves_while_idle(self):
        self.assertQuick(move_time(1500), "idle")

    def test_moves_in_the_tray_double_clicks_hold(self):
        sb.click(*gadget.TRAY_ICON, double=True)
        self.assertQuick(move_time(2500), "tray double-click hold")
        gadget.park()

    def test_moves_while_the_snow_stops(self):
        gadget.choose_snow()
        time.sleep(1.0)
        # "下雪(C)" chosen again from the keyboard, timed from just before the stop.
        gadget.open_tray_menu()
        for _ in range(3):
            sb.key(gadget.VK_DOWN)
        timing = move_time_started(2000)
        time.sleep(0.2)
        sb.key(gadget.VK_RETURN)
        self.assertQuick(finished(timing), "snow stopping")
        gadget.park()


class SleepingHook(unittest.TestCase):
    def test_a_hook_that_sleeps_is_seen(self):
        sb.ensure_sandbox()
        sleeper = sb.start(sb.probe_exe(), "sleeping-hook", "60")
        time.sleep(1.0)
        try:
            timing = move_time(500)
        finally:
            sleeper.kill()
            sleeper.wait()
        print(f"a hook sleeping 60 ms: median {timing['median_ms']:.2f} ms, worst {timing['worst_ms']:.2f} ms")
        self.assertGreater(timing["median_ms"], WORST_MS)


if __name__ == "__main__":
    unittest.main()
