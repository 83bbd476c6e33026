"""The real gadget under Wine for a bounded time under mixed load, watched
from outside: does it keep answering, do its threads, descriptors and memory
stay flat, and does the desktop organizer keep every file it is given?

    eval "$(scripts/wine-sandbox.sh up)"
    LORVANE_BUILD_DIR=$PWD/build/win64 LORVANE_E2E_BIN=$PWD/build/win64/tests/e2e \
        python3 -m bench.soak_gadget MINUTES [--csv PATH] [--seed N]
    scripts/wine-sandbox.sh down

Each round (Amounts: the figures per round):
  - a fresh edit window (a long run would fill one to its limit) and typing
    in it across the key categories (letters, digits, space, enter,
    backspace, arrows; short holds: the soak wants load, not detection);
  - a theme change; mute on, a few keys, mute off; 随机音乐 every third round;
  - the pointer over and off the close button, each move one change of the
    button's state (hover, then normal again on WM_MOUSELEAVE);
  - snow on and off;
  - word drags translated through 划词(Q) by a stand-in service that answers,
    fails (500), answers garbage, answers late or closes the connection in turn;
    the drags go over a fresh edit window showing one word (dragged across
    the thousand characters typed before, Wine's single-line edit can end
    with nothing selected, and rightly nothing is sent); a round whose drags
    make no request at all counts as silent;
  - new files of several kinds on the desktop, then 整理桌面(I) and Yes in its
    "提示信息" box; every file must arrive in its folder (or stay, for the
    kinds the organizer leaves alone), none lost. The gadget asks Windows for
    the desktop (SHGetFolderPath CSIDL_DESKTOPDIRECTORY): in the sandbox's prefix
    that is drive_c/users/<user>/Desktop, a real folder there.

Answers throughout: SendMessageTimeout(WM_NULL) from `lvprobe watch --count 1`
between the steps, and no step is longer than a few seconds (long batches of
keys, moves and drags go in chunks). Every minute a row of the Linux side of
the gadget's process (threads, open descriptors, resident, anonymous resident
and private memory) with that minute's WM_NULL latencies and the counters so
far; --csv writes the rows as they come.

Flat: the first 10 % of the minutes (at least one) are warm-up; of the rest,
the median of the last quarter must not exceed the median of the first
quarter by more than THRESHOLDS (threads, descriptors, private memory). Work in
flight (a sound, a request, a capture) moves single rows, not medians. The
growth the program means to have: each 随机音乐 choice appends the names under
sound/ to its two hidden list boxes again; the summary counts them and the
bytes they take, and that is added to the memory margin.
"""

import csv
import dataclasses
import getpass
import json
import math
import os
import random
import shutil
import statistics
import threading
import time
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.standin_service import ZH_TO_EN, Reply, StandinService

LETTERS = list(range(0x41, 0x5B))
DIGITS = list(range(0x30, 0x3A))
OTHERS = [gadget.VK_SPACE, gadget.VK_RETURN, gadget.VK_BACK, 0x25, 0x27]
CLOSE_PILL = (1670 + 221 + 4, 880 + 2 + 10)
POPUP = {"cls": "LorvaneTranslateWindow"}
EDITWIN = {"cls": "LorvaneEditWin"}
CONFIRM_BOX = {"cls": "#32770", "title": "提示信息"}
IDYES = 6
# What a long run should reach.
TARGETS = {"keys": 50000, "hover_changes": 10000, "translations": 1000}
# Desktop files by kind: (extension, the folder the organizer puts it in below
# the desktop, or None for kinds it leaves where they are).
KINDS = [("doc", "桌面整理/文档文件"), ("txt", "桌面整理/文本文件"), ("zip", "桌面整理/压缩文件"),
         ("jpg", "桌面整理/图片文件"), ("png", "桌面整理/图片文件/png"), ("mp4", "桌面整理/视频文件"),
         ("bak", "桌面整理/其他文件"), ("dll", "桌面整理/dll"), ("ini", "桌面整理/ini"),
         ("docx", None), ("lnk", None)]
