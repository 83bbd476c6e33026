#!/usr/bin/env python3
"""The real gadget under Wine for a bounded time under mixed load, watched
from outside: does it keep answering, and do its threads, handles and memory
stay flat?

    eval "$(scripts/bench.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \
        python3 bench/soak_gadget.py MINUTES
    scripts/bench.sh down

Each round: typing in an edit window across the key categories (letters,
digits, space, enter, backspace, arrows; short holds: the soak wants load,
not detection), a theme change, mute on and off, 随机音乐 on and off now and
then, the pointer over and off the close button, snow on and off, and word
drags translated through 划词(Q) by a stand-in service that answers, fails
(500), answers garbage, answers late or closes the connection in turn.

Watched: SendMessageTimeout(WM_NULL) after every step from `lvprobe watch` (its
latency; the process's handle and GUI-object counts, which Wine does not
report: -1 and 0 there), and per round the Linux side of the
process: threads, open file descriptors and resident memory. The 随机音乐 lists grow by
design at each choice; they are a few names, far below the memory figures.
"""

import json
import os
import random
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))

import gadget  # noqa: E402
from harness import winebench as wb  # noqa: E402
from harness.standin_service import ZH_TO_EN, Reply, StandinService  # noqa: E402

LETTERS = list(range(0x41, 0x5B))
DIGITS = list(range(0x30, 0x3A))
OTHERS = [gadget.VK_SPACE, gadget.VK_RETURN, gadget.VK_BACK, 0x25, 0x27]
CLOSE_PILL = (1670 + 221 + 4, 880 + 2 + 10)
POPUP = {"cls": "LorvaneTranslateWindow"}
EDITWIN = {"cls": "LorvaneEditWin"}


class FlakyService:
    """POST /transcontent: a reply, a 500, garbage, a late reply (3 s) or a
    dropped connection, in turn."""

    def __init__(self):
        self.count = 0
        self._service = StandinService(self._reply)
        self.address = self._service.address

    def _reply(self, request):
        kind = self.count % 5
        self.count += 1
        return [Reply(body=(ZH_TO_EN + ',"dst":"soak"}').encode()), Reply(500, b"error: busy"),
                Reply(body=os.urandom(512)), Reply(body=(ZH_TO_EN + ',"dst":"late"}').encode(), delay=3),
                Reply(drop=True)][kind]

    def close(self):
        self._service.close()


class Answers:
    """SendMessageTimeout(WM_NULL) to the main window between the soak's steps,
    one `lvprobe watch` line each. (A watch left running beside the other
    probe calls made some of them end with no output under Wine, so the
    probes run one at a time.)"""

    def __init__(self, hwnd):
        self.hwnd = hwnd
        self.lines = []

    def check(self):
        out = wb.wine(wb.probe_exe(), "watch", self.hwnd, "--seconds", 1, "--interval", 1000).stdout
        self.lines += [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def gadget_pid():
    """The Linux process of the gadget in this bench's prefix."""
    prefix = os.environ.get("WINEPREFIX", "")
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if b"Lorvane.exe" in (entry / "cmdline").read_bytes() and \
                    f"WINEPREFIX={prefix}".encode() in (entry / "environ").read_bytes().split(b"\0"):
                return int(entry.name)
        except OSError:
            continue
    raise RuntimeError("the gadget's process is not found")


def linux_side(pid):
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in line)
    return {"threads": int(status["Threads"]), "fds": len(os.listdir(f"/proc/{pid}/fd")),
            "rss_kb": int(status["VmRSS"].split()[0])}


def choose_translate():
    gadget.open_tray_menu()
    for _ in range(2):
        wb.key(gadget.VK_DOWN)
    wb.key(gadget.VK_RETURN)


