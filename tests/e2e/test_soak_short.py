"""A short soak of the real gadget (bench/soak_gadget.py, the long run is by
hand): under typing, theme and mute changes, snow, hovering and translations
against a service that fails in every way in turn, it answers WM_NULL after
every step and its threads and memory (and handles where they
are reported) do not grow from round to round."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "bench"))

import soak_gadget  # noqa: E402


class ShortSoak(unittest.TestCase):
    def test_it_answers_throughout_and_stays_flat(self):
        result = soak_gadget.soak(2.5, log=lambda line: None, drags=3, typed_per_round=150)
        print(soak_gadget.summary(result))
        rounds, watch = result["rounds"], result["watch"]
        self.assertGreaterEqual(len(rounds), 3, "too few rounds to compare")
        self.assertGreaterEqual(len(watch), 5 * len(rounds), "answers were not checked after every step")
        self.assertEqual([w for w in watch if not w["answered"]], [], "WM_NULL went unanswered (5 s)")
        self.assertGreater(result["translations"], 0, "no translation reached the service")
        warm, last = rounds[1], rounds[-1]
        self.assertLessEqual(last["threads"], warm["threads"] + 2)
        if warm.get("handles", -1) >= 0:  # Windows reports them; Wine does not
            self.assertLessEqual(last["handles"], warm["handles"] + 10)
        self.assertLessEqual(last["rss_kb"], warm["rss_kb"] + 8 * 1024)


if __name__ == "__main__":
    unittest.main()
