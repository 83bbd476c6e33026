#!/usr/bin/env python3
"""Runs `lorvane_wine_bench.exe soak M` under the bench's Wine and, at each of
its checkpoints, reads the Linux process behind it: threads, open file
descriptors and resident memory (Wine's own counters read zero).

    eval "$(scripts/bench.sh up)"
    python3 -m bench.soak_watch build/win64/bench/wine/lorvane_wine_bench.exe 10
    scripts/bench.sh down
"""

import os
import subprocess
import sys


def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def main():
    exe, minutes = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "10"
    process = subprocess.Popen(["/usr/lib/wine/wine64", exe, "soak", minutes], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    for line in process.stdout:
        info = status(process.pid)
        descriptors = len(os.listdir(f"/proc/{process.pid}/fd"))
        print(f"{line.rstrip():40s} threads {info['Threads']:>3}   descriptors {descriptors:4d}   "
              f"RSS {info['VmRSS']:>10}", flush=True)
    return process.wait()


if __name__ == "__main__":
    sys.exit(main())
