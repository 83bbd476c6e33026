"""The translation popup of 划词(Q) and its counterparts, seen from outside:
the popup's boxes, an edit window to select words in, the user's clipboard."""

import time

from tests.harness import winebench as wb

POPUP = {"cls": "LorvaneTranslateWindow"}
EDITWIN = {"cls": "LorvaneEditWin"}
CONSOLE = {"cls": "WineConsoleClass"}
HISTORY_MARKS = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}


def clipboard_content():
    """What the user would get back: every format but the history marks, and the picture."""
    seen = wb.probe("clipboard")
    formats = {f["name"]: f["bytes"] for f in seen["formats"] if f["name"] not in HISTORY_MARKS}
    return {"text": seen["text"], "formats": formats, "bitmap": seen["bitmap"]}


def start_editwin(word):
    # An edit window closed just before may still be there: found instead of
    # the new one, the drag would go to it.
    wb.wait_until(lambda: not wb.find_windows(**EDITWIN), 5, "earlier edit windows gone")
    wb.start(wb.fixture_exe("editwin"), word)
    hwnd = wb.wait_window(**EDITWIN, visible=True, timeout=20)
    time.sleep(0.3)
    return hwnd


def popup_boxes(popup):
    """(source box, label, result box) texts."""
    kids = wb.children(popup)
    edits = sorted((c for c in kids if c["class"].lower() == "edit"), key=lambda c: c["rect_in_top"]["top"])
    label = [c for c in kids if c["class"] == "LorvaneLabel"]
    return edits[0]["text"], label[0]["text"], edits[1]["text"]


def rect(hwnd):
    r = wb.window_info(hwnd)["rect"]
    return r["left"], r["top"], r["width"], r["height"]