SAME_NAME = "日报.txt"  # arrives every round: the organizer numbers it "日报 (k).txt"
# How far the last post-warm-up quarter's median may lie above the first's.
THRESHOLDS = {"threads": 2, "fds": 6, "private_kb": 4096}
LONGEST_STEP_S = 3.0  # a WM_NULL at least this often, plus one probe's start
DRAG_GAP_MS = 400  # from a drag's end to the next; each drag still makes its own request


@dataclasses.dataclass
class Amounts:
    """Work per round; the defaults make a 60-minute run reach TARGETS under
    Wine on a two-core machine, where a round takes about 75 s: typing about
    13 s, hovering 12 s, drags 14 s, menu choices 21 s, WM_NULL probes 6 s."""
    keys: int = 1060  # and 20 more while muted
    hover_pairs: int = 105  # two state changes each
    drags: int = 22
    files_per_kind: int = 2


class FlakyService:
    """POST /transcontent: a reply, a 500, garbage, a late reply (3 s) or a
    dropped connection, in turn."""

    def __init__(self):
        self.count = 0
        self._service = StandinService(self._reply)
        self.address = self._service.address

    def _reply(self, request):
        kind = self.count % 5
        self.count += 1
        return [Reply(body=(ZH_TO_EN + ',"dst":"soak"}').encode()), Reply(500, b"error: busy"),
                Reply(body=os.urandom(512)), Reply(body=(ZH_TO_EN + ',"dst":"late"}').encode(), delay=3),
                Reply(drop=True)][kind]

    def close(self):
        self._service.close()


class Answers:
    """SendMessageTimeout(WM_NULL) to the main window between the soak's steps,
    one `lvprobe watch --count 1` each. (A watch left running beside the other
    probe calls made some of them end with no output under Wine, so the
    probes run one at a time.) Each answer is kept with its time since start."""

    def __init__(self, hwnd, started):
        self.hwnd = hwnd
        self.started = started
        self.lines = []
        self.last = 0.0

    def check(self):
        out = sb.wine(sb.probe_exe(), "watch", self.hwnd, "--count", 1, "--timeout", 5000).stdout
        now = time.monotonic()
        self.lines += [dict(json.loads(line), at_s=round(now - self.started, 2))
                       for line in out.splitlines() if line.startswith("{")]
        self.last = now

    def between(self):
        """A check unless one ran less than a second ago."""
        if time.monotonic() - self.last >= 1.0:
            self.check()

    def longest_gap(self):
        times = [0.0] + [line["at_s"] for line in self.lines]
        return max(b - a for a, b in zip(times, times[1:])) if len(times) > 1 else None


