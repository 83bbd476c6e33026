#!/usr/bin/env python3
"""Runs `lorvane_wine_bench.exe soak M` (or `memory`) under the bench's Wine
and, at each line it prints, reads the Linux process behind it: threads, open
file descriptors, resident memory, and its private (anonymous) part with what
it added since the line before (Wine's own counters read zero).

    eval "$(scripts/wine-sandbox.sh up)"
    python3 -m bench.soak_watch build/win64/bench/wine/lorvane_wine_bench.exe 10
    python3 -m bench.soak_watch build/win64/bench/wine/lorvane_wine_bench.exe memory
    scripts/wine-sandbox.sh down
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
    exe, what = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "10"
    mode = ["memory"] if what == "memory" else ["soak", what]
    process = subprocess.Popen(["/usr/lib/wine/wine64", exe, *mode], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    last = None
    for line in process.stdout:
        info = status(process.pid)
        descriptors = len(os.listdir(f"/proc/{process.pid}/fd"))
        private = int(info["RssAnon"].split()[0]) / 1024
        added = "" if last is None else f" ({private - last:+.1f})"
        last = private
        print(f"{line.rstrip():50s} threads {info['Threads']:>3}   descriptors {descriptors:4d}   "
              f"RSS {info['VmRSS']:>10}   private {private:5.1f} MB{added}", flush=True)
    return process.wait()


if __name__ == "__main__":
    sys.exit(main())
