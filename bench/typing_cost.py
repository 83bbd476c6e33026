#!/usr/bin/env python3
"""What typing costs under Wine: 15 key presses a second into an edit window
in front, the gadget against the minimal player (`refpoller --play`: a 10 ms
GetAsyncKeyState poll that plays the WAV at each press), in one run.

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \
        python3 -m bench.typing_cost [seconds] [--gadget=PATH/Lorvane.exe ...] [--spectrum-off]
    scripts/wine-sandbox.sh down

Three windows of the same typing (the letter A, held 30 ms), each with a
fresh prefix session (every Wine process ended before it): the edit window
alone (what the typing itself costs: the probe's input, the edit control,
the server), the gadget (spectrum shown), and the minimal player. Each
--gadget=PATH adds one more gadget window with that build, so a build from
before a change is measured in the same session as today's. --spectrum-off
adds a window of today's gadget with "显示频谱" unticked: what the keys'
detection and sound cost without the bars.

Per window: the CPU (user + system time) of every Wine process of the
prefix as a share of one core, the same less the typing alone, the program's
own process, its busy threads (/proc/PID/task/TID/stat; the first is the
user-interface thread), and how many times it opened the WAV (one per
press played).
"""

import sys
import time
from pathlib import Path

from bench.idle_cost import TICKS, cpu_ticks, find_pid, prefix_processes
from tests.harness import gadget
from tests.harness import sandbox as sb

VK_A = 0x41
PRESSES_PER_SECOND = 15
HOLD_MS = 30


def thread_ticks(pid):
    """tid → (name, utime + stime) of every thread of pid."""
    found = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            name = (task / "comm").read_text().strip()
        except OSError:
            continue
        found[int(task.name)] = (name, cpu_ticks(task / "stat"))
    return found


def type_letters(seconds):
    """One probe run for the whole window, so no probe start lands inside it."""
    presses = int(seconds * PRESSES_PER_SECOND)
    sb.keys([VK_A] * presses, hold_ms=HOLD_MS, gap_ms=1000 // PRESSES_PER_SECOND - HOLD_MS) if presses else None


def edit_window_in_front():
    sb.start(sb.fixture_exe("editwin"), "idle")
    editwin = sb.wait_window(cls="LorvaneEditWin", visible=True, timeout=20)
    r = sb.window_info(editwin)["rect"]
    sb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)


def measure(seconds, exe_name=None, wav_dir=None):
    """CPU shares over a typing window; exe_name's process and threads too."""
    time.sleep(2)
    processes = prefix_processes()
    pid = find_pid(processes, exe_name) if exe_name else None
    before = {p: cpu_ticks(f"/proc/{p}/stat") for p in processes}
    threads_before = thread_ticks(pid) if pid else {}
    watcher = sb.FileOpenWatcher(wav_dir) if wav_dir else None
    began = time.monotonic()
    started_at = time.time()
    type_letters(seconds)
    elapsed = time.monotonic() - began
    after = {p: cpu_ticks(f"/proc/{p}/stat") for p in processes}
    figures = {"total": sum(after[p] - before[p] for p in processes) / TICKS / elapsed, "elapsed": elapsed}
    if pid:
        figures["program"] = (after[pid] - before[pid]) / TICKS / elapsed
        threads = []
        for tid, (name, ticks) in thread_ticks(pid).items():
            share = (ticks - threads_before.get(tid, (name, 0))[1]) / TICKS / elapsed
            threads.append((tid != pid, -share, name, tid, share))
        threads.sort()
        figures["ui"] = next((t[4] for t in threads if t[3] == pid), 0.0)
        figures["threads"] = [(t[2], t[3], t[4]) for t in threads if t[4] > 0][:5]
    if watcher:
        time.sleep(0.5)
        figures["plays"] = len([t for path, t in watcher.events_since(started_at - 1) if path.endswith(".wav")])
        watcher.close()
    return figures


def report(name, figures, typing_alone):
    line = (f"{name:22s} all Wine {figures['total'] * 100:5.1f} % of a core, "
            f"less typing {(figures['total'] - typing_alone) * 100:5.1f} %")
    if "program" in figures:
        line += f"   process {figures['program'] * 100:5.1f} %   UI thread {figures['ui'] * 100:5.1f} %"
    if "plays" in figures:
        line += f"   WAV opens {figures['plays']}"
    print(line)
    for name_, tid, share in figures.get("threads", []):
        print(f"{'':24s}thread {tid} {name_:15s} {share * 100:5.1f} %")
    sys.stdout.flush()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    seconds = float(args[0]) if args else 30.0
    builds = [Path(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--gadget=")]
    sb.ensure_sandbox()
    sb.reg_delete(sb.GADGET_KEY, "pp")  # spectrum shown
    wav = sb.sound_dir() / "Nature" / "letter.wav"
    presses = int(seconds * PRESSES_PER_SECOND)
    print(f"{presses} presses of A, {PRESSES_PER_SECOND} a second, held {HOLD_MS} ms, into an edit window in front")

    sb.stop_all()
    edit_window_in_front()
    alone = measure(seconds)
    report("typing alone", alone, alone["total"])

    results = {}
    runs = [("gadget", sb.lorvane_exe(), False)] + [(f"gadget {b}", b, False) for b in builds]
    if "--spectrum-off" in sys.argv:
        runs.append(("gadget, spectrum off", sb.lorvane_exe(), True))
    for name, exe, spectrum_off in runs:
        if spectrum_off:
            sb.reg_set(sb.GADGET_KEY, "pp", "1")
        sb.stop_all()
        sb.move(*gadget.PARK)
        sb.start(exe)
        sb.wait_window(**gadget.MARKER, visible=True, timeout=20)
        edit_window_in_front()
        gadget.park()
        results[name] = measure(seconds, "Lorvane.exe", exe.parent / "sound")
        report(name, results[name], alone["total"])
        sb.reg_delete(sb.GADGET_KEY, "pp")

    sb.stop_all()
    sb.start(sb.refpoller_exe(), f"{VK_A}", sb.win_path(wav), "--seconds", str(int(seconds) + 60), "--play")
    sb.wait_window(cls="LorvaneRefPoller", timeout=20)
    edit_window_in_front()
    poller = measure(seconds, "refpoller.exe", wav.parent)
    report("minimal player", poller, alone["total"])
    sb.stop_all()

    for name, figures in results.items():
        print(f"summary: {name}: process {figures['program'] * 100:.1f} % of a core = "
              f"{figures['program'] / max(poller['program'], 1e-9):.2f} x the minimal player's "
              f"{poller['program'] * 100:.1f} %; UI thread {figures['ui'] * 100:.1f} %; all Wine less typing "
              f"{(figures['total'] - alone['total']) * 100:.1f} % = "
              f"{(figures['total'] - alone['total']) / max(poller['total'] - alone['total'], 1e-9):.2f} x the "
              f"player's {(poller['total'] - alone['total']) * 100:.1f} %")


if __name__ == "__main__":
    main()
