#!/usr/bin/env python3
"""Lists (and with --kill ends) the processes whose environment holds any of
the given NAME=VALUE entries, leaving out this process and its ancestors.

    scripts/leftovers.py [--kill] --env NAME=VALUE [--env NAME=VALUE ...]

Prints one line per process, "pid name command line", and exits 0 either way.
A test run marks everything it starts with an entry of its own, so whatever
still carries it at the end was left behind."""

import argparse
import os
import signal
import time


def ancestors():
    pids, pid = set(), os.getpid()
    while pid > 1:
        pids.add(pid)
        try:
            with open(f"/proc/{pid}/stat") as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            break
    return pids


def carrying(entries):
    skip = ancestors()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in skip:
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                environ = set(f.read().split(b"\0"))
            with open(f"/proc/{name}/comm") as f:
                comm = f.read().strip()
            with open(f"/proc/{name}/cmdline", "rb") as f:
                cmdline = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue  # gone meanwhile, or not ours to read
        if environ & entries:
            found.append((int(name), comm, cmdline))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--env", action="append", required=True, help="NAME=VALUE")
    parser.add_argument("--kill", action="store_true")
    args = parser.parse_args()
    entries = {e.encode() for e in args.env}
    found = carrying(entries)
    for pid, comm, cmdline in found:
        print(f"{pid} {comm} {cmdline}")
    if args.kill and found:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid, _, _ in found:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline and any(os.path.exists(f"/proc/{p}") for p, _, _ in found):
                time.sleep(0.05)


if __name__ == "__main__":
    main()
