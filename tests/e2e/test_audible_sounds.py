"""Keystrokes are heard: what the gadget plays reaches a private PulseAudio
sink as the samples of the chosen theme's file, once per press and after it;
muted, the sink stays silent. Opening the right file (test_keystroke_sounds)
is not enough here: the sound has to come out."""

import time
import unittest

from tests.harness import gadget
from tests.harness import audio
from tests.harness import sound_match as sm
from tests.harness import sandbox as sb

VK_A = 0x41
THEMES = ["Bird", "IncrediMail", "Kongfu", "Machine", "Music", "Nature", "QQ2", "Yahoo", "apple"]
FILES = ["letter", "space", "enter", "backspace", "bell"]
MIN_SIMILARITY = 0.6  # the resamplers keep a played file at 0.8-1.0; other files stay below 0.4
# Seconds from key-down to the sound's first sample at the sink. How fast is
# for bench/audible_latency.py; a busy machine delays the odd sound by half a
# second, so presses are further apart than this.
HEARD_WITHIN = 1.0
PRESS_GAP_MS = 1100

server = None


def setUpModule():
    global server
    sb.ensure_sandbox()
    server = audio.PulseServer(sb.scratch_dir("pulse")).start()


def tearDownModule():
    if server:
        server.close()


def candidates(theme, name):
    """The file itself, the same file of every other theme and the theme's other files."""
    paths = {f"{t}/{name}.wav" for t in THEMES} | {f"{theme}/{f}.wav" for f in FILES}
    return {p: sm.read_wav(sb.sound_dir() / p) for p in sorted(paths)}


class Listening:
    """Presses keys while the sink is recorded and tells what was heard."""

    def press(self, vks, every_ms=None):
        """Presses the keys while recording, PRESS_GAP_MS apart or one starting
        every every_ms (each held 100 ms); returns (recording, key-down times)."""
        with server.record() as recording:
            presses = sb.keys(vks, hold_ms=100, gap_ms=PRESS_GAP_MS, every_ms=every_ms)
            downs = [p["down_us"] / 1e6 for p in presses]
            time.sleep(HEARD_WITHIN + 0.5)
        return recording, downs

    def heard_after(self, recording, t):
        """Index of the first sound starting within HEARD_WITHIN of time t, or None.

        A sound's start, not any loud sample: a late sound of the press before
        may still ring when the window opens."""
        start, end = recording.index_at(t - 0.02), recording.index_at(t + HEARD_WITHIN)
        return next((i for i in sm.onsets(recording.samples, quiet=0.1) if start <= i < end), None)

    def assert_sounds_like(self, recording, onset, path):
        theme, name = path.split("/")
        match, score = sm.best_match(recording.samples, onset, candidates(theme, name[:-4]))
        self.assertEqual(match, path, f"sounded like {match} ({score:.2f})")
        self.assertGreater(score, MIN_SIMILARITY, f"{path} heard only faintly alike")


