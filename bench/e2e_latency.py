#!/usr/bin/env python3
"""Key-down → sound-file open under Wine: the gadget against a minimal
reference poller (a 10 ms GetAsyncKeyState timer that opens a file) and the
same poller playing the WAV with PlaySoundA (winmm opens the file on a
thread of its own, as it does for the gadget), in alternating blocks of
presses within one run, since Wine serves polled key states up to ~50 ms old
and sets the floor.

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=build/win64 LORVANE_E2E_BIN=build/win64/tests/e2e \
        python3 -m bench.e2e_latency [presses per block] [pairs] [--spectrum-off] [--snow]
    scripts/wine-sandbox.sh down

--snow compares the gadget with itself instead: in each pair, one block with
"下雪(C)" off, then one with it on, in the same gadget process.
"""

import statistics
import sys
import time

from tests.harness import gadget
from tests.harness import sandbox as sb

VK_A = 0x41


def delays(watcher, suffix, presses):
    downs = [p["down_us"] / 1e6 for p in sb.keys([VK_A] * presses, hold_ms=100, gap_ms=100)]
    time.sleep(0.5)
    opens = [t for path, t in watcher.events_since(downs[0] - 0.01) if path.endswith(suffix)]
    found = []
    for down in downs:
        after = [t - down for t in opens if 0 <= t - down < 0.5]
        if after:
            found.append(min(after))
    return found, presses - len(found)


def describe(name, values, missed):
    values = sorted(values)
    p99 = values[min(len(values) - 1, int(len(values) * 0.99))]
    return f"{name:10s} median {statistics.median(values) * 1000:6.1f} ms   p99 {p99 * 1000:6.1f} ms   missed {missed}"


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    presses = int(args[0]) if args else 100
    pairs = int(args[1]) if len(args) > 1 else 3
    sb.ensure_sandbox()
    # --spectrum-off: the same run with "显示频谱" unticked (no bar moves).
    if "--spectrum-off" in sys.argv:
        sb.reg_set(sb.GADGET_KEY, "pp", "1")
    else:
        sb.reg_delete(sb.GADGET_KEY, "pp")
    reference_dir = sb.scratch_dir("reference")
    target = reference_dir / "tick.wav"
    target.write_bytes(b"RIFF")
    for pair in range(pairs):
        if "--snow" in sys.argv:
            blocks = snow_pair(presses)
            names = ("snow off", "snow on")
        else:
            blocks = reference_pair(presses, target)
            names = ("gadget", "reference", "player")
        print(f"pair {pair + 1}:")
        for name, block in zip(names, blocks):
            print("  " + describe(name, *block))
        sys.stdout.flush()


def gadget_block(presses):
    with sb.FileOpenWatcher(sb.sound_dir()) as watcher:
        time.sleep(0.5)
        return delays(watcher, "Nature/letter.wav", presses)


def reference_pair(presses, target):
    gadget.start()
    ours = gadget_block(presses)
    sb.stop_all()
    sb.start(sb.refpoller_exe(), f"{VK_A}", sb.win_path(target), "--seconds", "120")
    with sb.FileOpenWatcher(target.parent) as watcher:
        time.sleep(1.0)
        ref = delays(watcher, "tick.wav", presses)
    sb.stop_all()
    wav = sb.sound_dir() / "Nature" / "letter.wav"
    sb.start(sb.refpoller_exe(), f"{VK_A}", sb.win_path(wav), "--seconds", "120", "--play")
    with sb.FileOpenWatcher(sb.sound_dir()) as watcher:
        time.sleep(1.0)
        player = delays(watcher, "Nature/letter.wav", presses)
    sb.stop_all()
    return ours, ref, player


def snow_pair(presses):
    gadget.start()
    off = gadget_block(presses)
    gadget.choose_snow()
    on = gadget_block(presses)
    sb.stop_all()
    return off, on


if __name__ == "__main__":
    main()