def one_round(rng, editwin, drags, typed_per_round, answers):
    # Typed keys go to the edit window, never to a window where Enter or Space would act.
    r = wb.window_info(editwin)["rect"]
    wb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)
    front = wb.foreground()
    if front["hwnd"] != editwin:
        raise RuntimeError(f"typing would go to {front}")
    typed = [rng.choice(LETTERS + LETTERS + DIGITS + OTHERS) for _ in range(typed_per_round)]
    wb.keys(typed, hold_ms=4, gap_ms=4)
    answers.check()
    gadget.choose_sound_item(rng.randrange(9))
    answers.check()
    gadget.choose_sound_item(10)  # mute
    wb.keys(typed[:20], hold_ms=4, gap_ms=4)
    gadget.choose_sound_item(10)  # and back
    answers.check()
    if rng.random() < 0.3:
        gadget.choose_sound_item(9)  # random music on or off
    for _ in range(5):
        wb.move(*CLOSE_PILL)
        wb.move(*gadget.PARK)
    gadget.choose_snow()
    time.sleep(1.0)
    gadget.choose_snow()
    answers.check()
    r = wb.window_info(editwin)["rect"]
    y = r["top"] + r["height"] // 2
    wb.probe("drag", r["left"] + 3, y, r["left"] + r["width"] - 20, y, "--repeat", drags, "--gap", 600)
    gadget.park()
    answers.check()
    return len(typed) + 20


def soak(minutes, log=print, drags=4, typed_per_round=300, seed=1):
    """Runs the soak; returns {"rounds": [...], "watch": [...], "keys": N, "translations": N}."""
    wb.ensure_bench()
    rng = random.Random(seed)
    service = FlakyService()
    wb.reg_set(wb.GADGET_KEY, "fy", service.address)
    try:
        process, hwnd = gadget.start()
        choose_translate()
        wb.wait_window(**POPUP, visible=True, timeout=20)
        gadget.park()
        wb.start(wb.fixture_exe("editwin"), "soak")
        editwin = wb.wait_window(**EDITWIN, visible=True, timeout=20)
        pid = gadget_pid()
        answers = Answers(hwnd)
        rounds, keys, end = [], 0, time.monotonic() + minutes * 60
        while time.monotonic() < end:
            keys += one_round(rng, editwin, drags, typed_per_round, answers)
            sample = dict(linux_side(pid), t_s=round(minutes * 60 - (end - time.monotonic())), keys=keys,
                          translations=service.count)
            if answers.lines:
                sample.update({k: answers.lines[-1][k] for k in ("handles", "gdi", "user")})
            rounds.append(sample)
            log(json.dumps(sample))
            if process.poll() is not None:
                raise RuntimeError(f"the gadget ended with {process.returncode}")
        return {"rounds": rounds, "watch": answers.lines, "keys": keys, "translations": service.count}
    finally:
        wb.stop_all()
        wb.reg_delete(wb.GADGET_KEY, "fy")
        service.close()


def summary(result):
    rounds, watch = result["rounds"], result["watch"]
    latencies = sorted(w["latency_us"] / 1000 for w in watch)
    warm, last = rounds[min(1, len(rounds) - 1)], rounds[-1]
    lines = [f"{len(rounds)} rounds, {result['keys']} keys, {result['translations']} translation requests",
             f"WM_NULL answered {sum(w['answered'] for w in watch)} of {len(watch)}: median "
             f"{statistics.median(latencies):.1f} ms, p99 {latencies[int(len(latencies) * 0.99)]:.1f} ms, "
             f"worst {latencies[-1]:.1f} ms" if latencies else "WM_NULL: no answers recorded"]
    for key in ("threads", "fds", "rss_kb", "handles", "gdi", "user"):
        if key in warm and key in last:
            series = [r[key] for r in rounds if key in r]
            lines.append(f"{key:8s} after warm-up {warm[key]:>8}  last {last[key]:>8}  max {max(series):>8}")
    return "\n".join(lines)


def main():
    minutes = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    result = soak(minutes)
    print(summary(result))


if __name__ == "__main__":
    main()
