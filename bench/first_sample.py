#!/usr/bin/env python3
"""A sound started → its first samples in a block for waveOut, in-process on
the gadget's own mixer and device thread (lorvane_wine_bench first-sample),
beside a private PulseAudio server that Wine's winmm plays into.

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 python3 -m bench.first_sample
    scripts/wine-sandbox.sh down

Three cases: the device open and quiet (a sound 130-190 ms after the last),
while a sound plays (the new one waits for a block to come back from the
device), and after 3.6 s of quiet (the device closed and opened again).
Key-down → play request is `lorvane_wine_bench keystroke`; key-down → heard
at the sink is bench/audible_latency.py.
"""

import os
import subprocess
import sys

from tests.harness import audio
from tests.harness import sandbox as sb


def main():
    sb.ensure_sandbox()
    exe = os.path.join(os.environ["LORVANE_BUILD_DIR"], "bench", "wine", "lorvane_wine_bench.exe")
    with audio.PulseServer(sb.scratch_dir("pulse")).start() as server:
        env = dict(os.environ, **server.env)
        done = subprocess.run([os.environ.get("LORVANE_WINE", "/usr/lib/wine/wine64"), exe, "first-sample"],
                              env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=180)
    sys.stdout.write(done.stdout)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
    sys.exit(done.returncode)


if __name__ == "__main__":
    main()