class Desktop:
    """The desktop folder the gadget sorts, fed with files between rounds;
    after each 整理桌面(I) every file given so far must be where its kind
    goes, and nothing else may be there."""

    def __init__(self, files_per_kind):
        self.folder = Path(os.environ["WINEPREFIX"]) / "drive_c" / "users" / getpass.getuser() / "Desktop"
        if not self.folder.is_dir() or self.folder.is_symlink():
            raise RuntimeError(f"{self.folder} is not the prefix's own desktop folder")
        for left in self.folder.iterdir():  # an earlier run's, in this sandbox's prefix
            shutil.rmtree(left) if left.is_dir() else left.unlink()
        self.files_per_kind = files_per_kind
        self.given = {folder: 0 for _, folder in KINDS}  # files per destination (None: the desktop)
        self.runs = 0
        self.files_in = 0
        self.files_out = 0

    def feed(self, round_number):
        for ext, folder in KINDS:
            for i in range(self.files_per_kind):
                name = f"r{round_number:04d}-{i} 文件.{ext}"
                (self.folder / name).write_bytes(name.encode() * 8)
                self.given[folder] += 1
        (self.folder / SAME_NAME).write_text(str(round_number))
        self.given["桌面整理/文本文件"] += 1
        self.files_in = sum(self.given.values())

    def sortable_left(self):
        staying = {ext for ext, folder in KINDS if folder is None}
        return [p.name for p in self.folder.iterdir() if p.is_file() and p.suffix[1:] not in staying]

    def count(self):
        """Files per destination as found; the root's hidden Desktop.ini is not one."""
        found = {}
        for _, folder in KINDS:
            where = self.folder / folder if folder else self.folder
            found[folder] = sum(1 for p in where.iterdir() if p.is_file() and p.name != "Desktop.ini") \
                if where.is_dir() else 0
        return found

    def organize(self):
        """Chooses 整理桌面(I), answers Yes and waits for the workers' result;
        returns the list of faults (empty when every file arrived)."""
        for box in sb.find_windows(**CONFIRM_BOX):  # one left open when a probe run failed
            sb.post(box, sb.WM_COMMAND, IDYES, 0)
        gadget.choose_organize_desktop()
        box = sb.wait_window(**CONFIRM_BOX, visible=True, timeout=10)
        sb.post(box, sb.WM_COMMAND, IDYES, 0)
        gadget.park()
        self.runs += 1
        sb.poll(lambda: not self.sortable_left(), 30, interval=0.2)
        found = self.count()
        self.files_out = sum(found.values())
        faults = [f"left on the desktop: {self.sortable_left()}"] if self.sortable_left() else []
        faults += [f"{folder or 'desktop'}: {found[folder]} files, {given} given"
                   for folder, given in self.given.items() if found[folder] != given]
        return faults


class Counters:
    NAMES = ("keys", "hover_changes", "translations", "theme_changes", "mute_toggles", "snow_toggles",
             "random_music", "organizer_runs", "files_in", "files_out", "probe_failures", "silent_rounds")

    def __init__(self):
        self.values = dict.fromkeys(self.NAMES, 0)
        self.service = None
        self.desktop = None

    def snapshot(self):
        values = dict(self.values, translations=self.service.count)
        values.update(organizer_runs=self.desktop.runs, files_in=self.desktop.files_in,
                      files_out=self.desktop.files_out)
        return values


class Recorder:
    """A row every minute, from its own thread: the gadget's Linux side, the
    minute's WM_NULL answers and the counters so far; written to the CSV file
    as it is taken."""

    FIELDS = ("minute", "t_s", "threads", "fds", "rss_kb", "anon_kb", "private_kb", "wm_null_sent",
              "wm_null_unanswered", "wm_null_median_ms", "wm_null_worst_ms", *Counters.NAMES)

    def __init__(self, pid, answers, counters, started, csv_path=None, log=print, period_s=60.0):
        self.pid, self.answers, self.counters, self.started = pid, answers, counters, started
        self.log, self.period_s = log, period_s
        self.rows = []
        self.stop = threading.Event()
        self.file = open(csv_path, "w", newline="") if csv_path else None
        self.writer = csv.DictWriter(self.file, self.FIELDS) if self.file else None
        if self.writer:
            self.writer.writeheader()
            self.file.flush()
        self.error = None
        self.thread = threading.Thread(target=self.run, name="soak-recorder", daemon=True)
        self.thread.start()

    def run(self):
        minute = 0
        while not self.stop.wait(max(0.0, self.started + (minute + 1) * self.period_s - time.monotonic())):
            minute += 1
            try:
                self.take(minute)
            except Exception as error:  # noqa: BLE001 - the process may be gone; the main loop says why
                self.error = error
                return

    def take(self, minute):
        t = time.monotonic() - self.started
        since = (minute - 1) * self.period_s
        lines = [w for w in list(self.answers.lines) if since < w["at_s"] <= t]
        latencies = sorted(w["latency_us"] / 1000 for w in lines)
        row = {"minute": minute, "t_s": round(t), **gadget.linux_side(self.pid), "wm_null_sent": len(lines),
               "wm_null_unanswered": sum(not w["answered"] for w in lines),
               "wm_null_median_ms": round(statistics.median(latencies), 2) if latencies else "",
               "wm_null_worst_ms": round(latencies[-1], 2) if latencies else "", **self.counters.snapshot()}
        self.rows.append(row)
        if self.writer:
            self.writer.writerow(row)
            self.file.flush()
        self.log(json.dumps(row, ensure_ascii=False))

    def close(self):
        self.stop.set()
        self.thread.join()
        if self.file:
            self.file.close()


