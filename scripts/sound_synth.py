"""Sound synthesis for scripts/gen-sounds.py: the layer vocabulary a sound is
described in (tones and chirps, bells, filtered noise, plucked strings) and
the renderer that mixes the layers, fades the end out and normalises the
result to -3 dBFS as 16-bit mono PCM at 22050 Hz."""
import math
import random
import struct
import zlib

SR = 22050
PEAK_DBFS = -3.0
FADE_MS = 8.0                  # fade-out applied to the end of every file


# ---------------------------------------------------------------- layer helpers
# Times are milliseconds.  Common keys: at (start), ms (length), amp, a (attack),
# a0 (level the attack starts from), d (exponential decay time constant, None =
# sustain until the layer ends).

def _layer(kind, ms, at=0.0, amp=1.0, a=0.5, a0=0.0, d=None, **kw):
    return dict(kind=kind, ms=ms, at=at, amp=amp, a=a, a0=a0, d=d, **kw)


def tone(f, ms, to=None, glide=None, wave="sine", harm=9, vib=None, **kw):
    """Oscillator with an exponential pitch glide f -> to over `glide` ms and an
    optional vibrato (rate Hz, depth as a fraction of the pitch, depth decay ms)."""
    return _layer("tone", ms, f=f, to=to or f, glide=glide or ms, wave=wave,
                  harm=harm, vib=vib, **kw)


def bell(f, ms, partials, vib=None, **kw):
    """Sum of sine partials (ratio, amplitude, decay factor relative to d)."""
    return _layer("bell", ms, f=f, partials=partials, vib=vib, **kw)


def noise(ms, filt="bp", fc=1000.0, to=None, q=1.0, am=None, **kw):
    """White noise through a (swept) biquad; am = (rate Hz, depth) ratchet."""
    return _layer("noise", ms, filt=filt, fc=fc, to=to or fc, q=q, am=am, **kw)


def pluck(f, ms, damp=0.996, bright=0.6, **kw):
    """Karplus-Strong plucked string."""
    return _layer("pluck", ms, f=f, damp=damp, bright=bright, **kw)


# Partial sets.
BAR = [(1.0, 1.0, 1.0), (2.76, 0.35, 0.5), (5.40, 0.15, 0.3)]        # free bar
GLASS = [(1.0, 1.0, 1.0), (2.32, 0.45, 0.55), (4.25, 0.22, 0.35), (6.63, 0.1, 0.2)]
TEMPLE = [(0.5, 0.45, 1.3), (1.0, 1.0, 1.0), (1.19, 0.4, 0.7), (1.5, 0.3, 0.5),
          (2.0, 0.35, 0.5), (2.74, 0.2, 0.3)]
DOME = [(1.0, 1.0, 1.0), (2.01, 0.3, 0.5), (2.76, 0.35, 0.45), (5.2, 0.15, 0.25)]
KEYBODY = [(1.0, 1.0, 1.0), (1.68, 0.7, 0.8), (2.93, 0.4, 0.5)]
WOOD = [(1.0, 1.0, 1.0), (2.42, 0.45, 0.5), (3.87, 0.25, 0.3)]
TINE = [(1.0, 1.0, 1.0), (2.0, 0.18, 0.5), (6.27, 0.12, 0.2)]
HARMONIC = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.0, 0.25, 0.4), (4.16, 0.15, 0.3)]
SOFT = [(1.0, 1.0, 1.0), (2.0, 0.2, 0.5), (3.0, 0.06, 0.3)]

# Pentatonic pitches (C major) used by the plucked theme.
C4, E4, G4, A4 = 261.63, 329.63, 392.00, 440.00
C5, D5, E5, G5, A5, C6 = 523.25, 587.33, 659.26, 783.99, 880.00, 1046.50


def click(amp=1.0, fc=3000.0, at=0.0):
    return noise(5, filt="hp", fc=fc, a=0.05, d=1.2, amp=amp, at=at)


def drop(f, to, at=0.0, ms=60, d=22, amp=1.0):
    """Water drop: a sine whose pitch jumps upwards in its first milliseconds."""
    return tone(f, ms, to=to, glide=ms * 0.45, at=at, a=0.3, d=d, amp=amp)


def chirp(f, to, at=0.0, ms=50, d=25, amp=1.0, vib=(48, 0.04, None)):
    return tone(f, ms, to=to, at=at, a=1.5, d=d, amp=amp, vib=vib)


# ---------------------------------------------------------------- synthesis
def samples_of(x):
    return int(round(x * SR / 1000.0))


