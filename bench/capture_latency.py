#!/usr/bin/env python3
"""Mouse release → the word in the 划词 popup's source box, under Wine.

The gadget runs with a stand-in translation service and its popup open. For
each drag an edit window shows a word of its own (w01, w02, ...), so every
capture shows something new; one lvprobe run (`drag-watch`) drags across it
with SendInput and reads the source box every 2 ms from the release until it
holds the word. The figure is the time to the read that saw it; the read
before it missed, so the word arrived within one read interval before.

Drags start at least 2.5 s after the previous release: a capture that ends
still watches for a late copy for about a second, and a drag in that time is
dropped.

    eval "$(scripts/wine-sandbox.sh up)"
    export LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e
    python3 -m bench.capture_latency [drags]          (20 by default)
    scripts/wine-sandbox.sh down
"""

import math
import statistics
import sys
import time

from tests.harness import gadget
from tests.harness import popup as pp
from tests.harness import sandbox as sb

DRAG_SPACING_S = 2.5


def source_box(popup_hwnd):
    """The popup's source box: the upper of its two edit controls (as popup_boxes reads them)."""
    edits = [c for c in sb.children(popup_hwnd) if c["class"].lower() == "edit"]
    return min(edits, key=lambda c: c["rect_in_top"]["top"])["hwnd"]


def drag_watch(editwin, box, word):
    """One drag across the edit window, as drag_across makes it: the probe's answer."""
    left, top, width, height = pp.rect(editwin)
    y = top + height // 2
    return sb.probe("drag-watch", left + 3, y, left + width - 20, y, box, word, "--interval", 2, "--timeout", 5000)


def nearest_rank(values, fraction):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def main():
    drags = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    service, _process, main_window, popup_window = pp.start_with_standin_popup()
    try:
        gadget.park(main_window)
        box = source_box(popup_window)
        elapsed, missed = [], []
        last_release = 0.0
        for n in range(1, drags + 1):
            word = f"w{n:02d}"
            editwin = pp.start_editwin(word)
            time.sleep(max(0.0, last_release + DRAG_SPACING_S - time.monotonic()))
            seen = drag_watch(editwin, box, word)
            last_release = time.monotonic()  # the release came before the probe's end
            if seen["shown"]:
                elapsed.append(seen["elapsed_ms"])
                print(f"{word}: {seen['elapsed_ms']:7.2f} ms  (missed at {seen['last_miss_ms']:.2f} ms, "
                      f"{seen['reads']} reads)")
            else:
                missed.append(word)
                print(f"{word}: not shown within 5 s (the box shows {seen['text']!r})")
            sys.stdout.flush()
            sb.post(editwin, sb.WM_CLOSE)
            gadget.park()
    finally:
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")
        service.close()
    if elapsed:
        print(f"release → source box, {len(elapsed)} of {drags} drags: median {statistics.median(elapsed):.1f} ms   "
              f"p90 {nearest_rank(elapsed, 0.9):.1f} ms   min {min(elapsed):.1f} ms   max {max(elapsed):.1f} ms   "
              f"missed {len(missed)}")
    else:
        print(f"release → source box: none of {drags} drags showed its word")
    return 0 if elapsed and not missed else 1


if __name__ == "__main__":
    sys.exit(main())
