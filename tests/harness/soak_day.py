"""A day in an hour: the release's gadget under Wine with our own translation
service, used the way a person uses it through a working day, its process
sampled from outside all along (tests/harness/process_counts.py).

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \\
        python3 -m bench.soak_day MINUTES [--csv PATH]
    scripts/wine-sandbox.sh down

The day (Day: the periods; a shorter run keeps the drags every 30 s and
shortens the rest in proportion):
  - typing at a typist's pace (100 ms holds, 100 ms gaps, in short batches
    with a WM_NULL between them) into an edit window;
  - every 30 s a 划词 drag over a fresh edit window showing one dictionary
    word, answered by our own service: the popup's boxes must show the word
    and a new translation; the typing then goes on in that window;
  - snow switched on and off in turn every 5 minutes;
  - the theme changed at half time;
  - 整理桌面(I) at a third and at two thirds, on the sandbox prefix's own
    desktop folder fed with files of every kind (tests/harness/soak.py's
    Desktop): every file must arrive where its kind goes;
  - at three quarters our own service killed (lorvane-translate.exe), as a
    crash ends it: the gadget starts it again for the next drag, which must
    be translated;
  - a sample every minute: private memory, threads and descriptors of the
    Linux process, and the handles, GDI and USER objects and threads Windows
    counts for it.

Warm-up: everything above once before the clock starts (what Wine and the
gadget keep from a first time comes there), then the first tenth of the run.
Flat: from the first sample after the warm-up to the last, no series rises by more than its bound in
process_counts.BOUNDS, neither as the last sample nor as the fitted line.
Samples with snow falling and samples without are separate series: the
snow's thread, its pictures and their memory come and go with it.
"""

import csv
import dataclasses
import json
import os
import random
import signal
import time

from tests.harness import gadget, process_counts
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP, popup_boxes, rect, start_editwin
from tests.harness.release import service_processes, start_with_own_service
from tests.harness.soak import DIGITS, LETTERS, OTHERS, Answers, Desktop

# Dictionary words in turn, so that each translation differs from the last.
WORDS = ["dog", "cat", "book", "water"]
TROUBLE = {"翻译服务无法启动", "翻译服务读不到词典"}
TRANSLATION_WAIT_S = 20  # the first one also waits for the service to start and read its dictionary
TYPING_BATCH = 15  # keys per probe run: 3 s at 100 ms holds and gaps


@dataclasses.dataclass
class Day:
    minutes: float
    drag_every_s: float = 30
    snow_every_s: float = 300
    sample_every_s: float = 60
    files_per_kind: int = 2

    @classmethod
    def scaled(cls, minutes):
        """The day's plan fitted into `minutes`: drags stay 30 s apart; snow and samples come in proportion, a
        sample at least every 15 s."""
        k = minutes / 60
        return cls(minutes, snow_every_s=max(15.0, 300 * k), sample_every_s=max(15.0, min(60.0, 60 * k)),
                   files_per_kind=2 if minutes >= 30 else 1)

    @property
    def warm_up_s(self):
        return max(self.sample_every_s, self.minutes * 6)

    def events(self):
        """[(seconds from the start, what)] of the one-off events, in order."""
        s = self.minutes * 60
        return sorted([(s / 3, "organize"), (s / 2, "theme"), (2 * s / 3, "organize"), (3 * s / 4, "kill service")])


class Drags:
    """The 划词 drags and what the popup showed for each."""

    def __init__(self, popup):
        self.popup = popup
        self.count = 0
        self.words_used = 0
        self.translated = 0
        self.missed = []
        self.latencies = []
        self.last_result = popup_boxes(popup)[2]

    def over_fresh_window(self, old_editwin):
        """Closes the old edit window, drags over a new one's word and waits for its translation: (the new edit
        window, the result box text or None when no translation came)."""
        if old_editwin:
            sb.post(old_editwin, sb.WM_CLOSE)
        word = WORDS[self.words_used % len(WORDS)]
        self.words_used += 1
        editwin = start_editwin(word)
        left, top, width, height = rect(editwin)
        self.count += 1
        t0 = time.monotonic()
        sb.probe("drag", left + 3, top + height // 2, left + width - 20, top + height // 2)
        gadget.park()

        def arrived():
            source, _, result = popup_boxes(self.popup)
            return result if source == word and result and result != self.last_result else None

        result = sb.poll(arrived, TRANSLATION_WAIT_S, interval=0.3)
        if result and result not in TROUBLE:
            self.translated += 1
            self.latencies.append(round(time.monotonic() - t0, 2))
            self.last_result = result
            return editwin, result
        self.missed.append({"word": word, "shown": result or popup_boxes(self.popup)[2]})
        if result:
            self.last_result = result
        return editwin, None


def focus(editwin):
    """Clicks into the edit window so that typing goes there, never where Enter or Space would act."""
    r = sb.window_info(editwin)["rect"]
    sb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)
    front = sb.foreground()
    if front["hwnd"] != editwin:
        raise RuntimeError(f"typing would go to {front}")


