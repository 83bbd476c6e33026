#!/usr/bin/env python3
"""A day in an hour of the real gadget under Wine (tests/harness/soak_day.py,
shared with the 3-minute test tests/e2e/test_soak_short.py), from the
repository's root:

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \\
        python3 -m bench.soak_day MINUTES [--csv PATH]
    scripts/wine-sandbox.sh down
    python3 -m bench.soak_day MINUTES --figures PATH   (the table again from a run's CSV file)

Prints a line per sample as it is taken, then the summary: first, last and
slope per series with its bound. Exits 1 when a series is not flat, a drag
went untranslated, the organizer lost a file or WM_NULL went unanswered.
"""

import argparse
import sys

from tests.harness import soak_day


def main():
    parser = argparse.ArgumentParser(description=soak_day.__doc__.split("\n\n")[0])
    parser.add_argument("minutes", type=float, nargs="?", default=60)
    parser.add_argument("--csv", help="write the samples to this file as they are taken")
    parser.add_argument("--figures", metavar="CSV", help="print the figures table of a run's CSV file and end")
    args = parser.parse_args()
    if args.figures:
        day = soak_day.Day.scaled(args.minutes)
        figures = soak_day.process_counts.series_figures(soak_day.process_counts.read_csv(args.figures),
                                                         day.warm_up_s, "snow")
        print(soak_day.process_counts.figures_table(figures))
        return 0 if figures and all(f["flat"] for f in figures.values()) else 1
    result = soak_day.run(args.minutes, log=lambda line: print(line, flush=True), csv_path=args.csv)
    print(soak_day.summary(result), flush=True)
    return 0 if soak_day.passed(result) else 1


if __name__ == "__main__":
    sys.exit(main())
