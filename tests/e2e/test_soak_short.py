"""The day in an hour of the real gadget (tests/harness/soak_day.py; the
60-minute run, bench/soak_day.py, is by hand) in 2.25 minutes after its warm-up: typing, a 划词
drag every 30 s answered by our own service, snow on and off, the theme
changed, the organizer run twice, the service killed and brought back. It
answers WM_NULL throughout, every drag is translated (but the one right after
the kill, which says what became of the service), every file given to the
organizer arrives, and no series of its process rises past its bound from the
first sample after the warm-up to the last."""

import unittest

from tests.harness import process_counts, soak_day


class ShortDay(unittest.TestCase):
    def test_a_short_day_is_answered_throughout_and_stays_flat(self):
        result = soak_day.run(2.25, log=lambda line: None)
        print(soak_day.summary(result))
        totals = result["totals"]
        self.assertEqual(result["faults"], [])
        self.assertEqual([w for w in result["watch"] if not w["answered"]], [], "WM_NULL went unanswered (5 s)")
        self.assertGreaterEqual(totals["translated"], 4)
        self.assertEqual((totals["organizer_runs"], totals["theme_changes"], totals["service_kills"]), (2, 1, 1))
        self.assertGreater(totals["snow_toggles"], 4)
        self.assertEqual(totals["files_out"], totals["files_in"])
        figures = result["figures"]
        states = ("snow on", "snow off")
        self.assertEqual(set(figures), {f"{k} ({snow})" for k in process_counts.BOUNDS for snow in states})
        for key, f in figures.items():
            with self.subTest(key):
                self.assertTrue(f["flat"], f"{key}: {f}")


if __name__ == "__main__":
    unittest.main()
