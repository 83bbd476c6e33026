"""Parts of the screen, cut out and compared pixel for pixel."""

import os
import subprocess

from tests.harness import sandbox as sb


def region(left, top, width, height):
    """The RGB rows of one rectangle of the screen, as a tuple of bytes rows."""
    path = sb.scratch_dir("shots") / f"region-{left}-{top}-{width}-{height}.png"
    subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root",
                    "-crop", f"{width}x{height}+{left}+{top}", "+repage", f"PNG24:{path}"],
                   stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
    png = sb.Png(path)
    return tuple(bytes(v for x in range(png.width) for v in png.pixel(x, y)) for y in range(png.height))


def window_region(hwnd):
    r = sb.window_info(hwnd)["rect"]
    return region(r["left"], r["top"], r["width"], r["height"])


def distinct_colours(rows):
    return len({row[i:i + 3] for row in rows for i in range(0, len(row), 3)})
