#!/usr/bin/python3
"""Synthesise the keystroke sound themes into sound/<Theme>/*.wav.

    scripts/gen-sounds.py            write all 45 files (deterministic, idempotent)
    scripts/gen-sounds.py --check    verify the files on disk, exit 1 on any fault

Every file is 16-bit mono PCM at 22050 Hz with the plain 44-byte header.  Each
sound is described as data: a length in milliseconds and a list of layers
(tones and chirps, bells, filtered noise, plucked strings) that are mixed,
faded out and normalised to -3 dBFS.  Random numbers come from a generator
seeded with the theme and sound name, so the output is the same byte for byte
on every run.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_synth import (SR, BAR, GLASS, TEMPLE, DOME, KEYBODY, WOOD,  # noqa: E402
                         TINE, HARMONIC, SOFT, C4, C5, E5, G5, A5, C6,
                         tone, bell, noise, pluck,
                         click, drop, chirp, synthesize, wav_bytes, samples_of)
SOUND_FILES = ("space", "enter", "backspace", "bell", "letter")
MAX_MS = {"letter": 90, "space": 200, "backspace": 200, "enter": 290, "bell": 290}
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "sound")


# ---------------------------------------------------------------- the themes
# theme -> sound -> (length ms, [layers])
THEMES = {
    "Bird": {  # short birdsong: fast sweeps with a trill
        "letter": (65, [chirp(3400, 5200, ms=60, d=30)]),
        "space": (140, [chirp(4400, 2600, ms=62, d=35, vib=(60, 0.04, None)),
                        chirp(2900, 4300, at=66, ms=72, d=30)]),
        "enter": (270, [chirp(3000, 4600, ms=45, d=22),
                        chirp(3300, 4900, at=52, ms=45, d=22),
                        chirp(3600, 5200, at=104, ms=45, d=22),
                        chirp(4400, 3000, at=158, ms=110, d=55, vib=(28, 0.05, None))]),
        "backspace": (115, [chirp(5200, 2300, ms=110, d=45, vib=(55, 0.03, None))]),
        "bell": (250, [chirp(4000, 5400, ms=28, d=15, amp=0.6),
                       bell(2960, 250, BAR, d=90, a=0.5, vib=(22, 0.004))]),
    },
    "IncrediMail": {  # glassy, sparkly chimes
        "letter": (75, [bell(2637, 75, GLASS, d=28),
                        noise(10, filt="hp", fc=6500, d=3, amp=0.25)]),
        "space": (150, [bell(1568, 150, GLASS, d=55),
                        bell(3136, 150, GLASS, d=28, amp=0.3),
                        noise(14, filt="hp", fc=6000, d=4, amp=0.2)]),
        "enter": (275, [bell(2093, 275, GLASS, d=80),
                        bell(2637, 235, GLASS, at=40, d=80, amp=0.85),
                        bell(3136, 195, GLASS, at=80, d=90, amp=0.8),
                        bell(4186, 155, GLASS, at=120, d=70, amp=0.5),
                        noise(60, filt="hp", fc=7000, at=120, a=5, d=18, amp=0.15)]),
        "backspace": (140, [bell(3136, 60, GLASS, d=30),
                            bell(2349, 90, GLASS, at=50, d=45, amp=0.9)]),
        "bell": (280, [bell(1760, 280, HARMONIC, d=110, vib=(7, 0.003)),
                       bell(3520, 280, GLASS, d=60, amp=0.35),
                       noise(12, filt="hp", fc=6500, d=4, amp=0.2)]),
    },
    "Kongfu": {  # whooshes and punchy thumps
        "letter": (70, [noise(40, fc=1800, q=1.2, a=0.2, d=12, amp=0.7),
                        tone(170, 70, to=55, a=0.3, d=25)]),
        "space": (160, [noise(15, filt="hp", fc=2500, a=0.1, d=5, amp=0.35),
                        noise(95, fc=500, to=2400, q=2.5, a=45, a0=0.3, amp=0.7),
                        tone(115, 90, to=45, at=70, a=0.5, d=35),
                        noise(30, filt="lp", fc=900, at=70, a=0.2, d=8, amp=0.7)]),
        "enter": (270, [noise(15, filt="hp", fc=2500, a=0.1, d=5, amp=0.35),
                        noise(130, fc=400, to=3000, q=2.5, a=80, a0=0.25, amp=0.6),
                        tone(100, 160, to=38, at=110, a=0.5, d=60),
                        noise(45, fc=1200, q=0.8, at=110, a=0.2, d=12, amp=0.85)]),
        "backspace": (140, [noise(125, fc=3000, to=450, q=2.5, a=4, a0=0.4, d=55, amp=0.8),
                            tone(230, 130, to=65, a=0.5, d=45, amp=0.6)]),
        "bell": (270, [noise(12, fc=2500, q=0.9, d=3, amp=0.5),
                       bell(660, 270, TEMPLE, d=120, a=0.4)]),
    },
    "Machine": {  # mechanical typewriter
        "letter": (60, [click(),
                        bell(1850, 60, KEYBODY, d=12, amp=0.6),
                        tone(190, 45, to=150, a=0.2, d=10, amp=0.5)]),
        "space": (115, [click(fc=2000),
                        bell(980, 115, KEYBODY, d=22, amp=0.6),
                        tone(120, 95, to=90, a=0.2, d=25, amp=0.8),
                        click(amp=0.35, fc=2500, at=48)]),
        "enter": (285, [click(),
                        noise(150, fc=900, to=3200, q=3, at=2, a=3, a0=0.5, amp=0.5,
                              am=(140, 0.8)),
                        bell(2400, 125, DOME, at=160, d=60)]),
        "backspace": (100, [click(),
                            bell(1500, 45, KEYBODY, d=10, amp=0.6),
                            click(amp=0.55, fc=2200, at=40),
                            bell(1150, 60, KEYBODY, at=40, d=12, amp=0.45)]),
        "bell": (265, [click(amp=0.7),
                       bell(2400, 265, DOME, d=95, a=0.3)]),
    },
    "Music": {  # plucked strings on a pentatonic scale
        "letter": (85, [pluck(G5, 85, damp=0.975, bright=0.7)]),
        "space": (170, [pluck(C4, 170, damp=0.994, bright=0.55),
                        pluck(C5, 170, damp=0.985, bright=0.5, amp=0.35)]),
        "enter": (280, [pluck(C5, 280, damp=0.993),
                        pluck(E5, 255, at=25, damp=0.993, amp=0.9),
                        pluck(G5, 230, at=50, damp=0.993, amp=0.85),
                        pluck(C6, 205, at=75, damp=0.992, amp=0.8)]),
        "backspace": (140, [pluck(A5, 60, damp=0.98),
                            pluck(E5, 85, at=55, damp=0.985, amp=0.9)]),
        "bell": (275, [pluck(1567.98, 40, damp=0.96, amp=0.5),
                       bell(1567.98, 275, TINE, d=110, a=0.5)]),
    },
    "Nature": {  # water drops and a wooden knock
        "letter": (62, [drop(800, 2000)]),
        "space": (130, [noise(8, fc=1500, q=1.0, a=0.05, d=2, amp=0.5),
                        bell(380, 130, WOOD, d=24, a=0.2)]),
        "enter": (265, [drop(600, 1500, ms=70, d=25),
                        drop(900, 2200, at=75, ms=60, d=20, amp=0.8),
                        drop(420, 1100, at=140, ms=125, d=42),
                        noise(20, filt="lp", fc=3000, at=140, a=0.3, d=6, amp=0.15)]),
        "backspace": (120, [tone(2200, 110, to=700, glide=70, a=0.3, d=35)]),
        "bell": (265, [noise(6, fc=1800, q=1.0, a=0.05, d=1.5, amp=0.4),
                       bell(1170, 265, BAR, d=85, a=0.3)]),
    },
    "Yahoo": {  # cartoon boings and pops
        "letter": (55, [tone(1400, 50, to=350, glide=20, a=0.2, d=15),
                        click(amp=0.25, fc=4000)]),
        "space": (160, [tone(200, 160, to=260, wave="tri", a=0.5, d=80,
                             vib=(16, 0.35, 90))]),
        "enter": (285, [tone(1600, 30, to=500, a=0.2, d=10, amp=0.5),
                        tone(150, 285, to=330, wave="tri", a=0.5, d=130,
                             vib=(13, 0.4, 150))]),
        "backspace": (130, [tone(1400, 125, to=350, a=0.5, d=90, vib=(9, 0.02, None))]),
        "bell": (255, [bell(1318.5, 255, HARMONIC, d=90, a=0.3, vib=(9, 0.02))]),
    },
    "QQ2": {  # soft chat-app blips
        "letter": (55, [tone(1250, 55, to=1318.5, glide=8, wave="tri", a=2, d=30)]),
        "space": (110, [tone(784, 110, wave="square", harm=5, a=2, d=45)]),
        "enter": (245, [tone(988, 70, wave="tri", a=2, d=40),
                        tone(1318.5, 70, wave="tri", at=70, a=0.5, d=40),
                        tone(1976, 105, wave="tri", at=140, a=0.5, d=50)]),
        "backspace": (110, [tone(1318.5, 50, wave="tri", a=2, d=25),
                            tone(880, 60, wave="tri", at=50, a=0.5, d=30)]),
        "bell": (255, [tone(1046.5, 22, wave="square", harm=5, a=0.3, d=10, amp=0.3),
                       bell(2093, 255, SOFT, d=90, a=0.5)]),
    },
    "apple": {  # soft, muted laptop-keyboard taps
        "letter": (45, [noise(12, filt="lp", fc=2600, q=0.7, a=0.1, d=3, amp=0.8),
                        tone(320, 40, to=260, a=0.2, d=8, amp=0.6)]),
        "space": (85, [noise(20, filt="lp", fc=1500, q=0.7, a=0.1, d=5, amp=0.7),
                       tone(170, 80, to=130, a=0.3, d=16, amp=0.9)]),
        "enter": (125, [noise(22, filt="lp", fc=1800, q=0.7, a=0.1, d=5, amp=0.7),
                        tone(210, 115, to=150, a=0.3, d=25),
                        noise(12, filt="lp", fc=2000, q=0.7, at=58, a=0.1, d=3, amp=0.3)]),
        "backspace": (75, [noise(10, filt="lp", fc=2800, q=0.7, a=0.1, d=2.5, amp=0.8),
                           tone(360, 30, to=250, a=0.2, d=7, amp=0.6),
                           noise(10, filt="lp", fc=2000, q=0.7, at=30, a=0.1, d=2.5, amp=0.6),
                           tone(250, 40, to=190, at=30, a=0.2, d=7, amp=0.5)]),
        "bell": (235, [noise(8, filt="lp", fc=2400, q=0.7, a=0.1, d=2, amp=0.4),
                       tone(1760, 235, a=0.5, d=70),
                       tone(3520, 235, a=0.5, d=30, amp=0.25)]),
    },
}


def path_of(theme, name):
    return os.path.join(ROOT, theme, name + ".wav")


def generate():
    for theme in THEMES:
        os.makedirs(os.path.join(ROOT, theme), exist_ok=True)
        for name in SOUND_FILES:
            blob = wav_bytes(synthesize(*THEMES[theme][name], "%s/%s" % (theme, name)))
            path = path_of(theme, name)
            if not os.path.exists(path) or open(path, "rb").read() != blob:
                with open(path, "wb") as fh:
                    fh.write(blob)
    print("wrote %d sounds under %s" % (len(THEMES) * len(SOUND_FILES),
                                        os.path.normpath(ROOT)))


# ---------------------------------------------------------------- self-check
def check_file(path, name):
    """Return a list of problems with one WAV file."""
    try:
        blob = open(path, "rb").read()
    except OSError:
        return ["missing"]
    if len(blob) < 44:
        return ["shorter than a WAV header"]
    riff, size, wave_, fmt, fmt_len, tag, ch, rate, brate, align, bits, data, dlen = \
        struct.unpack("<4sI4s4sIHHIIHH4sI", blob[:44])
    if (riff, wave_, fmt, data) != (b"RIFF", b"WAVE", b"fmt ", b"data") or fmt_len != 16:
        return ["not a canonical 44-byte RIFF/WAVE header"]
    problems = []
    if (tag, ch, rate, brate, align, bits) != (1, 1, SR, SR * 2, 2, 16):
        problems.append("format is not PCM 16-bit mono %d Hz" % SR)
    if size != len(blob) - 8 or dlen != len(blob) - 44 or dlen % 2:
        problems.append("chunk sizes do not match the file size")
    if problems:
        return problems
    pcm = struct.unpack("<%dh" % (dlen // 2), blob[44:])
    ms = 1000.0 * len(pcm) / SR
    if not 0 < ms < min(300, MAX_MS[name]):
        problems.append("lasts %.1f ms (limit %d ms)" % (ms, min(300, MAX_MS[name])))
    if not pcm:
        return problems + ["no samples"]
    head = max(abs(v) for v in pcm[:samples_of(2)])
    if head < 32768 * 10 ** (-30 / 20.0):
        problems.append("silent start (first 2 ms peak %d)" % head)
    peak = max(abs(v) for v in pcm)
    if peak >= 32767:
        problems.append("clipped")
    elif peak < 32768 * 10 ** (-6 / 20.0):
        problems.append("too quiet (peak %d)" % peak)
    if abs(pcm[-1]) > 32768 * 10 ** (-40 / 20.0):
        problems.append("ends with a click (last sample %d)" % pcm[-1])
    return problems


def check():
    faults = []
    for theme in THEMES:
        for name in SOUND_FILES:
            path = path_of(theme, name)
            for p in check_file(path, name):
                faults.append("%s/%s.wav: %s" % (theme, name, p))
            if os.path.exists(path):
                recipe = wav_bytes(synthesize(*THEMES[theme][name], "%s/%s" % (theme, name)))
                if open(path, "rb").read() != recipe:
                    faults.append("%s/%s.wav: differs from its recipe (regenerate)" % (theme, name))
    # the program lists every folder and file below sound/ for random music
    expected = {t: {n + ".wav" for n in SOUND_FILES} for t in THEMES}
    if os.path.isdir(ROOT):
        for entry in sorted(os.listdir(ROOT)):
            sub = os.path.join(ROOT, entry)
            if entry not in expected:
                faults.append("unexpected entry sound/%s" % entry)
            elif os.path.isdir(sub):
                extra = sorted(set(os.listdir(sub)) - expected[entry])
                faults.extend("unexpected entry sound/%s/%s" % (entry, e) for e in extra)
    for f in faults:
        print("FAIL", f)
    total = len(THEMES) * len(SOUND_FILES)
    print("sound check: %s" % ("all %d files OK" % total if not faults
                               else "%d fault(s)" % len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit("usage: gen-sounds.py [--check]")
    generate()
