#!/usr/bin/env python3
"""Key-down → first audible sample under Wine: the gadget against a minimal
player (tests/e2e/probe/refpoller.exe --play: a 10 ms GetAsyncKeyState poll that
calls PlaySoundA(SND_FILENAME | SND_ASYNC) on the same WAV), in alternating
blocks of presses within one run, both playing into one private PulseAudio
server (tests/harness/audio.py).

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \
        python3 -m bench.audible_latency [presses per block, default 100] [pairs, default 1] \
        [--plot=docs/key_to_sound.png]
    scripts/wine-sandbox.sh down

--plot draws both distributions side by side into that picture (gnuplot).

How the two ends are timed, both on the wall clock (time.time()):
  - Key-down: the probe's stamp, taken right before its SendInput of the
    key-down (sb.keys → down_us).
  - Audible: the first sample after the key-down louder than the threshold
    (sound_match.THRESHOLD; the sink is digital silence otherwise) at the
    null sink's monitor, recorded by parec at 20 ms latency and read through
    a pipe as it comes. The sink renders sample n at t0 + n / 22050; a chunk
    holding samples up to n that arrives at time a shows t0 <= a - n / 22050,
    and the lowest such bound over the chunks within ±5 s of a sample is its
    t0 (Recording.time_of). So a sample is placed when the sink rendered it,
    late by at most the quickest chunk's transit (a few ms), the same for
    both programs. The spread of t0 over the run is printed: a large one
    means the sink's clock and the recording drifted apart or chunks were lost.
Presses are 400 ms apart (100 ms held), longer than Nature/letter.wav
(62 ms) plus the slowest sound seen, so each sound belongs to one press; a
press not heard within 400 ms counts as missed. One press before each
block is not counted (the first PlaySound of a process loads its drivers).
"""

import statistics
import sys
import time

from tests.harness import gadget
from bench import latency_plot
from tests.harness import audio
from tests.harness import sound_match as sm
from tests.harness import sandbox as sb

VK_A = 0x41
HOLD_MS, GAP_MS = 100, 300
WINDOW = (HOLD_MS + GAP_MS) / 1000
PROBE_BATCH = 50  # presses per probe run, well inside its time-out


def press(count):
    downs = []
    while len(downs) < count:
        batch = min(PROBE_BATCH, count - len(downs))
        downs += [p["down_us"] / 1e6 for p in sb.keys([VK_A] * batch, hold_ms=HOLD_MS, gap_ms=GAP_MS)]
    return downs


def delays(server, presses):
    """Key-down → audible of each press heard, the number missed, the t0 spread."""
    press(1)
    time.sleep(0.5)
    with server.record() as recording:
        downs = press(presses)
        time.sleep(WINDOW + 0.3)
    found = []
    for down in downs:
        heard = sm.first_loud(recording.samples, recording.index_at(down - 0.01), recording.index_at(down + WINDOW))
        if heard is not None:
            found.append(recording.time_of(heard) - down)
    origins = [recording.time_of(i) - i / audio.RATE for i in range(0, len(recording.samples), audio.RATE)]
    return found, presses - len(found), max(origins) - min(origins)


def describe(name, values, missed, spread):
    values = sorted(values)
    if not values:
        return f"{name:10s} nothing heard, missed {missed}"
    p99 = values[min(len(values) - 1, int(len(values) * 0.99))]
    return (f"{name:10s} median {statistics.median(values) * 1000:6.1f} ms   p99 {p99 * 1000:6.1f} ms   "
            f"missed {missed}   (time base spread {spread * 1000:.1f} ms)")


def gadget_block(server, presses):
    gadget.start(env=server.env)
    result = delays(server, presses)
    sb.stop_all()
    return result


def player_block(server, presses):
    wav = sb.sound_dir() / "Nature" / "letter.wav"
    sb.stop_all()
    sb.start(sb.refpoller_exe(), f"{VK_A:#x}", sb.win_path(wav), "--seconds", "900", "--play", env=server.env)
    sb.wait_window(cls="LorvaneRefPoller", timeout=20)
    result = delays(server, presses)
    sb.stop_all()
    return result


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    presses = int(args[0]) if args else 100
    pairs = int(args[1]) if len(args) > 1 else 1
    sb.ensure_sandbox()
    sb.reg_delete(sb.GADGET_KEY, "pp")  # the spectrum on, as shipped
    picture = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--plot=")), None)
    gadget_all, player_all = [], []
    with audio.PulseServer(sb.scratch_dir("pulse")).start() as server:
        for pair in range(pairs):
            ours = gadget_block(server, presses)
            floor = player_block(server, presses)
            gadget_all += ours[0]
            player_all += floor[0]
            print(f"pair {pair + 1}:")
            print("  " + describe("gadget", *ours))
            print("  " + describe("player", *floor))
            sys.stdout.flush()
    if picture and gadget_all and player_all:
        latency_plot.draw(picture, f"Key-down to first audible sample under Wine, {len(gadget_all)} presses each",
                          {"gadget": [s * 1000 for s in gadget_all], "minimal player": [s * 1000 for s in player_all]})


if __name__ == "__main__":
    main()