def kill_service():
    """SIGKILL to our own service's process, as a crash would end it; how many there were."""
    pids = service_processes()
    for pid in pids:
        os.kill(pid, signal.SIGKILL)
    sb.wait_until(lambda: not service_processes(), 10, "the service gone")
    return len(pids)


class DayRun:
    """The day's state and its steps; run() below drives them by the clock."""

    def __init__(self, day, hwnd, popup, pid, log, writer):
        self.day, self.hwnd, self.pid, self.log, self.writer = day, hwnd, pid, log, writer
        self.rng = random.Random(1)
        self.desktop = Desktop(day.files_per_kind)
        self.drags = Drags(popup)
        self.totals = dict.fromkeys(("keys", "snow_toggles", "theme_changes", "organizer_runs", "service_kills",
                                     "probe_failures"), 0)
        self.faults, self.events, self.samples = [], [], []
        self.editwin = None
        self.phase = "warm-up"
        self.started = time.monotonic()
        self.answers = Answers(hwnd, self.started)

    def at(self):
        return round(time.monotonic() - self.started)

    def sample(self):
        now = time.monotonic()
        row = {"phase": self.phase, "minute": round((now - self.started) / 60, 2), "t_s": round(now - self.started)}
        row.update(process_counts.sample(self.pid, self.hwnd))
        where = row.pop("from")
        row.update(snow="snow on" if self.totals["snow_toggles"] % 2 else "snow off", keys=self.totals["keys"],
                   drags=self.drags.count, translated=self.drags.translated)
        self.samples.append(row)
        if self.writer:
            self.writer(row)
        self.log(json.dumps(dict(row, counted_from=where), ensure_ascii=False))
        return row

    def drag(self, expect=True):
        """A drag over a fresh edit window; a fault when it was expected to be translated and was not."""
        self.editwin, result = self.drags.over_fresh_window(self.editwin)
        if result is None and expect:
            self.faults.append(f"at {self.at()} s drag {self.drags.count} not translated: {self.drags.missed[-1]}")
        self.focus()
        return result

    def focus(self):
        if self.editwin:
            focus(self.editwin)
        self.answers.between()

    def kill_and_recover(self):
        """Kills our own service; the next drag must be translated, the gadget starting it again."""
        self.totals["service_kills"] += kill_service()
        self.events.append({"t_s": self.at(), "what": "service killed"})
        translated = self.drag() is not None
        self.events.append({"t_s": self.at(), "what": "the next drag", "translated": translated})

    def organize(self):
        self.desktop.feed(self.desktop.runs + 1)
        self.faults += [f"organizer run {self.desktop.runs + 1}: {f}" for f in self.desktop.organize()]
        self.events.append({"t_s": self.at(), "what": "整理桌面(I)"})
        self.focus()

    def theme(self, position):
        self.totals["theme_changes"] += bool(gadget.choose_sound_item(position))
        self.events.append({"t_s": self.at(), "what": f"theme {position}"})
        self.focus()

    def snow(self):
        self.totals["snow_toggles"] += bool(gadget.choose_snow())
        self.focus()

    def type_batch(self):
        batch = [self.rng.choice(LETTERS + LETTERS + DIGITS + OTHERS) for _ in range(TYPING_BATCH)]
        try:
            sb.keys(batch, hold_ms=100, gap_ms=100)
            self.totals["keys"] += len(batch)
        except sb.ProbeError as error:
            if error.stderr.strip():
                raise
            self.totals["probe_failures"] += 1  # a probe run that ended with no word under Wine
        self.answers.check()

    def warm_up(self):
        """Everything of the day once, before the clock starts: what Wine and the gadget keep from a first time
        (the first message box's DCs, brushes and fonts, the first popup text after a failure) comes here, not in
        the middle of the day. Returns (the sample before it, the one after)."""
        before = self.sample()
        self.drag()
        self.snow()
        self.snow()
        self.theme(2)
        self.organize()
        self.kill_and_recover()
        self.drag()
        after = self.sample()
        self.samples.clear()
        self.events = [dict(e, what="warm-up: " + e["what"]) for e in self.events]
        self.totals = dict.fromkeys(self.totals, 0)
        self.warm_up_organizer_runs = self.desktop.runs
        self.drags.count = self.drags.translated = 0
        self.drags.missed, self.drags.latencies = [], []
        self.phase = "day"
        self.started = self.answers.started = time.monotonic()
        return before, after