class AudibleSounds(Listening, unittest.TestCase):
    def setUp(self):
        self.process, self.hwnd = gadget.start(env=server.env)
        time.sleep(0.3)

    def tearDown(self):
        sb.stop_all()

    def test_key_sounds_as_the_chosen_themes_file(self):
        # menu position (None: the theme at start), key, the file heard
        cases = [(None, VK_A, "Nature/letter.wav"), (None, gadget.VK_SPACE, "Nature/space.wav"),
                 (0, VK_A, "Bird/letter.wav"), (8, gadget.VK_RETURN, "apple/enter.wav"),
                 (4, gadget.VK_BACK, "Music/backspace.wav")]
        for position, vk, path in cases:
            with self.subTest(file=path):
                if position is not None:
                    gadget.choose_sound_item(position)
                recording, (down,) = self.press([vk])
                onset = self.heard_after(recording, down)
                self.assertIsNotNone(onset, f"nothing heard after key {vk:#x}")
                self.assert_sounds_like(recording, onset, path)

    def test_each_press_is_heard_once_after_its_key(self):
        recording, downs = self.press([VK_A] * 3)
        heard = sm.onsets(recording.samples, quiet=0.1)
        self.assertEqual(len(heard), 3, f"sounds at {[round(recording.time_of(i) - downs[0], 3) for i in heard]} s")
        for down, onset in zip(downs, heard):
            delay = recording.time_of(onset) - down
            self.assertTrue(-0.02 <= delay < HEARD_WITHIN, f"heard {delay * 1000:.0f} ms after the key")

    def test_mute_silences_the_sink_and_unmuting_brings_sound_back(self):
        gadget.choose_sound_item(10)  # 键盘静音
        recording, downs = self.press([VK_A, gadget.VK_SPACE, gadget.VK_RETURN])
        loud = sm.first_loud(recording.samples, recording.index_at(downs[0] - 0.02))
        self.assertIsNone(loud, f"sound {recording.time_of(loud or 0) - downs[0]:.3f} s after the first key")
        gadget.choose_sound_item(10)  # again: unmuted, back to Nature
        recording, (down,) = self.press([VK_A])
        onset = self.heard_after(recording, down)
        self.assertIsNotNone(onset, "nothing heard after unmuting")
        self.assert_sounds_like(recording, onset, "Nature/letter.wav")

    def test_a_sound_plays_to_its_end_when_the_next_key_comes(self):
        # Enter's sound (265 ms), and A pressed 90 ms after Enter: A's own
        # sound (62 ms) joins Enter's, which still plays to its end.
        enter = sm.read_wav(sb.sound_dir() / "Nature" / "enter.wav")
        own = (sm.sounding_until(enter, 0) - sm.first_loud(enter)) / audio.RATE
        recording, downs = self.press([gadget.VK_RETURN, VK_A], every_ms=90)
        onset = self.heard_after(recording, downs[0])
        self.assertIsNotNone(onset, "nothing heard after Enter")
        lasted = (sm.sounding_until(recording.samples, onset) - onset) / audio.RATE
        self.assertAlmostEqual(lasted, own, delta=0.025,
                               msg=f"heard {lasted * 1000:.0f} ms of sound; Enter's alone lasts {own * 1000:.0f} ms")

    def test_keys_at_twenty_a_second_are_each_heard(self):
        letters = [ord(c) for c in "ASDFGHJKLZ"]  # each a letter: Nature/letter.wav, 62 ms
        recording, downs = self.press(letters, every_ms=50)
        start, end = recording.index_at(downs[0] - 0.02), recording.index_at(downs[-1] + HEARD_WITHIN)
        heard = sm.attacks(recording.samples, start, end)
        self.assertEqual(len(heard), len(letters),
                         f"strikes at {[round(recording.time_of(i) - downs[0], 3) for i in heard]} s, "
                         f"keys down at {[round(d - downs[0], 3) for d in downs]} s")

    def test_random_music_sounds_as_the_file_it_picked(self):
        gadget.choose_sound_item(9)  # 随机音乐
        with sb.FileOpenWatcher(sb.sound_dir()) as watcher:
            recording, downs = self.press([VK_A] * 3)
        for number, down in enumerate(downs, 1):
            with self.subTest(press=number):
                opened = [(p, t) for p, t in watcher.events_since(down - 0.005)
                          if p.endswith(".wav") and t < down + HEARD_WITHIN]
                self.assertTrue(opened, "no file opened")
                path, opened_at = opened[0]
                # A sound cannot start before its file is opened.
                onset = self.heard_after(recording, opened_at)
                self.assertIsNotNone(onset, f"nothing heard of {path}")
                self.assert_sounds_like(recording, onset, "/".join(path.split("/")[-2:]))


class ReferencePlayer(Listening, unittest.TestCase):
    """The floor bench/audible_latency.py measures the gadget against:
    refpoller --play is heard once per press, as the file it was given."""

    def tearDown(self):
        sb.stop_all()

    def test_each_press_plays_its_file(self):
        sb.stop_all()
        wav = sb.sound_dir() / "Bird" / "letter.wav"
        sb.start(sb.refpoller_exe(), f"{VK_A:#x}", sb.win_path(wav), "--play", "--seconds", "60", env=server.env)
        sb.wait_window(cls="LorvaneRefPoller", timeout=20)
        sb.key(VK_A)  # the first PlaySound of a process loads its drivers
        time.sleep(HEARD_WITHIN)
        recording, downs = self.press([VK_A] * 2)
        heard = sm.onsets(recording.samples, quiet=0.1)
        self.assertEqual(len(heard), 2, f"sounds at {[round(recording.time_of(i) - downs[0], 3) for i in heard]} s")
        for down, onset in zip(downs, heard):
            self.assertTrue(-0.02 <= recording.time_of(onset) - down < HEARD_WITHIN)
            self.assert_sounds_like(recording, onset, "Bird/letter.wav")


if __name__ == "__main__":
    unittest.main()
