"""The translation popup of 划词(Q) and its counterparts, seen from outside:
the popup's boxes, an edit window to select words in, the user's clipboard."""

import sys
import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.standin_service import Reply, StandinService, translation

POPUP = {"cls": "LorvaneTranslateWindow"}
EDITWIN = {"cls": "LorvaneEditWin"}
CONSOLE = {"cls": "WineConsoleClass"}
HISTORY_MARKS = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}


def clipboard_content():
    """What the user would get back: every format but the history marks, and the picture."""
    seen = sb.probe("clipboard")
    formats = {f["name"]: f["bytes"] for f in seen["formats"] if f["name"] not in HISTORY_MARKS}
    return {"text": seen["text"], "formats": formats, "bitmap": seen["bitmap"]}


def start_editwin(word, env=None, copy_delay_ms=None):
    """An edit window holding `word`, in front, once it shows; with
    copy_delay_ms, one that copies its selection that long after a Ctrl+C.

    An edit window closed just before may still be there: found instead of
    the new one, the drag would go to it. A start whose window never shows
    (seen once in a loaded CI run, not reproduced) is reported on stderr with
    what the desktop looked like, ended and tried once more; a gadget that
    stopped answering then fails the test, as it should."""
    for attempt in (1, 2):
        sb.wait_until(lambda: not sb.find_windows(**EDITWIN), 5, "earlier edit windows gone")
        args = () if copy_delay_ms is None else (copy_delay_ms,)
        process = sb.start(sb.fixture_exe("editwin"), word, *args, env=env)
        try:
            hwnd = sb.wait_window(**EDITWIN, visible=True, timeout=20)
        except sb.ProbeError:
            _report_stuck_editwin(process, attempt)
            continue
        time.sleep(0.3)
        return hwnd
    raise AssertionError("the edit window did not show twice in a row")


def _report_stuck_editwin(process, attempt):
    answers = {}
    for what in (POPUP, gadget.MARKER):
        for hwnd in sb.find_windows(**what):
            try:
                sb.send(hwnd, 0, timeout_ms=2000)  # WM_NULL
                answers[hwnd] = "answers"
            except sb.ProbeError:
                answers[hwnd] = "does not answer"
    stuck = [sb.window_info(h) for h in sb.find_windows(**EDITWIN)]
    print(f"editwin start {attempt} did not show in 20 s: exit code {process.poll()}, "
          f"its windows {[(w['visible'], w['rect']) for w in stuck]}, foreground {sb.probe('foreground')}, "
          f"the gadget's windows {answers}", file=sys.stderr)
    if "does not answer" in answers.values():
        raise AssertionError(f"the gadget stopped answering: {answers}")
    process.kill()
    process.wait()


def popup_boxes(popup):
    """(source box, label, result box) texts."""
    kids = sb.children(popup)
    edits = sorted((c for c in kids if c["class"].lower() == "edit"), key=lambda c: c["rect_in_top"]["top"])
    label = [c for c in kids if c["class"] == "LorvaneLabel"]
    return edits[0]["text"], label[0]["text"], edits[1]["text"]


def rect(hwnd):
    r = sb.window_info(hwnd)["rect"]
    return r["left"], r["top"], r["width"], r["height"]


def drag_across(editwin, **options):
    """Drags across an edit window's text from its left edge, as a user
    selects it, and returns the time.monotonic() of the drag's end. options
    are the probe's drag options without their dashes (steps=2, step_ms=5,
    repeat=2, gap=20)."""
    left, top, width, height = rect(editwin)
    sb.probe("drag", left + 3, top + height // 2, left + width - 20, top + height // 2,
             *[str(v) for name, value in options.items() for v in ("--" + name.replace("_", "-"), value)])
    return time.monotonic()


def start_with_standin_popup(plans=None, env=None):
    """A stand-in service answering a query named in plans with its Reply and
    every other with "translated <query>", the gadget set to it and started
    (with env added to its environment), and 划词(Q) chosen: (service,
    process, main window, popup)."""
    sb.ensure_sandbox()
    plans = plans or {}
    service = StandinService(lambda request: plans.get(request.query)
                             or Reply(body=translation("translated " + request.query)))
    sb.reg_set(sb.GADGET_KEY, "fy", service.address)
    process, main = gadget.start(env=env)
    gadget.choose_translate()
    return service, process, main, sb.wait_window(**POPUP, visible=True, timeout=20)


class StandinPopupTest(unittest.TestCase):
    """Tests against the gadget with a stand-in service and its popup open,
    started once for the class: PLANS and ENV as start_with_standin_popup takes them."""
    PLANS = None
    ENV = None

    @classmethod
    def setUpClass(cls):
        cls.service, cls.process, cls.main, cls.popup = start_with_standin_popup(cls.PLANS, cls.ENV)

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")
        cls.service.close()
