"""What the gadget's process holds, sampled from outside: the Linux side from
/proc (private memory, threads, descriptors) and the Windows side from
`lvprobe counts` (handles, GDI and USER objects, threads). Under Wine the
probe counts them itself: the handles in the system's handle list, the live
slots of the process's GDI handle table, and its windows for USER objects
(Wine's menus, icons and cursors are not visible from outside)."""

import csv
import statistics

from tests.harness import gadget
from tests.harness import sandbox as sb

# Series of a sample, and how far each may rise from the first sample after
# the warm-up to the last (and over the run by its fitted slope).
BOUNDS = {"private_kb": 6144, "linux_threads": 3, "fds": 8, "handles": 20, "gdi": 20, "user": 3, "threads": 3}


def sample(pid, hwnd):
    """One sample of the series in BOUNDS, and where the probe took its figures from."""
    linux = gadget.linux_side(pid)
    counts = sb.probe("counts", hwnd)
    return {"private_kb": linux["private_kb"], "linux_threads": linux["threads"], "fds": linux["fds"],
            "handles": counts["handles"], "gdi": counts["gdi"], "user": counts["user"], "threads": counts["threads"],
            "from": {k: counts[k + "_from"] for k in ("handles", "gdi", "user")}}


def slope(points):
    """Least-squares slope of [(x, y)]; 0 for fewer than two distinct x."""
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def series_figures(rows, warm_up_s, state=None):
    """{series: {first, last, max, slope_per_h, rise, fitted_rise, bound, flat}} over the rows taken after the
    warm-up (t_s in seconds): first and last value, the least-squares slope per hour, and flat when neither the
    last value nor the fitted line over the run lies more than the bound above the first. A value is the median
    of a tenth of the series' samples (at least one) at that end: a sound, a request or a capture in flight moves
    single samples of memory by a few MB, not medians. With state (a key of
    the rows), each value of it is a series of its own, named "series (value)": a part that runs only in one
    state (snow's thread and its pictures) is compared with itself.

    The floor is what stays held: the lowest sample of each tenth of the series (windows of at least three
    samples), with floor_rise from the first window's to the last's and floor_slope_per_h fitted through the
    windows. Memory that only peaks (a sound buffer, a request, the organizer's workers) leaves the floor where
    it was and moves the slope over all samples; a leak raises both."""
    after = [r for r in rows if r["t_s"] >= warm_up_s]
    groups = {None: after} if state is None else {v: [r for r in after if r[state] == v]
                                                  for v in sorted({r[state] for r in after})}
    figures = {}
    for value, group in groups.items():
        if len(group) < 2:
            continue
        span_h = (group[-1]["t_s"] - group[0]["t_s"]) / 3600
        end = max(1, len(group) // 10)
        for key, bound in BOUNDS.items():
            per_h = slope([(r["t_s"] / 3600, r[key]) for r in group])
            first = statistics.median(r[key] for r in group[:end])
            last = statistics.median(r[key] for r in group[-end:])
            rise = last - first
            fitted = per_h * span_h
            floors = window_floors(group, key)
            name = key if value is None else f"{key} ({value})"
            figures[name] = {"first": first, "last": last, "max": max(r[key] for r in group),
                             "samples": len(group), "slope_per_h": round(per_h, 1), "rise": rise,
                             "fitted_rise": round(fitted, 1), "bound": bound,
                             "floor_rise": floors[-1][1] - floors[0][1],
                             "floor_slope_per_h": round(slope([(t / 3600, y) for t, y in floors]), 1),
                             "flat": rise <= bound and fitted <= bound}
    return figures


def window_floors(group, key):
    """[(mid time in s, lowest value)] of each tenth of the rows, windows of at least three rows (the last one
    takes what is left)."""
    size = max(3, len(group) // 10)
    windows = [group[k:k + size] for k in range(0, len(group), size)]
    if len(windows) > 1 and len(windows[-1]) < size:
        short = windows.pop()
        windows[-1] += short
    return [((w[0]["t_s"] + w[-1]["t_s"]) / 2, min(r[key] for r in w)) for w in windows]


def figures_table(figures):
    """The figures as a Markdown table."""
    lines = ["| series | samples | first | last | last − first | slope per hour | fitted rise | floor's rise "
             "| floor's slope per hour | bound | |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"]
    for key, f in figures.items():
        f = dict(f, first=round(f["first"]), last=round(f["last"]), rise=round(f["rise"]),
                 floor_rise=round(f["floor_rise"]))
        lines.append(f"| {key} | {f['samples']} | {f['first']} | {f['last']} | {f['rise']:+} | {f['slope_per_h']:+} | "
                     f"{f['fitted_rise']:+} | {f['floor_rise']:+} | {f['floor_slope_per_h']:+} | +{f['bound']} | "
                     f"{'flat' if f['flat'] else 'GROWS'} |")
    return "\n".join(lines)


def read_csv(path):
    """The day's samples from a CSV file written by bench/soak_day.py --csv: numbers as numbers, the warm-up's
    samples left out (they say so in "phase"; a file without that column has them first, before t_s starts
    again from 0)."""
    with open(path, newline="") as f:
        rows = [{k: (v if k in ("phase", "snow") else float(v)) for k, v in r.items()} for r in csv.DictReader(f)]
    if rows and "phase" in rows[0]:
        return [r for r in rows if r["phase"] == "day"]
    starts = [k for k in range(1, len(rows)) if rows[k]["t_s"] < rows[k - 1]["t_s"]]
    return rows[starts[-1]:] if starts else rows