def run(minutes, log=print, csv_path=None, day=None):
    """Runs the day; returns {"samples", "figures", "totals", "faults", "events", "missed", "latencies", "watch",
    "elapsed_s", "day", "warm_up"}."""
    day = day or Day.scaled(minutes)
    sb.ensure_sandbox()
    out = open(csv_path, "w", newline="") if csv_path else None
    writer = None

    def write(row):
        nonlocal writer
        if not writer:
            writer = csv.DictWriter(out, list(row))
            writer.writeheader()
        writer.writerow(row)
        out.flush()

    try:
        process, hwnd = start_with_own_service()
        gadget.choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        gadget.park()
        day_run = DayRun(day, hwnd, popup, gadget.gadget_pid(), log, write if out else None)
        warm_up = day_run.warm_up()
        started = day_run.started
        end = started + day.minutes * 60
        plan = day.events()
        next_drag, next_snow, next_sample = started + day.drag_every_s, started + day.snow_every_s, started
        while True:
            now = time.monotonic()
            if now >= next_sample or now >= end:
                day_run.sample()
                next_sample += day.sample_every_s
                if now >= end:
                    break
            elif plan and now - started >= plan[0][0]:
                what = plan.pop(0)[1]
                if what == "organize":
                    day_run.organize()
                elif what == "theme":
                    day_run.theme(4)
                else:
                    day_run.kill_and_recover()
            elif now >= next_drag:
                next_drag += day.drag_every_s
                day_run.drag()
            elif now >= next_snow:
                next_snow += day.snow_every_s
                day_run.snow()
            else:
                day_run.type_batch()
            if process.poll() is not None:
                raise RuntimeError(f"the gadget ended with {process.returncode}")
        drags, totals = day_run.drags, day_run.totals
        totals.update(organizer_runs=day_run.desktop.runs - day_run.warm_up_organizer_runs, drags=drags.count,
                      translated=drags.translated, files_in=day_run.desktop.files_in,
                      files_out=day_run.desktop.files_out)
        return {"samples": day_run.samples, "totals": totals, "faults": day_run.faults, "events": day_run.events,
                "figures": process_counts.series_figures(day_run.samples, day.warm_up_s, "snow"),
                "missed": drags.missed, "latencies": drags.latencies, "watch": day_run.answers.lines,
                "elapsed_s": time.monotonic() - started, "day": day, "warm_up": warm_up}
    finally:
        if out:
            out.close()
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")


def passed(result):
    figures = result["figures"]
    return (bool(figures) and all(f["flat"] for f in figures.values()) and not result["faults"]
            and all(w["answered"] for w in result["watch"]))


def summary(result):
    """The run's figures: what was done, the events, the drags and the series table."""
    totals, day = result["totals"], result["day"]
    lines = [f"{result['elapsed_s'] / 60:.1f} min: " + ", ".join(f"{k} {v}" for k, v in totals.items()),
             f"plan: a drag every {day.drag_every_s:g} s, snow switched every {day.snow_every_s:g} s, "
             f"a sample every {day.sample_every_s:g} s, warm-up {day.warm_up_s:g} s"]
    before, after = result["warm_up"]
    lines.append("warm-up (everything once, before the clock): " + ", ".join(
        f"{k} {before[k]} → {after[k]}" for k in process_counts.BOUNDS))
    lines += [f"  {e['t_s']:>5} s  {e['what']}" + (f": translated {e['translated']}" if "translated" in e else "")
              for e in result["events"]]
    latencies = sorted(result["latencies"])
    if latencies:
        lines.append(f"drag to translation: median {latencies[len(latencies) // 2]:.2f} s, "
                     f"worst {latencies[-1]:.2f} s ({len(latencies)} translated)")
    watch = result["watch"]
    if watch:
        worst = max(w["latency_us"] for w in watch) / 1000
        lines.append(f"WM_NULL answered {sum(w['answered'] for w in watch)} of {len(watch)}, worst {worst:.1f} ms")
    lines.append(f"organizer: files in {totals['files_in']}, out {totals['files_out']}")
    lines += ["fault: " + f for f in result["faults"]]
    lines.append(process_counts.figures_table(result["figures"]))
    return "\n".join(lines)