def chunks(total, size):
    while total > 0:
        yield min(size, total)
        total -= size


def restart_editwin(old):
    if old:
        sb.post(old, sb.WM_CLOSE)
        sb.wait_until(lambda: not sb.find_windows(**EDITWIN), 10, "old edit window gone")
    sb.start(sb.fixture_exe("editwin"), "soak")
    editwin = sb.wait_window(**EDITWIN, visible=True, timeout=20)
    r = sb.window_info(editwin)["rect"]
    sb.click(r["left"] + r["width"] // 2, r["top"] + r["height"] // 2)
    front = sb.foreground()
    if front["hwnd"] != editwin:  # typed keys go there, never where Enter or Space would act
        raise RuntimeError(f"typing would go to {front}")
    return editwin, r


class Steps:
    """How long each kind of step took in a round, in seconds."""

    def __init__(self, answers, counters):
        self.answers = answers
        self.counters = counters
        self.took = {}

    def __call__(self, name, action, *args, **kwargs):
        """The action's value, or None when a probe run of it ended under Wine
        with no word of its own (exit 1, nothing on stderr): seen about once
        in a few hundred runs here. It is counted, and the round goes on."""
        t0 = time.monotonic()
        try:
            value = action(*args, **kwargs)
        except sb.ProbeError as error:
            if error.stderr.strip():
                raise
            self.counters.values["probe_failures"] += 1
            value = None
        self.took[name] = round(self.took.get(name, 0) + time.monotonic() - t0, 1)
        t0 = time.monotonic()
        self.answers.between()
        self.took["wm_null"] = round(self.took.get("wm_null", 0) + time.monotonic() - t0, 1)
        return value


def one_round(number, rng, amounts, editwin, answers, counters, desktop):
    """One round; returns (the edit window, the organizer's faults, seconds per kind of step)."""
    c = counters.values
    step = Steps(answers, counters)
    editwin, r = step("editwin", restart_editwin, editwin) or restart_editwin(None)
    typed = [rng.choice(LETTERS + LETTERS + DIGITS + OTHERS) for _ in range(amounts.keys)]
    for done in range(0, len(typed), 250):
        if step("keys", sb.keys, typed[done:done + 250], hold_ms=4, gap_ms=4) is not None:
            c["keys"] += len(typed[done:done + 250])
    c["theme_changes"] += bool(step("menus", gadget.choose_sound_item, rng.randrange(9)))
    c["mute_toggles"] += bool(step("menus", gadget.choose_sound_item, 10))  # mute
    if step("keys", sb.keys, typed[:20], hold_ms=4, gap_ms=4) is not None:
        c["keys"] += 20
    c["mute_toggles"] += bool(step("menus", gadget.choose_sound_item, 10))  # and back
    if number % 3 == 0:
        c["random_music"] += bool(step("menus", gadget.choose_sound_item, 9))
    for pairs in chunks(amounts.hover_pairs, 25):
        if step("hover", sb.probe, "hover", *CLOSE_PILL, *gadget.PARK, "--repeat", pairs, "--gap", 15):
            c["hover_changes"] += 2 * pairs
    c["snow_toggles"] += bool(step("menus", gadget.choose_snow))
    time.sleep(1.0)
    c["snow_toggles"] += bool(step("menus", gadget.choose_snow))
    # A fresh edit window for the drags: over the long line typed above, a
    # drag can end with nothing selected, and then rightly nothing is sent.
    editwin, r = step("editwin", restart_editwin, editwin) or restart_editwin(None)
    y = r["top"] + r["height"] // 2
    requests = counters.service.count
    for drags in chunks(amounts.drags, 4):
        step("drags", sb.probe, "drag", r["left"] + 3, y, r["left"] + r["width"] - 20, y, "--repeat", drags,
             "--gap", DRAG_GAP_MS)
    gadget.park()
    desktop.feed(number)
    faults = step("organizer", desktop.organize) or []
    if counters.service.count == requests:  # the last drag's request has had the organizer's seconds
        c["silent_rounds"] += 1
    return editwin, faults, step.took


def soak(minutes, log=print, amounts=None, seed=1, csv_path=None):
    """Runs the soak; returns {"rounds", "minutes" (the per-minute rows), "watch",
    "totals", "faults", "elapsed_s", "lists"}."""
    amounts = amounts or Amounts()
    sb.ensure_sandbox()
    rng = random.Random(seed)
    service = FlakyService()
    sb.reg_set(sb.GADGET_KEY, "fy", service.address)
    recorder = None
    try:
        process, hwnd = gadget.start()
        gadget.choose_translate()
        sb.wait_window(**POPUP, visible=True, timeout=20)
        gadget.park()
        pid = gadget.gadget_pid()
        counters = Counters()
        counters.service, counters.desktop = service, Desktop(amounts.files_per_kind)
        started = time.monotonic()
        answers = Answers(hwnd, started)
        recorder = Recorder(pid, answers, counters, started, csv_path, log)
        rounds, faults, editwin, end = [], [], None, started + minutes * 60
        while time.monotonic() < end:
            round_start = time.monotonic()
            editwin, round_faults, took = one_round(len(rounds) + 1, rng, amounts, editwin, answers, counters,
                                                    counters.desktop)
            faults += [f"round {len(rounds) + 1}: {f}" for f in round_faults]
            sample = dict(gadget.linux_side(pid), round=len(rounds) + 1, t_s=round(time.monotonic() - started),
                          duration_s=round(time.monotonic() - round_start, 1), **counters.snapshot())
            sample["steps_s"] = took
            if answers.lines:  # Windows reports them; Wine answers -1 and 0
                sample.update({k: answers.lines[-1][k] for k in ("handles", "gdi", "user")})
            rounds.append(sample)
            log(json.dumps(sample, ensure_ascii=False))
            if process.poll() is not None:
                raise RuntimeError(f"the gadget ended with {process.returncode}")
            if recorder.error:
                raise RuntimeError(f"the minute recorder failed: {recorder.error}")
        elapsed = time.monotonic() - started
        lists = random_music_lists(hwnd)
        recorder.close()
        return {"rounds": rounds, "minutes": recorder.rows, "watch": answers.lines, "totals": counters.snapshot(),
                "faults": faults, "elapsed_s": elapsed, "longest_gap_s": answers.longest_gap(), "lists": lists}
    finally:
        if recorder:
            recorder.close()
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")
        service.close()


def random_music_lists(hwnd):
    """The names in the gadget's hidden list boxes, and the names one 随机音乐
    choice adds (every folder and file under sound/)."""
    names = sum(c.get("count", 0) for c in sb.children(hwnd) if c["class"].lower() == "listbox")
    under = [p.name for p in sb.sound_dir().rglob("*")]
    bytes_per_choice = sum(len(n.encode("gbk")) + 1 for n in under)
    return {"names": names, "per_choice": len(under),
            "bytes_of_names": round(names / len(under) * bytes_per_choice) if under else 0}


# Wine's list box keeps an item in a heap block of its own with a small
# record beside it; 48 bytes a name covers both.
LIST_ITEM_OVERHEAD = 48


def flatness(rows, lists=None):
    """{metric: (first quarter median, last quarter median, allowed rise, flat?)} of the rows after the warm-up."""
    warm = max(1, math.ceil(len(rows) * 0.1))
    after = rows[warm:]
    if len(after) < 2:
        return {}
    quarter = max(1, len(after) // 4)
    verdict = {}
    for key, margin in THRESHOLDS.items():
        first = statistics.median(r[key] for r in after[:quarter])
        last = statistics.median(r[key] for r in after[-quarter:])
        if key == "private_kb" and lists:
            # What the lists gained over the run at most, in kB: intended, added to the margin.
            margin += math.ceil(lists["names"] * LIST_ITEM_OVERHEAD / 1024 + lists["bytes_of_names"] / 1024)
        verdict[key] = (first, last, margin, last <= first + margin)
    return verdict


def summary(result, target_minutes=60):
    """The figures of a run; target_minutes: the run length to project the totals to (None: none)."""
    rounds, rows, watch, totals = result["rounds"], result["minutes"], result["watch"], result["totals"]
    elapsed_min = result["elapsed_s"] / 60
    latencies = sorted(w["latency_us"] / 1000 for w in watch)
    durations = [r["duration_s"] for r in rounds]
    lines = [f"{len(rounds)} rounds in {elapsed_min:.1f} min, a round {statistics.median(durations):.1f} s "
             f"(median; {min(durations):.1f}-{max(durations):.1f})" if durations else "no round finished"]
    if rounds:
        kinds = sorted({k for r in rounds for k in r["steps_s"]})
        lines.append("a round's steps, median s: " + ", ".join(
            f"{k} {statistics.median(r['steps_s'].get(k, 0) for r in rounds):.1f}" for k in kinds))
    lines.append("totals: " + ", ".join(f"{k} {v}" for k, v in totals.items()))
    scale = target_minutes / elapsed_min if elapsed_min and target_minutes else 0
    if scale:
        lines.append(f"a {target_minutes}-minute run at this pace: " + ", ".join(
            f"{k} {round(totals[k] * scale)}" + (f" (target {TARGETS[k]})" if k in TARGETS else "")
            for k in ("keys", "hover_changes", "translations", "theme_changes", "mute_toggles", "snow_toggles",
                      "random_music", "organizer_runs", "files_in")))
    if latencies:
        lines.append(f"WM_NULL answered {sum(w['answered'] for w in watch)} of {len(watch)}: median "
                     f"{statistics.median(latencies):.1f} ms, p99 {latencies[int(len(latencies) * 0.99)]:.1f} ms, "
                     f"worst {latencies[-1]:.1f} ms; longest time between two: {result['longest_gap_s']:.1f} s")
    lines.append(f"rounds whose word drags made no translation request: {totals['silent_rounds']}")
    lines.append(f"organizer: {totals['organizer_runs']} runs, files in {totals['files_in']}, "
                 f"out {totals['files_out']}, faults {len(result['faults'])}")
    lines += ["  " + f for f in result["faults"][:10]]
    lists = result.get("lists")
    if lists:
        kb = (lists["names"] * LIST_ITEM_OVERHEAD + lists["bytes_of_names"]) / 1024
        lines.append(f"随机音乐 lists: {lists['names']} names ({totals['random_music']} choices x "
                     f"{lists['per_choice']}), about {kb:.0f} kB")
    if rows:
        lines.append("minute  threads  fds   rss_kb  anon_kb  private_kb  wm_null n/median/worst ms")
        for r in rows:
            lines.append(f"{r['minute']:>6}  {r['threads']:>7}  {r['fds']:>3}  {r['rss_kb']:>7}  {r['anon_kb']:>7}  "
                         f"{r['private_kb']:>10}  {r['wm_null_sent']}/{r['wm_null_median_ms']}/{r['wm_null_worst_ms']}")
    for key, (first, last, margin, flat) in flatness(rows, lists).items():
        lines.append(f"{key:10s} first quarter {first:>9}  last quarter {last:>9}  allowed +{margin}  "
                     f"{'flat' if flat else 'GROWS'}")
    return "\n".join(lines)
