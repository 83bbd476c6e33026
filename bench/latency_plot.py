"""Draws latency distributions side by side with gnuplot: a histogram of each
series on the left, box plots on the right, into an SVG (or PNG) file."""

import shutil
import subprocess
import tempfile
from pathlib import Path

BIN_MS = 5


def draw(path, title, series):
    """series: {name: [milliseconds]} in drawing order. Returns False (and
    draws nothing) when gnuplot is not installed."""
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print("latency_plot: gnuplot not found (scripts/deps.sh installs gnuplot-nox); no picture drawn")
        return False
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    top = max(max(values) for values in series.values())
    limit = min(top, 250) + BIN_MS
    with tempfile.TemporaryDirectory() as work:
        files = []
        for index, (name, values) in enumerate(series.items()):
            data = Path(work) / f"series{index}.dat"
            data.write_text("".join(f"{index} {value:.3f}\n" for value in values))
            files.append((name, data, len(values)))
        histograms = ", ".join(
            f"'{data}' using (bin($2)):(100.0/{count}) smooth frequency with steps lw 2 title '{name}'"
            for name, data, count in files)
        boxes = ", ".join(
            f"'{data}' using ({index}):2 with boxplot notitle"
            for index, (name, data, count) in enumerate(files))
        tics = ", ".join(f"'{name}' {index}" for index, (name, _, _) in enumerate(files))
        terminal = ("set terminal png size 960,420 font 'DejaVuSans,10' background rgb 'white'"
                    if path.suffix == ".png" else
                    "set terminal svg size 960,420 dynamic font 'sans,12' background rgb 'white'")
        script = f"""
{terminal}
set output '{path}'
set multiplot layout 1,2 title '{title}'
bin(x) = {BIN_MS} * floor(x / {BIN_MS}) + {BIN_MS} / 2.0
set xlabel 'milliseconds (bins of {BIN_MS} ms)'
set ylabel '% of presses'
set xrange [0:{limit}]
set key top right
set grid
plot {histograms}
unset xrange
set xrange [-0.6:{len(files) - 0.4}]
set yrange [0:{limit}]
set xtics ({tics})
set xlabel ''
set ylabel 'milliseconds'
set style boxplot outliers pointtype 7
set style data boxplot
set style fill solid 0.3 border -1
set boxwidth 0.5
plot {boxes}
unset multiplot
"""
        subprocess.run([gnuplot], input=script, text=True, check=True)
    print(f"latency_plot: drew {path}")
    return True
