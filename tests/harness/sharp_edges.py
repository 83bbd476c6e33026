"""Whether a line of the skin is drawn in the screen's own pixels: a run of
one or two rows at the line's colour with the plain colours right beside it,
or the ramp of a 96-DPI bitmap stretched with a bilinear filter, whose rows
next to the line are half way between.

Works on RGB rows as screen_compare.region gives them, and on picture files
(decoded with ImageMagick):

    python3 -m tests.harness.sharp_edges resources/art

checks the bottom bar's edge in every background the gadget carries, and
that the check tells the 100 % background stretched to 150 % from the one
drawn for 150 %.
"""

import subprocess
import sys
from pathlib import Path

# The main panel's bottom bar starts with a one-pixel line at design row 140.
BAR_EDGE_ROW = 140
SCALES = (100, 125, 150, 175, 200)


def px(design, scale):
    """Design pixels at scale percent, rounded as the artwork is (half up)."""
    return (design * scale + 50) // 100


def decode(path, resize=None):
    """(width, height, RGB rows) of a picture file; resize is an ImageMagick
    geometry applied with a bilinear filter first."""
    args = ["convert", str(path)]
    if resize:
        args += ["-filter", "Triangle", "-resize", resize]
    size = subprocess.run(args + ["-format", "%w %h", "info:"], check=True, capture_output=True,
                          text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(args + ["-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return width, height, tuple(raw[y * width * 3:(y + 1) * width * 3] for y in range(height))


def column(rows, x, top, bottom):
    """Brightness (R + G + B) of column x from row top to row bottom - 1."""
    return [sum(rows[y][x * 3:x * 3 + 3]) for y in range(top, bottom)]


def line_rows(profile):
    """(first, count, ramp, depth) of the dark line in a profile across it:
    its first row and number of rows, the rows beside it that are neither
    line nor plain colour (a ramp), and how much darker than the plain colour
    above it the line is. Each side is judged against its own plain colour:
    the highest value on that side."""
    low = min(profile)
    first = profile.index(low)
    above, below = max(profile[:first] or [low]), max(profile[first + 1:] or [low])

    def share(value, plain):  # 0 at the line's colour, 1 at the plain one
        return 1.0 if plain == low else (value - low) / (plain - low)

    while first > 0 and share(profile[first - 1], above) <= 0.25:
        first -= 1
    last = first
    while last + 1 < len(profile) and share(profile[last + 1], below) <= 0.25:
        last += 1
    ramp = []
    if first > 0 and share(profile[first - 1], above) < 0.75:
        ramp.append(first - 1)
    if last + 1 < len(profile) and share(profile[last + 1], below) < 0.75:
        ramp.append(last + 1)
    return first, last - first + 1, ramp, above - low


def sharp_line(profile, depth):
    """True when the profile crosses a line one or two rows wide with no ramp,
    as dark as the design's line of this depth (a stretched line spreads its
    dark over more rows and so never gets there)."""
    _, count, ramp, found = line_rows(profile)
    return count in (1, 2) and not ramp and found >= 0.85 * depth


def bar_edge_profile(rows, scale, x, top=0):
    """The profile across the bar's edge of a panel at scale whose top row is top."""
    centre = top + px(BAR_EDGE_ROW, scale)
    return column(rows, x, centre - px(4, scale), centre + px(3, scale))


def design_depth(folder, x_share):
    """Depth of the bar's edge line in the 100 % background, at the column
    x_share of its width."""
    width, _, rows = decode(Path(folder) / "background.jpg")
    return line_rows(bar_edge_profile(rows, 100, int(width * x_share)))[3]


def check_art(folder):
    """Problems found in the backgrounds of folder (an empty list when none)."""
    problems = []
    for scale in SCALES:
        name = "background.jpg" if scale == 100 else f"background@{scale}.jpg"
        width, _, rows = decode(Path(folder) / name)
        for share in (0.25, 0.5, 0.75):
            profile = bar_edge_profile(rows, scale, int(width * share))
            if not sharp_line(profile, design_depth(folder, share)):
                problems.append(f"{name}: the bar's edge at x {int(width * share)} is no sharp line: {profile}")
    # The check must see the difference it is there for.
    for scale in SCALES[1:]:
        width, _, rows = decode(Path(folder) / "background.jpg", resize=f"{scale}%")
        if sharp_line(bar_edge_profile(rows, scale, width // 2), design_depth(folder, 0.5)):
            problems.append(f"the 100 % background stretched to {scale} % passes for sharp")
    return problems


def main(argv):
    problems = check_art(argv[1] if len(argv) > 1 else "resources/art")
    for problem in problems:
        print(problem)
    print("sharp edges:", "ok" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
