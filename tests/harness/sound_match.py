"""Finding sounds in a recording and telling which WAV they are.

Recordings (harness/audio.py) and the theme WAVs share one format, 22050 Hz
mono 16-bit, so a played file shows up in a recording as its own samples,
scaled and slightly smoothed by the resamplers between Wine and the sink.
Standard library only.
"""

import math
import operator
import wave
from array import array

# Louder than this is sound: the null sink's monitor is digital silence
# otherwise, and every theme file peaks near 23 000.
THRESHOLD = 300


def read_wav(path):
    """The samples of a 16-bit mono WAV."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(f"{path}: not 16-bit mono")
        return array("h", w.readframes(w.getnframes()))


def first_loud(samples, start=0, end=None, threshold=THRESHOLD):
    """Index of the first sample in [start, end) louder than threshold, or None."""
    end = len(samples) if end is None else min(end, len(samples))
    for i in range(max(start, 0), end):
        if abs(samples[i]) > threshold:
            return i
    return None


def onsets(samples, quiet=0.03, rate=22050, threshold=THRESHOLD):
    """Indices where sound starts after at least `quiet` seconds below threshold."""
    gap = int(quiet * rate)
    found, last_loud = [], -gap - 1
    for i, value in enumerate(samples):
        if abs(value) > threshold:
            if i - last_loud > gap:
                found.append(i)
            last_loud = i
    return found


def sounding_until(samples, start, quiet=0.1, rate=22050, threshold=THRESHOLD):
    """Index of the last loud sample of the sound at `start`: the last before
    `quiet` seconds below threshold (or the end)."""
    gap = int(quiet * rate)
    last = start
    for i in range(start, len(samples)):
        if abs(samples[i]) > threshold:
            last = i
        elif i - last > gap:
            break
    return last


def attacks(samples, start=0, end=None, window=0.005, rise=3, rate=22050, threshold=THRESHOLD):
    """Indices of the windows (window seconds each) in [start, end) where a
    sound strikes: the peak jumps to `rise` times the window before's and well
    above the threshold, so sounds that overlap still count one each."""
    step = int(window * rate)
    end = len(samples) if end is None else min(end, len(samples))
    found, before = [], 0
    for at in range(max(start, 0), end, step):
        now = peak(samples, at, min(at + step, end))
        if now > 8 * threshold and now >= rise * max(before, threshold):
            found.append(at)
        before = now
    return found


def peak(samples, start=0, end=None):
    part = samples[max(start, 0):end]
    return max(map(abs, part)) if part else 0


def similarity(recording, onset, reference, search=200):
    """How much the recording at `onset` looks like `reference`: the highest
    normalized correlation over alignments within ±search samples of the
    one that puts the reference's first loud sample at `onset` (1.0: the same
    shape, at any volume)."""
    ref_start = first_loud(reference, threshold=peak(reference) // 50) or 0
    ref_energy = math.fsum(v * v for v in reference)
    best = 0.0
    for shift in range(-search, search + 1):
        at = onset - ref_start + shift
        if at < 0 or at + len(reference) > len(recording):
            continue
        window = recording[at:at + len(reference)]
        energy = math.fsum(v * v for v in window)
        if energy == 0:
            continue
        score = sum(map(operator.mul, reference, window)) / math.sqrt(ref_energy * energy)
        best = max(best, score)
    return best


def best_match(recording, onset, references):
    """(name, score) of the reference in {name: samples} most like the sound at onset."""
    scores = {name: similarity(recording, onset, samples) for name, samples in references.items()}
    name = max(scores, key=scores.get)
    return name, scores[name]
