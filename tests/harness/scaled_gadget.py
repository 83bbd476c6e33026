"""The real gadget at a display scale: LogPixels set in the prefix (read when
the Wine server starts), the gadget started afresh, and its window captured.

    python3 -m tests.harness.scaled_gadget OUT_DIR      (inside the sandbox)

writes gadget-100.png and gadget-150.png, the window at 96 and 144 DPI, and
prints whether the 144-DPI window's bottom bar edge is a sharp line.
"""

import os
import subprocess
import sys
import time
from pathlib import Path

from tests.harness import gadget, sharp_edges
from tests.harness import sandbox as sb

DESKTOP = r"HKCU\Control Panel\Desktop"
ART = Path(__file__).resolve().parents[2] / "resources" / "art"


def set_dpi(dpi):
    """Sets LogPixels and ends every Wine process, so the next start reads it."""
    done = sb.wine("reg.exe", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    if done.returncode != 0:
        raise AssertionError(f"reg add LogPixels {dpi}: {done.stdout}{done.stderr}")
    sb.stop_all()


def capture(hwnd, path):
    """Saves the window's rectangle of the screen as a PNG; returns (width, height, RGB rows)."""
    r = sb.window_info(hwnd)["rect"]
    subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root",
                    "-crop", f"{r['width']}x{r['height']}+{r['left']}+{r['top']}", "+repage", f"PNG24:{path}"],
                   stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
    return sharp_edges.decode(path)


def start_settled():
    """Starts the gadget, parks the cursor and lets it paint; (process, hwnd)."""
    process, hwnd = gadget.start()
    gadget.park(hwnd)
    time.sleep(1.0)
    return process, hwnd


def bar_edge_problems(rows, width, height, scale):
    """Why the window's bottom bar edge is no sharp line (empty when it is),
    or None when the window is too small to show it."""
    if height <= sharp_edges.px(sharp_edges.BAR_EDGE_ROW + 3, scale):
        return None
    problems = []
    for share in (0.25, 0.5, 0.75):
        x = int(width * share)
        profile = sharp_edges.bar_edge_profile(rows, scale, x)
        if not sharp_edges.sharp_line(profile, sharp_edges.design_depth(ART, share)):
            problems.append(f"x {x}: {profile}")
    return problems


def main(argv):
    out = Path(argv[1] if len(argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    sb.ensure_sandbox()
    try:
        for dpi, scale in ((96, 100), (144, 150)):
            set_dpi(dpi)
            process, hwnd = start_settled()
            width, height, rows = capture(hwnd, out / f"gadget-{scale}.png")
            problems = bar_edge_problems(rows, width, height, scale)
            verdict = ("too small to show the bar" if problems is None else
                       "sharp" if not problems else "not sharp: " + "; ".join(problems))
            print(f"{dpi} DPI: window {width} x {height}, bottom bar edge {verdict}")
            gadget.exit_through_menu(process)
    finally:
        set_dpi(96)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