def _envelope(layer, n):
    """Attack from a0 to 1, exponential decay, a short release at the layer end."""
    att, dec, a0 = samples_of(layer["a"]), layer["d"], layer["a0"]
    if layer["kind"] == "bell":                   # a bell's decay lives in its partials
        dec = None
    rel = max(1, min(samples_of(4), n // 4))
    out = []
    for i in range(n):
        g = a0 + (1.0 - a0) * i / att if i < att else 1.0
        if dec is not None and i > att:
            g *= math.exp(-(i - att) / (dec * SR / 1000.0))
        if i >= n - rel:
            g *= (n - i) / rel
        out.append(g * layer["amp"])
    return out


def _glide(f, to, glide_n, i):
    return f * (to / f) ** (i / glide_n) if i < glide_n else to


def _wave_sample(wave, phase, f, harm):
    if wave == "sine":
        return math.sin(phase)
    s, k = 0.0, 1
    while k <= harm * 2 and k * f < 0.45 * SR:     # band-limited odd harmonics
        if wave == "square":
            s += math.sin(k * phase) / k
        else:                                      # triangle
            s += (-1) ** (k // 2) * math.sin(k * phase) / (k * k)
        k += 2
    return s * (0.9 if wave == "square" else 0.8)


def render_tone(layer, n, rng):
    glide_n = max(1, samples_of(layer["glide"]))
    vib, phase, out = layer["vib"], 0.0, []
    for i in range(n):
        f = _glide(layer["f"], layer["to"], glide_n, i)
        if vib:
            rate, depth, vdec = vib
            if vdec:
                depth *= math.exp(-i / (vdec * SR / 1000.0))
            f *= 1.0 + depth * math.sin(2 * math.pi * rate * i / SR)
        phase += 2 * math.pi * f / SR
        out.append(_wave_sample(layer["wave"], phase, f, layer["harm"]))
    return out


def render_bell(layer, n, rng):
    d = (layer["d"] or 1000.0) * SR / 1000.0
    parts = [(layer["f"] * r, a, d * k) for r, a, k in layer["partials"] if layer["f"] * r < 0.45 * SR]
    norm = sum(a for _, a, _ in parts)
    phases = [rng.uniform(0, 0.3) for _ in parts]
    vib = layer["vib"]
    out = []
    for i in range(n):
        wob = 1.0 + (vib[1] * math.sin(2 * math.pi * vib[0] * i / SR) if vib else 0.0)
        s = 0.0
        for j, (f, a, tau) in enumerate(parts):
            phases[j] += 2 * math.pi * f * wob / SR
            s += a * math.exp(-i / tau) * math.sin(phases[j])
        out.append(s / norm)
    return out


def _biquad(kind, fc, q):
    w = 2 * math.pi * min(fc, 0.45 * SR) / SR
    cw, alpha = math.cos(w), math.sin(w) / (2 * q)
    if kind == "lp":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
    elif kind == "hp":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    else:                                          # band-pass, 0 dB peak
        b = (alpha, 0.0, -alpha)
    a0 = 1 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2 * cw / a0, (1 - alpha) / a0)


def render_noise(layer, n, rng):
    out, x1 = [], [0.0, 0.0, 0.0, 0.0]
    coef = None
    for i in range(n):
        if i % 16 == 0:                            # sweep the filter in small steps
            coef = _biquad(layer["filt"], _glide(layer["fc"], layer["to"], n, i), layer["q"])
        b0, b1, b2, a1, a2 = coef
        x = rng.uniform(-1.0, 1.0)
        xa, xb, ya, yb = x1
        y = b0 * x + b1 * xa + b2 * xb - a1 * ya - a2 * yb
        x1 = [x, xa, y, ya]
        if layer["am"]:
            rate, depth = layer["am"]
            y *= 1.0 - depth * (0.5 + 0.5 * math.cos(2 * math.pi * rate * i / SR))
        out.append(y * (2.0 if layer["filt"] == "bp" else 1.0))
    return out


def render_pluck(layer, n, rng):
    period = max(2, int(round(SR / layer["f"])))
    buf, prev = [], 0.0
    for _ in range(period):                        # pre-filtered noise burst
        prev = layer["bright"] * rng.uniform(-1.0, 1.0) + (1 - layer["bright"]) * prev
        buf.append(prev)
    mean = sum(buf) / period
    buf = [v - mean for v in buf]
    out = []
    for i in range(n):
        j = i % period
        v = buf[j]
        out.append(v)
        buf[j] = layer["damp"] * 0.5 * (v + buf[(j + 1) % period])
    return out


RENDER = {"tone": render_tone, "bell": render_bell,
          "noise": render_noise, "pluck": render_pluck}


def synthesize(length, layers, seed):
    """Render one sound of length ms from its layers; returns 16-bit samples.
    Its noise comes from a generator seeded with the text seed."""
    rng = random.Random(zlib.crc32(seed.encode()))
    total = samples_of(length)
    mix = [0.0] * total
    for layer in layers:
        start = samples_of(layer["at"])
        n = min(samples_of(layer["ms"]), total - start)
        wave = RENDER[layer["kind"]](layer, n, rng)
        for i, (s, g) in enumerate(zip(wave, _envelope(layer, n))):
            mix[start + i] += s * g
    fade = samples_of(FADE_MS)
    for i in range(fade):
        mix[total - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)  # last sample -> 0
    peak = max(abs(v) for v in mix) or 1.0
    scale = 32767 * 10 ** (PEAK_DBFS / 20.0) / peak
    return [int(round(v * scale)) for v in mix]


def wav_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, SR, SR * 2, 2, 16)
            + b"data" + struct.pack("<I", len(data)) + data)
