#!/usr/bin/env python3
"""What the gadget costs under Wine while nobody types, and while somebody
types 15 keys a second, against a bare Wine program (notepad) in the same run.

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \
        python3 -m bench.idle_cost [seconds per window] [--typing] [--snow]
    scripts/wine-sandbox.sh down

CPU is the user and system time of every Linux process of the bench's Wine
prefix (the program, wineserver, the desktop and Wine's services) over the
window, as a share of one core; memory is the program's resident set at the
window's end. With --typing the gadget is also measured while an edit window
in front receives 15 key presses a second (spectrum shown), and its
user-interface thread's own CPU share is reported as its busy share. With
--snow it is measured once more with 下雪(C) on (the snow thread's painting
included; the menu's two snow timers stop at their first tick).
"""

import os
import sys
import time
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb

TICKS = os.sysconf("SC_CLK_TCK")


def prefix_processes():
    """pid → command of every live Wine process of the bench's prefix."""
    wanted = ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode()
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if wanted not in (entry / "environ").read_bytes().split(b"\0"):
                continue
            command = (entry / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        # Wine's own processes and the programs it runs; not this script's tools.
        if command.lower().endswith(".exe") or "wineserver" in Path(command).name:
            found[int(entry.name)] = command
    return found


def cpu_ticks(stat_path):
    try:
        fields = Path(stat_path).read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return int(fields[11]) + int(fields[12])  # utime, stime


def rss_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


def find_pid(processes, exe_name):
    for pid, command in processes.items():
        if command.lower().endswith(exe_name.lower()):
            return pid
    raise RuntimeError(f"no process {exe_name} in the prefix: {processes}")


def measure(seconds, exe_name, during=None):
    """CPU share of the prefix's processes over `seconds` (and of the program's
    first thread, its user-interface thread), and the program's RSS."""
    processes = prefix_processes()
    pid = find_pid(processes, exe_name)
    before = {p: cpu_ticks(f"/proc/{p}/stat") for p in processes}
    ui_before = cpu_ticks(f"/proc/{pid}/task/{pid}/stat")
    began = time.monotonic()
    if during:
        during(seconds)
    else:
        time.sleep(seconds)
    elapsed = time.monotonic() - began
    after = {p: cpu_ticks(f"/proc/{p}/stat") for p in processes}
    ui = (cpu_ticks(f"/proc/{pid}/task/{pid}/stat") - ui_before) / TICKS / elapsed
    shares = {processes[p]: (after[p] - before[p]) / TICKS / elapsed for p in processes}
    return {"total": sum(shares.values()), "program": shares[processes[pid]], "ui": ui, "rss": rss_mb(pid),
            "by_process": shares}


def report(name, figures):
    top = sorted(figures["by_process"].items(), key=lambda item: -item[1])[:4]
    parts = ", ".join(f"{Path(command).name} {share * 100:.1f}" for command, share in top)
    print(f"{name:16s} all Wine processes {figures['total'] * 100:5.1f} % of a core   "
          f"program {figures['program'] * 100:5.1f} %   UI thread {figures['ui'] * 100:5.1f} %   "
          f"RSS {figures['rss']:5.1f} MB   ({parts})")
    sys.stdout.flush()


def typing(seconds):
    """15 presses a second of letters into the edit window in front."""
    end = time.monotonic() + seconds
    letter = 0
    while time.monotonic() < end:
        batch = [0x41 + (letter + i) % 26 for i in range(15)]
        letter += 15
        sb.keys(batch, hold_ms=30, gap_ms=1000 // 15 - 30)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    seconds = float(args[0]) if args else 60.0
    settle = 10.0
    sb.ensure_sandbox()
    sb.reg_delete(sb.GADGET_KEY, "pp")

    sb.stop_all()
    sb.move(*gadget.PARK)
    sb.start("notepad")
    sb.wait_window(cls="Notepad", visible=True, timeout=30)
    time.sleep(settle)
    notepad = measure(seconds, "notepad.exe")
    report("notepad, idle", notepad)

    gadget.start()
    time.sleep(settle)
    idle = measure(seconds, "Lorvane.exe")
    report("gadget, idle", idle)
    print(f"idle difference: {(idle['total'] - notepad['total']) * 100:.1f} % of a core, "
          f"RSS {idle['rss'] - notepad['rss']:+.1f} MB")

    if "--snow" in sys.argv:
        gadget.choose_snow()
        time.sleep(settle)
        report("gadget, snowing", measure(seconds, "Lorvane.exe"))
        gadget.choose_snow()
        time.sleep(2)

    if "--typing" in sys.argv:
        sb.start(sb.fixture_exe("editwin"), "idle")
        editwin = sb.wait_window(cls="LorvaneEditWin", visible=True, timeout=20)
        r = sb.window_info(editwin)["rect"]
        sb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)
        gadget.park()
        time.sleep(2)
        report("gadget, 15 keys/s", measure(seconds, "Lorvane.exe", during=typing))
    sb.stop_all()


if __name__ == "__main__":
    main()
