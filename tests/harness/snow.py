"""The snow seen on the screen: its flakes' and heaps' colours and where
pixels of a colour are on a screenshot."""

import re
import subprocess

from tests.harness import gadget

FLAKE = bytes((254, 255, 254))
HEAP = bytes((221, 221, 255))


def rgb(shot):
    """The screenshot's pixels as RGB bytes, row after row."""
    return subprocess.run(["convert", str(shot), "rgb:-"], capture_output=True, check=True, timeout=60).stdout


def positions(pixels, color, boxes=None):
    """(x, y) of every pixel of the color, only inside boxes (left, top, right, bottom) when given."""
    found = set()
    for match in re.finditer(re.escape(color), pixels):
        if match.start() % 3:
            continue
        y, x = divmod(match.start() // 3, gadget.SCREEN_W)
        if boxes is None or any(left <= x < right and top <= y < bottom for left, top, right, bottom in boxes):
            found.add((x, y))
    return found
