#!/usr/bin/env python3
"""The soak of the real gadget under Wine, from the repository's root (the
soak itself is tests/harness/soak.py, shared with the short soak test):

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \\
        python3 -m bench.soak_gadget MINUTES [--csv PATH] [--seed N]
    scripts/wine-sandbox.sh down
"""

import argparse
import sys

from tests.harness import soak


def main():
    parser = argparse.ArgumentParser(description=soak.__doc__.split("\n\n")[0])
    parser.add_argument("minutes", type=float, nargs="?", default=10)
    parser.add_argument("--csv", help="write the per-minute rows to this file")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    result = soak.soak(args.minutes, csv_path=args.csv, seed=args.seed)
    print(soak.summary(result))
    unflat = [k for k, v in soak.flatness(result["minutes"], result["lists"]).items() if not v[3]]
    unanswered = [w for w in result["watch"] if not w["answered"]]
    silent = result["totals"]["silent_rounds"]
    return 1 if unflat or unanswered or result["faults"] or silent else 0


if __name__ == "__main__":
    sys.exit(main())
