"""A short mixed-load soak of the real gadget (tests/harness/soak.py; the
long run, bench/soak_gadget.py, is by hand; the day in an hour is
test_soak_short): under typing, theme and mute changes,
snow, hovering, translations against a service that fails in every way in
turn and the desktop organizer fed between rounds, it answers WM_NULL throughout, every file given to the
organizer arrives in its folder, and its threads and memory (and handles
where they are reported) do not grow from round to round."""

import unittest

from tests.harness import soak


class MixedSoak(unittest.TestCase):
    def test_it_answers_throughout_sorts_every_file_and_stays_flat(self):
        amounts = soak.Amounts(keys=150, hover_pairs=10, drags=3, files_per_kind=1)
        result = soak.soak(2.5, log=lambda line: None, amounts=amounts)
        print(soak.summary(result, target_minutes=None))
        rounds, watch, totals = result["rounds"], result["watch"], result["totals"]
        self.assertGreaterEqual(len(rounds), 3, "too few rounds to compare")
        self.assertEqual([w for w in watch if not w["answered"]], [], "WM_NULL went unanswered (5 s)")
        self.assertLessEqual(result["longest_gap_s"], 3 * soak.LONGEST_STEP_S, "answers not checked throughout")
        self.assertGreater(totals["translations"], 0, "no translation reached the service")
        self.assertEqual(result["faults"], [])
        self.assertEqual(totals["organizer_runs"], len(rounds))
        self.assertEqual(totals["files_out"], totals["files_in"])
        warm, last = rounds[1], rounds[-1]
        self.assertLessEqual(last["threads"], warm["threads"] + 2)
        if warm.get("handles", -1) >= 0:  # Windows reports them; Wine does not
            self.assertLessEqual(last["handles"], warm["handles"] + 10)
        self.assertLessEqual(last["private_kb"], warm["private_kb"] + 8 * 1024)


if __name__ == "__main__":
    unittest.main()
